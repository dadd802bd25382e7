/*
 * Drives the simulation's turn through signals. Once ready under a Sim, it finds the event
 * collections below the events manager and connects to the start, action point, time and event
 * signals. Each of these leads to a full or partial refresh: refill() rebuilds the location slots,
 * and update() does the same before it asks for a queued automatic event.
 */
#include "SimLogic/Sequence/Sequence.h"

#include "SimLogic/Characters/Characters.h"
#include "SimLogic/Club/AP.h"
#include "SimLogic/Events/Episodes.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/Events/Events.h"
#include "SimLogic/Events/Missions.h"
#include "SimLogic/Events/Playlets.h"
#include "SimLogic/Events/Scavs.h"
#include "SimLogic/Events/Supports.h"
#include "SimLogic/Locations/Locations.h"
#include "SimLogic/SimGame/Sim.h"
#include "SimLogic/Time/Time.h"

#include <vector>

namespace {

// The node of the class nearest to `root` (breadth first), or null.
template <class T>
T* find_below(eng::Node& root) {
    // The list serves as the queue: `root` is tested first, then children are appended behind
    // their parents. The loop uses an index because the insert may move the elements.
    std::vector<eng::Node*> pending{&root};
    for (size_t i = 0; i < pending.size(); ++i) {
        if (auto* found = dynamic_cast<T*>(pending[i]))
            return found;
        pending.insert(pending.end(), pending[i]->get_children().begin(), pending[i]->get_children().end());
    }
    return nullptr;
}

} // namespace

void Sequence::bind_methods(eng::MethodTable& t) {
    t.bind<&Sequence::update>("update");
}

void Sequence::on_ready() {
    // Only a direct Sim parent counts. Without one nothing is connected, and update() and refill()
    // return at once.
    sim_ = dynamic_cast<Sim*>(get_parent());
    if (!sim_)
        return;
    Events& events = sim_->event();
    episodes_ = find_below<Episodes>(events);
    playlets_ = find_below<Playlets>(events);
    scavs_ = find_below<Scavs>(events);
    missions_ = find_below<Missions>(events);
    supports_ = find_below<Supports>(events);

    connect(sim_->started, [this] {
        update();
        sim_->location().update_visibility(true);
    });
    // While is_last_period() holds, running out of points does not move time on.
    connect(sim_->ap().ap_exhausted, [this] {
        if (!sim_->time().is_last_period())
            sim_->time().pass_time(1);
    });
    // Points and mission availabilities are renewed before update(), so the refresh and an
    // automatic event it starts see the new values.
    connect(sim_->time().time_passed, [this](int64_t) {
        sim_->ap().refill_ap();
        sim_->character().reset_mission_availabilities();
        update();
    });
    // Episodes are left to the episode_ended handler below, which runs the full update(). Other
    // events refresh only events and visibility, and the slots are not cleared or refilled.
    connect(events.event_ended, [this](Event* e) {
        if (e->has_type_bits(Event::EPISODE))
            return;
        sim_->event().update();
        sim_->location().update_visibility();
        sim_->event().start_queued_auto_event();
    });
    if (episodes_)
        connect(episodes_->episode_ended, [this](Event*) { update(); });
}

void Sequence::update() {
    if (!sim_)
        return;
    refill();
    sim_->event().start_queued_auto_event();
}

void Sequence::refill() {
    if (!sim_)
        return;
    Locations& locations = sim_->location();
    sim_->event().update();
    locations.update_visibility();
    // Cleared once, before the first collection fills, so that no collection loses what an earlier
    // one placed.
    locations.clear_slots();
    for (EventCollection* c :
         std::initializer_list<EventCollection*>{episodes_, playlets_, scavs_, missions_, supports_})
        if (c)
            c->fill_slots();
    // Sent after the last collection has filled, so listeners see the finished slots.
    locations.send_slots_filled_signals();
    locations.updated.emit();
}
