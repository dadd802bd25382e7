#pragma once

#include "engine/core/ObjectRef.h"
#include "engine/core/Signal.h"

#include <memory>
#include <vector>

namespace eng {

class BaseButton;

// Toggle buttons of which at most one is down: pressing one raises the others.
class ButtonGroup {
public:
    std::vector<BaseButton*> get_buttons() const;
    BaseButton* get_pressed_button() const;
    // Whether pressing the down button again raises it (leaving none down).
    void set_allow_unpress(bool allow) { allow_unpress_ = allow; }
    bool is_allow_unpress() const { return allow_unpress_; }

    Signal<BaseButton*> pressed;

private:
    friend class BaseButton;
    void add(BaseButton* button);
    void remove(BaseButton* button);
    std::vector<ObjectRef> buttons_;
    bool allow_unpress_ = false;
};

using ButtonGroupRef = std::shared_ptr<ButtonGroup>;

} // namespace eng
