#pragma once

#include "engine/core/Node.h"
#include "engine/core/Signal.h"
#include "engine/core/WeakPtr.h"

#include <string>
#include <utility>
#include <vector>

class MessagePanel;

// Short messages over every screen, stacked in one column. The text is a message's identity: asking
// again for a text on screen restarts its stay instead of showing it twice.
class Notifier : public eng::Node {
    ENG_CLASS(Notifier, eng::Node)
public:
    // Once this many messages are held, the oldest goes at once.
    static constexpr size_t MAX_MESSAGES = 8;

    Notifier();
    ~Notifier() override;
    static void bind_methods(eng::MethodTable& t);

    void new_message(const std::string& msg, bool persistent = false);

    // The texts on screen, oldest first.
    std::vector<std::string> get_texts() const;
    MessagePanel* get_panel(const std::string& msg) const;
    eng::Node* get_column() const { return column_; }

    // A message came or went.
    eng::Signal<> texts_changed;
    eng::Signal<std::string> hint_about_to_show;
    eng::Signal<> hint_dismissed;

private:
    void forget(const std::string& msg);

    eng::Node* column_ = nullptr;
    std::vector<std::pair<std::string, eng::WeakPtr<MessagePanel>>> dict_;
};
