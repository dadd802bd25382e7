#pragma once

#include "engine/core/Node.h"

// A full-window layer above everything that swallows pointer input while it is shown. The engine has
// no pointer events yet, so it only keeps its state for the controls that will ask.
class InputBlocker : public eng::Node {
    ENG_CLASS(InputBlocker, eng::Node)
public:
    InputBlocker() : Node("InputBlocker") {}
    static void bind_methods(eng::MethodTable& t);

    void show() { visible_ = true; }
    void hide() { visible_ = false; }
    bool is_visible() const { return visible_; }

private:
    bool visible_ = false;
};
