/*
 * Covers the whole window, starts hidden, and marks each GUI event it receives as handled.
 */
#include "Main/InputBlocker.h"

#include "engine/input/InputEvent.h"

InputBlocker::InputBlocker() : Control("InputBlocker") {
    set_anchors_and_offsets_preset(Preset::FULL_RECT);
    set_mouse_filter(MouseFilter::STOP);
    hide();
}

void InputBlocker::on_gui_input(eng::InputEvent& event) {
    event.set_handled();
}
