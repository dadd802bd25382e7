#pragma once

#include "engine/ui/CanvasLayer.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {
class BoxContainer;
class ConfirmationDialog;
} // namespace eng
class Notifier;

// The notifier's messages drawn over every screen (a column of panels at the top left, clicks pass
// through), and one question at a time in a dialog above them. Minimal on purpose: the messages show
// and go with the notifier, without the notifier's own slides.
class NoticeLayer : public eng::CanvasLayer {
    ENG_CLASS(NoticeLayer, eng::CanvasLayer)
public:
    static constexpr int LAYER = 100;
    static constexpr double MARGIN = 24.0;

    explicit NoticeLayer(const Notifier& notifier);

    // OK runs on_ok; Cancel only closes. A new question replaces one still open.
    void ask(const std::string& title, const std::string& text, std::function<void()> on_ok);
    eng::ConfirmationDialog* get_dialog() const { return dialog_; }
    // The texts drawn now, top first.
    std::vector<std::string> get_shown_texts() const { return shown_; }

protected:
    void on_process(double delta) override;

private:
    const Notifier& notifier_;
    eng::BoxContainer* column_;
    eng::ConfirmationDialog* dialog_;
    std::vector<std::string> shown_;
    std::function<void()> on_ok_;
};
