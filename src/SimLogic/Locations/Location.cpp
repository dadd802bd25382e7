#include "SimLogic/Locations/Location.h"

#include "SimLogic/Events/Event.h"
#include "SimLogic/SimGame/Sim.h"

Location::Location() : slots_setup{Event::SCAV, Event::PLAYLET, Event::MISSION}, slots(slots_setup.size()) {}

void Location::bind_methods(eng::MethodTable& t) {
    t.bind("update_visibility", &Location::update_visibility);
}

void Location::update_visibility(bool force_signal) {
    Sim* sim = get_sim();
    const bool now_visible = sim && FuncCall::eval_all(*sim, display_preconds);
    const bool visibility_moved = now_visible != visible;
    visible = now_visible;
    if (visibility_moved || force_signal)
        visibility_changed.emit(visible);
    const bool now_enterable = sim && FuncCall::eval_all(*sim, clickable_preconds);
    const bool enterability_moved = now_enterable != enterable;
    enterable = now_enterable;
    if (enterability_moved || force_signal)
        enterability_changed.emit(enterable);
}

void Location::reset() {
    visit_count = 0;
    visit_cound_today = 0;
    visible = false;
    enterable = false;
}

eng::Dictionary Location::serialize() const {
    return eng::Dictionary{{"visit_count", visit_count}, {"visit_cound_today", visit_cound_today}};
}

eng::Dictionary Location::get_dict() const {
    eng::Dictionary d = serialize();
    d.set("visible", visible);
    d.set("enterable", enterable);
    return d;
}

void Location::deserialize(const eng::Dictionary& data) {
    visit_count = data.get("visit_count", visit_count).as_int(visit_count);
    visit_cound_today = data.get("visit_cound_today", visit_cound_today).as_int(visit_cound_today);
}
