/*
 * Holds the event offers of one place on the map, its two visibility flags and its saved state.
 * fill_slot puts an event into a free slot and listens for its start, which empties the slot
 * again; clear_slots drops offers and listeners together. deserialize only parks the saved offers,
 * because they are paths that need the simulation to become events. restore_saved_offers resolves
 * them later and replaces whatever the slots hold, so it has to come after the refresh that draws
 * new offers.
 */
#include "SimLogic/Locations/Location.h"

#include "SimLogic/Events/Event.h"
#include "SimLogic/SimGame/Sim.h"
#include "SimLogic/Time/Time.h"

#include <algorithm>

// slots_setup is declared before slots, so it is already built when its size is read here; the
// declarations must keep that order. The default gives three empty slots.
Location::Location() : slots_setup{Event::SCAV, Event::PLAYLET, Event::MISSION}, slots(slots_setup.size()) {}

void Location::bind_methods(eng::MethodTable& t) {
    t.bind<&Location::update_visibility>("update_visibility");
    t.bind<&Location::clear_slots>("clear_slots");
    t.bind<&Location::visit>("visit");
}

void Location::on_ready() {
    SimNode::on_ready();
    // The content may have changed the slot setup after construction.
    slots.assign(slots_setup.size(), nullptr);
}

void Location::fill_slot(Event* event) {
    if (!event)
        return;
    // With the default setup a playlet lands in slot 1; a second playlet finds no free slot of its
    // type and is dropped without a signal.
    for (size_t i = 0; i < slots.size(); ++i) {
        // The bound check covers a setup that became shorter than slots after on_ready sized them.
        if (slots[i] || i >= slots_setup.size() || slots_setup[i] != event->type)
            continue;
        slots[i] = event;
        // The same event may fill several slots but gets one listener, since on_slot_event_started
        // empties every slot that holds it.
        const bool listening = std::any_of(listening_.begin(), listening_.end(),
                                           [event](const auto& entry) { return entry.first == event; });
        if (!listening)
            listening_.emplace_back(
                event, connect(
                           event->started, [this, event] { on_slot_event_started(event); }, true));
        slot_filled.emit(static_cast<int64_t>(i), event);
        return;
    }
}

void Location::on_slot_event_started(Event* event) {
    // Dropping the entry first lets a later fill_slot of the same event connect again.
    std::erase_if(listening_, [event](const auto& entry) { return entry.first == event; });
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i] == event) {
            slots[i] = nullptr;
            slot_culled.emit(static_cast<int64_t>(i));
        }
    }
}

void Location::clear_slots() {
    // Disconnecting comes first, so an event that is no longer offered cannot call back into this
    // location.
    for (auto& [event, connection] : listening_)
        connection.disconnect();
    listening_.clear();
    std::fill(slots.begin(), slots.end(), nullptr);
    slots_cleared.emit();
}

void Location::update_episode(Event* event) {
    // Null is a valid value and means no episode; setting the current one again emits nothing.
    if (event == episode)
        return;
    episode = event;
    episode_changed.emit(event);
}

bool Location::visit() {
    Sim* sim = get_sim();
    if (!sim)
        return false;
    const std::string& story = sim->time().is_day() ? day_story_event_name : night_story_event_name;
    // start_story is a callable that may be unset, so it is tested before the call.
    return !story.empty() && sim->start_story && sim->start_story(story);
}

void Location::update_visibility(bool force_signal) {
    Sim* sim = get_sim();
    // Without a simulation both flags become false, even with empty condition lists. The two lists
    // are judged separately, so a hidden place can still be enterable.
    const bool now_visible = sim && FuncCall::eval_all(*sim, display_preconds);
    const bool visibility_moved = now_visible != visible;
    // The flag is stored before its signal goes out, so handlers that read it see the new value.
    visible = now_visible;
    if (visibility_moved || force_signal)
        visibility_changed.emit(visible);
    const bool now_enterable = sim && FuncCall::eval_all(*sim, clickable_preconds);
    const bool enterability_moved = now_enterable != enterable;
    enterable = now_enterable;
    if (enterability_moved || force_signal)
        enterability_changed.emit(enterable);
}

// Emits no signal and leaves slots and episode as they are. The next update_visibility signals
// whichever flag turns true again.
void Location::reset() {
    visit_count = 0;
    visit_cound_today = 0;
    visible = false;
    enterable = false;
}

eng::Dictionary Location::serialize() const {
    // The offers too, so a save loads back onto the map it was made on rather than a new draw.
    eng::StringArray offered;
    // Empty slots are saved as empty strings to keep the positions: a lone event A in slot 1 of
    // three gives "", "%A", "".
    for (const Event* e : slots)
        offered.push_back(e ? "%" + e->get_name() : std::string());
    return eng::Dictionary{{"visit_count", visit_count},
                           {"visit_cound_today", visit_cound_today},
                           {"slots_paths", offered},
                           {"episode_path", episode ? "%" + episode->get_name() : std::string()}};
}

eng::Dictionary Location::get_dict() const {
    eng::Dictionary d{{"visit_count", visit_count}, {"visit_cound_today", visit_cound_today}};
    d.set("visible", visible);
    d.set("enterable", enterable);
    return d;
}

void Location::deserialize(const eng::Dictionary& data) {
    // The current value is the fallback, so a missing key leaves the counter unchanged.
    visit_count = data.get("visit_count", visit_count).as_int(visit_count);
    visit_cound_today = data.get("visit_cound_today", visit_cound_today).as_int(visit_cound_today);
    // Offers left from an earlier load are dropped even when this data has none, so they cannot be
    // restored by mistake.
    saved_offers_.reset();
    const eng::Variant* offered = data.find("slots_paths");
    if (!offered)
        return;
    SavedOffers saved;
    for (const std::string& path : offered->as_string_array())
        saved.slots.push_back(path);
    saved.episode = data.get("episode_path", std::string()).as_string();
    saved_offers_ = std::move(saved);
}

bool Location::restore_saved_offers() {
    Sim* sim = get_sim();
    if (!saved_offers_ || !sim)
        return false;
    // Taking the offers out makes the restore a one-time step: a second call returns false.
    // Without a simulation the function has already returned, and the offers stay parked.
    const SavedOffers saved = std::move(*saved_offers_);
    saved_offers_.reset();
    clear_slots();
    // Each in the first free slot of its type, in slot order: the slots they were saved in.
    for (const std::string& path : saved.slots)
        if (auto* e = path.empty() ? nullptr : sim->get_node_as<Event>(path))
            fill_slot(e);
    update_episode(saved.episode.empty() ? nullptr : sim->get_node_as<Event>(saved.episode));
    slots_filled.emit();
    return true;
}
