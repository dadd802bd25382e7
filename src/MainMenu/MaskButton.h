#pragma once

#include "engine/ui/BaseButton.h"

namespace eng {
class Button;
}

// An invisible button of the picture menu over one navigation button's place in the picture, named like
// it: a press presses that button (it emits the button's pressed), so both menu modes run the same
// actions. It takes the navigation button's disabled state and dims its place while disabled.
class MaskButton : public eng::BaseButton {
    ENG_CLASS(MaskButton, eng::BaseButton)
public:
    explicit MaskButton(eng::Button& target);

    eng::Button& get_target() const { return target_; }
    // Takes the navigation button's state.
    void sync();
    // Hovered or focused: the picture shows this button lit.
    bool is_lit() const;

protected:
    void on_draw(eng::Canvas& canvas) override;

private:
    eng::Button& target_;
};
