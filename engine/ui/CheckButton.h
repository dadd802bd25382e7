#pragma once

#include "engine/ui/Button.h"

namespace eng {

// A toggle button drawn as a box that is ticked while it is down, beside its text.
class CheckButton : public Button {
    ENG_CLASS(CheckButton, Button)
public:
    CheckButton();
    explicit CheckButton(std::string name, std::string text = "");

protected:
    void on_draw(Canvas& canvas) override;
    double get_lead_width() const override;
};

} // namespace eng
