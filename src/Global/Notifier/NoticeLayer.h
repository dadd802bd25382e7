#pragma once

#include "engine/ui/CanvasLayer.h"

#include <functional>
#include <string>
#include <vector>

class Notifier;

namespace eng {
class Control;
class ConfirmationDialog;
} // namespace eng

// The notifier's messages on screen, over every screen: one themed panel a message, stacked in the top
// right corner, newest last, as long as the notifier holds them (a story that could not start, a save
// whose line moved, a save that failed); clicks pass through them. Above them, one question at a time
// in a dialog (a save changed outside the game).
class NoticeLayer : public eng::CanvasLayer {
    ENG_CLASS(NoticeLayer, eng::CanvasLayer)
public:
    // Above the screens and the game menu, below the authors' error overlay.
    static constexpr int LAYER = 110;

    explicit NoticeLayer(Notifier& notifier);

    // The texts shown, oldest first.
    std::vector<std::string> get_shown() const;

    // OK runs on_ok; Cancel only closes. A new question replaces one still open.
    void ask(const std::string& title, const std::string& text, std::function<void()> on_ok);
    eng::ConfirmationDialog* get_dialog() const { return dialog_; }

private:
    void refresh();

    Notifier& notifier_;
    eng::Control* column_;
    eng::ConfirmationDialog* dialog_;
    std::function<void()> on_ok_;
};
