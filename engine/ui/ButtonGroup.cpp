/*
 * Keeps the group's members as ObjectRefs, so a destroyed button is skipped when listing;
 * BaseButton does the adding, removing and raising.
 */
#include "engine/ui/ButtonGroup.h"

#include "engine/ui/BaseButton.h"

#include <algorithm>

namespace eng {

std::vector<BaseButton*> ButtonGroup::get_buttons() const {
    std::vector<BaseButton*> out;
    for (const ObjectRef& r : buttons_)
        if (auto* b = static_cast<BaseButton*>(r.get()))
            out.push_back(b);
    return out;
}

BaseButton* ButtonGroup::get_pressed_button() const {
    for (BaseButton* b : get_buttons())
        if (b->is_pressed())
            return b;
    return nullptr;
}

void ButtonGroup::add(BaseButton* button) {
    buttons_.emplace_back(button);
}

void ButtonGroup::remove(BaseButton* button) {
    // Matches by raw pointer and drops dead entries in the same pass.
    std::erase_if(buttons_, [&](const ObjectRef& r) { return !r.is_alive() || r.raw() == button; });
}

} // namespace eng
