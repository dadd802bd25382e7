/*
 * Places the box at once, so is_open() already holds when open() emits opening.
 */
#include "VN/TouchTextbox.h"

#include "engine/core/Tween.h"

TouchTextbox::TouchTextbox(Story* story) : StoryListener<TouchTextbox, Textbox>(story) {
    set_touch_screen(true);
}

void TouchTextbox::move_to(bool open) {
    if (move_)
        move_->kill();
    place(open);
    set_name_box_alpha(open ? 1 : 0);
}
