#pragma once

#include "engine/ui/CanvasLayer.h"

#include <functional>
#include <string>
#include <vector>

class Notifier;

namespace eng {
class ConfirmationDialog;
} // namespace eng

// One question at a time in a dialog over every screen (a save changed outside the game), above the
// notifier's messages, which the notifier draws in its own column.
class NoticeLayer : public eng::CanvasLayer {
    ENG_CLASS(NoticeLayer, eng::CanvasLayer)
public:
    // Above the screens and the game menu, below the authors' error overlay.
    static constexpr int LAYER = 110;

    explicit NoticeLayer(Notifier& notifier);

    // The messages' texts on screen, oldest first.
    std::vector<std::string> get_shown() const;

    // OK runs on_ok; Cancel only closes. A new question replaces one still open.
    void ask(const std::string& title, const std::string& text, std::function<void()> on_ok);
    eng::ConfirmationDialog* get_dialog() const { return dialog_; }

private:
    Notifier& notifier_;
    eng::ConfirmationDialog* dialog_;
    std::function<void()> on_ok_;
};
