/*
 * Clears events that are marked as playing but are not the current one, each time the simulation's
 * time passes or when correct() is called by its bound name. Without a Sim as parent it does
 * nothing.
 */
#include "SimLogic/Sequence/SelfCorrection.h"

#include "SimLogic/Events/Event.h"
#include "SimLogic/Events/Events.h"
#include "SimLogic/SimGame/Sim.h"
#include "SimLogic/Time/Time.h"
#include "engine/core/Console.h"

void SelfCorrection::bind_methods(eng::MethodTable& t) {
    t.bind<&SelfCorrection::correct>("correct");
}

void SelfCorrection::on_ready() {
    if (auto* sim = dynamic_cast<Sim*>(get_parent()))
        connect(sim->time().time_passed, [this](int64_t) { correct(); });
}

void SelfCorrection::correct() {
    auto* sim = dynamic_cast<Sim*>(get_parent());
    if (!sim)
        return;
    Events& events = sim->event();
    for (Event* e : events.get_all_children()) {
        // With no current event, each event marked as playing is reset, including its count and
        // seen mark.
        if (!e->playing || e == events.current_event)
            continue;
        e->playing = false;
        e->count = 0;
        e->seen = false;
        eng::Console::printf_error("[SelfCorrection] Event {} is not current event, but {}.playing == true.",
                                   e->get_name(), e->get_name());
    }
}
