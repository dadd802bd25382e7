/*
 * Raises relationship values step by step and keeps two character lists and the faction links. The
 * path for inti runs through character_add_property: step_of divides inti by inti_base, the step
 * names a love event, and whether events exist and have been seen decides if and how far inti may
 * rise. The other two values have a fixed ceiling. Events are looked up through the simulation
 * root, so without one inti cannot grow.
 */
#include "SimLogic/Characters/Characters.h"

#include "Global/Utils/G.h"
#include "SimLogic/Characters/Character.h"
#include "SimLogic/Characters/CharacterList.h"
#include "SimLogic/Characters/Faction.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/core/Console.h"

#include <algorithm>

namespace {

bool contains(const std::vector<Character*>& list, const Character* c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

// Keeps null and repeats out of the list, since saving reads a name from each entry; the answer is
// true in those cases as well.
bool append_once(std::vector<Character*>& list, Character* c) {
    if (c && !contains(list, c))
        list.push_back(c);
    return true;
}

// Changes ASCII letters only, so the bytes of other UTF-8 characters stay intact.
std::string lower(std::string s) {
    for (char& ch : s)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    return s;
}

// A character named "Anna" at step 2 gives "%anna_inti_2".
std::string love_event_path(const Character& c, int64_t step) {
    return "%" + lower(c.get_name()) + "_inti_" + std::to_string(step);
}

} // namespace

std::vector<Character*> Characters::get_romanceable_characters() const {
    std::vector<Character*> out;
    for (eng::Node* child : get_children())
        if (auto* c = dynamic_cast<Character*>(child); c && c->romanceable)
            out.push_back(c);
    return out;
}

bool Characters::add_character_to_rb(Character* c) {
    return append_once(rb_characters, c);
}
bool Characters::add_character_to_mp(Character* c) {
    return append_once(mp_characters, c);
}
bool Characters::has_charater_in_rb(const Character* c) const {
    return contains(rb_characters, c);
}
bool Characters::has_charater_in_mp(const Character* c) const {
    return contains(mp_characters, c);
}

bool Characters::change_character_faction(Character* character, Faction* faction) {
    if (!character)
        return false;
    Faction* old = character->faction;
    // The pointer and both member lists are updated before the signals, so listeners see the
    // finished move. Passing the present faction again puts the character at the end of its member
    // list.
    character->faction = faction;
    if (old)
        old->remove_member(character);
    if (faction)
        faction->add_member(character);
    character_faction_changed.emit(character, old, faction);
    updated.emit();
    return true;
}

// Whole steps only: with a base of 5, inti 4 is step 0 and inti 5 to 9 is step 1. The test also
// prevents a division by zero.
int64_t Characters::step_of(const Character& character) const {
    return inti_base > 0 ? character.inti / inti_base : 0;
}

Event* Characters::get_love_event(const Character& character, int64_t step) const {
    Sim* sim = get_sim();
    return sim ? sim->get_node_as<Event>(love_event_path(character, step)) : nullptr;
}

Event* Characters::get_current_inti_event(const Character& character) const {
    const std::string path = love_event_path(character, step_of(character));
    eng::Console::print(path);
    Sim* sim = get_sim();
    return sim ? sim->get_node_as<Event>(path) : nullptr;
}

// The ceiling is the start of the present step until that step's event has been seen, then the
// start of the next. With a base of 5, inti 3 may rise to 5; at inti 5 the ceiling stays 5 while
// event 1 is unseen and becomes 10 once it is seen.
int64_t Characters::get_current_max_inti(const Character& character) const {
    const int64_t step = step_of(character);
    if (step == 0)
        return inti_base;
    const Event* love = get_current_inti_event(character);
    return G::mul_sat(love && love->seen ? G::add_sat(step, 1) : step, inti_base);
}

bool Characters::has_next_inti_event(const Character& character) const {
    return get_love_event(character, G::add_sat(step_of(character), 1)) != nullptr;
}

// Searches from step 0 whatever the character's inti is; steps without an event are passed over,
// and MAX_INTI_STEP itself is not tried.
Event* Characters::get_next_inti_event(const Character& character) const {
    for (int64_t step = 0; step < MAX_INTI_STEP; ++step)
        if (Event* e = get_love_event(character, step); e && !e->seen)
            return e;
    return nullptr;
}

bool Characters::character_add_property(Character* character, const std::string& property, int64_t value) {
    if (!character)
        return false;
    int64_t* slot = character->property(property);
    if (!slot) {
        eng::Console::printf_error("[Characters] no character value named {}.", property);
        return false;
    }
    if (value < 0) {
        eng::Console::print_error("Negative add_love value.");
        return false;
    }
    const bool is_inti = property == "inti";
    // Growth towards the next step needs an event there: at inti 3 with a base of 5, event 1 must
    // exist, and at inti 5, event 2.
    if (is_inti && !has_next_inti_event(*character)) {
        character_no_next_love_event.emit(character);
        return false;
    }
    const int64_t ceiling = is_inti ? get_current_max_inti(*character) : HARE_SUBM_MAX;
    const int64_t old = *slot;
    const int64_t sum = G::add_sat(old, value);
    const bool reached = sum == ceiling;
    const bool overflowed = sum > ceiling;
    // With a ceiling of 5, adding 4 to 3 gives the sum 7, which is stored as 5 and reported as
    // overflowed; adding 2 is reported as reached.
    const int64_t next = std::min(sum, ceiling);
    // A value already above the ceiling is not lowered, because it is written only when it grows.
    const bool grew = next > old;
    if (grew) {
        *slot = next;
        character_property_changed.emit(character, property, old, next);
    }
    // Sent even when nothing grew, so adding to a value held at its ceiling still tells listeners.
    if (reached)
        character_property_reached_base.emit(character, property);
    else if (overflowed)
        character_property_overflowed.emit(character, property);
    return grew;
}

void Characters::reset_mission_availabilities() {
    for (eng::Node* child : get_children())
        if (auto* c = dynamic_cast<Character*>(child))
            c->available_for_mission = true;
}

void Characters::reset() {
    rb_characters.clear();
    mp_characters.clear();
}

eng::Dictionary Characters::serialize() const {
    return eng::Dictionary{{"rb_characters", CharacterList::names(rb_characters, "%")},
                           {"mp_characters", CharacterList::names(mp_characters, "%")}};
}

void Characters::deserialize(const eng::Dictionary& data) {
    // These lists are stored as whole "%" paths.
    CharacterList::read(get_sim(), data, "rb_characters", "", rb_characters);
    CharacterList::read(get_sim(), data, "mp_characters", "", mp_characters);
}
