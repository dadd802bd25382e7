#pragma once

#include "SimLogic/SimGame/SimManager.h"
#include "engine/core/Signal.h"

#include <cstdint>
#include <string>
#include <vector>

class Character;
class Event;
class Faction;

// The character manager: the rules by which relationship values grow, the record book and the main
// plans, and moves between factions. Its children are the characters.
class Characters : public SimManager {
    ENG_CLASS(Characters, SimManager)
public:
    static constexpr const char* node_type = "Character";
    static constexpr int64_t HARE_SUBM_MAX = 555;
    static constexpr int64_t MAX_INTI_STEP = 20;

    int64_t inti_base = 5;
    std::vector<Character*> rb_characters;
    std::vector<Character*> mp_characters;

    eng::Signal<> updated;
    eng::Signal<Character*> character_known;
    eng::Signal<Character*, Faction*, Faction*> character_faction_changed;
    eng::Signal<Character*, const std::string&, int64_t, int64_t> character_property_changed;
    eng::Signal<Character*, const std::string&> character_property_reached_base;
    eng::Signal<Character*, const std::string&> character_property_overflowed;
    eng::Signal<Character*> character_no_next_love_event;

    Characters() : SimManager("Characters", RESET_AND_SERIALIZE) {}

    std::vector<Character*> get_romanceable_characters() const;
    bool add_character_to_rb(Character* c);
    bool add_character_to_mp(Character* c);
    bool has_charater_in_rb(const Character* c) const;
    bool has_charater_in_mp(const Character* c) const;
    bool change_character_faction(Character* character, Faction* faction);

    // Love events are named after the character in lower case, "_inti_" and the step.
    Event* get_love_event(const Character& character, int64_t step) const;
    Event* get_current_inti_event(const Character& character) const;
    int64_t get_current_max_inti(const Character& character) const;
    bool has_next_inti_event(const Character& character) const;
    Event* get_next_inti_event(const Character& character) const;
    // Raises "inti", "hare" or "subm" up to its present ceiling; true when the value grew.
    bool character_add_property(Character* character, const std::string& property, int64_t value);
    void reset_mission_availabilities();

    void reset() override;
    eng::Dictionary serialize() const override;
    void deserialize(const eng::Dictionary& data) override;

private:
    int64_t step_of(const Character& character) const;
};
