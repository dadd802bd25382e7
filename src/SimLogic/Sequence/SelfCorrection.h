#pragma once

#include "engine/core/Node.h"

// Repairs events left marked as playing that are not the event being played, before a save is made
// and whenever time passes.
class SelfCorrection : public eng::Node {
    ENG_CLASS(SelfCorrection, eng::Node)
public:
    SelfCorrection() { set_name("SelfCorrection"); }
    static void bind_methods(eng::MethodTable& t);

    // The save manager calls this when it starts creating a save.
    void correct();

protected:
    void on_ready() override;
};
