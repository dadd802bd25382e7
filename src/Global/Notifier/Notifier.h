#pragma once

#include "engine/core/Node.h"
#include "engine/core/Signal.h"
#include "engine/core/WeakPtr.h"

#include <string>
#include <utility>
#include <vector>

class HintPanel;
class MessagePanel;

namespace eng {
class BoxContainer;
class CanvasLayer;
} // namespace eng

// Short messages over every screen, stacked in one column on a layer of their own. The text is a
// message's identity: asking again for a text on screen restarts its stay instead of showing it twice.
// Once eight are held the oldest ordinary one goes at once, so a burst of ordinary messages never takes
// a persistent one with it. One hint at a time stands at the bottom of the screen.
class Notifier : public eng::Node {
    ENG_CLASS(Notifier, eng::Node)
public:
    // Once this many messages are held, the oldest ordinary one goes at once.
    static constexpr size_t MAX_MESSAGES = 8;
    // Above the screens, the game menu and the debug panels, below the authors' error overlay.
    static constexpr int LAYER = 110;

    Notifier();
    ~Notifier() override;
    static void bind_methods(eng::MethodTable& t);

    void new_message(const std::string& msg, bool persistent = false);
    // Shows the hint in place of the one shown (the same text only restarts its stay).
    void new_hint(const std::string& msg, bool persistent = false);

    // The texts on screen, oldest first.
    std::vector<std::string> get_texts() const;
    MessagePanel* get_panel(const std::string& msg) const;
    eng::BoxContainer* get_column() const { return column_; }
    eng::CanvasLayer* get_layer() const { return layer_; }
    HintPanel* get_hint_panel() const { return hint_; }

    // A message came or went.
    eng::Signal<> texts_changed;
    // A new message's panel starts to slide in (the interface's sound plays then).
    eng::Signal<std::string> message_sliding_in;
    eng::Signal<std::string> hint_about_to_show;
    eng::Signal<> hint_dismissed;

private:
    void forget(const std::string& msg);
    // The message that goes when the column is full: the oldest ordinary one, else the oldest.
    size_t eviction_index() const;

    eng::CanvasLayer* layer_ = nullptr;
    eng::BoxContainer* column_ = nullptr;
    HintPanel* hint_ = nullptr;
    std::vector<std::pair<std::string, eng::WeakPtr<MessagePanel>>> dict_;
};
