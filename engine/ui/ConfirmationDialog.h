#pragma once

#include "engine/ui/Popup.h"

namespace eng {

class Button;
class Label;

// A modal dialog with a title, a text and the buttons Cancel and OK: OK emits confirmed, Cancel (or
// ui_cancel) emits canceled; both close it. OK has the focus when it opens.
class ConfirmationDialog : public Popup {
    ENG_CLASS(ConfirmationDialog, Popup)
public:
    ConfirmationDialog();
    explicit ConfirmationDialog(std::string name);

    void set_title(std::string title);
    void set_text(std::string text);
    Button* get_ok_button() const { return ok_; }
    Button* get_cancel_button() const { return cancel_; }
    void cancel() override;

    Signal<> confirmed;
    Signal<> canceled;

protected:
    void on_visibility_changed() override;

private:
    Label* title_;
    Label* text_;
    Button* ok_;
    Button* cancel_;
};

} // namespace eng
