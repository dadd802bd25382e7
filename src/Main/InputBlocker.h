#pragma once

#include "engine/ui/Control.h"

// A full-window layer above the screens that swallows pointer input while it is shown (during screen
// transitions). Keys still reach the focused control.
class InputBlocker : public eng::Control {
    ENG_CLASS(InputBlocker, eng::Control)
public:
    InputBlocker();

protected:
    void on_gui_input(eng::InputEvent& event) override;
};
