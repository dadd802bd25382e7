#pragma once

#include "VN/Textbox.h"

// The textbox of touch screens: it jumps between its places instead of sliding and has no game-menu
// button (the touch layout has its own).
class TouchTextbox : public StoryListener<TouchTextbox, Textbox> {
    ENG_CLASS(TouchTextbox, Textbox)
public:
    explicit TouchTextbox(Story* story);

protected:
    void move_to(bool open) override;
    bool has_menu_button() const override { return false; }
};
