/*
 * Recomputes whether an interaction is shown and signals the result when it changed or when
 * forced.
 */
#include "SimLogic/Events/Interaction.h"

#include "SimLogic/SimGame/Sim.h"

void Interaction::bind_methods(eng::MethodTable& t) {
    t.bind<&Interaction::update_visibility>("update_visibility");
}

void Interaction::update_visibility(bool force_signal) {
    Sim* sim = get_sim();
    // Without a Sim the interaction counts as hidden.
    const bool now = sim && FuncCall::eval_all(*sim, display_preconds);
    const bool moved = now != visible;
    visible = now;
    if (moved || force_signal)
        visibility_changed.emit(visible);
}
