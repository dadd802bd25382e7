#pragma once

#include "SimLogic/SimGame/SimManager.h"
#include "engine/core/Signal.h"

#include <cstdint>
#include <string>
#include <vector>

class Character;

// The player's club: its name, fame within the current level, level, members and squad.
class Club : public SimManager {
    ENG_CLASS(Club, SimManager)
public:
    std::string club_name;
    int64_t initial_fame = 0;
    int64_t initial_level = 1;
    int64_t fame = 0;
    int64_t level = 1;
    int64_t max_level = 0;
    // The fame base of each level, indexed by level; set_max_level makes it strictly increasing.
    std::vector<int64_t> fame_base_per_level;
    std::vector<Character*> members;
    std::vector<Character*> squad;

    eng::Signal<const std::string&> club_name_changed;
    // The fame gained: the amount added, or less when the level's base caps it.
    eng::Signal<int64_t> club_fame_changed;
    eng::Signal<> club_fame_reached_base;
    eng::Signal<> club_fame_overflowed;
    eng::Signal<> club_fame_overflowed_at_max_level;
    eng::Signal<> club_leveled_up;
    eng::Signal<Character*> character_joined_club;
    eng::Signal<Character*> character_joined_club_squad;

    Club() : SimManager("Club", RESET_AND_SERIALIZE) {}
    static void bind_methods(eng::MethodTable& t);

    bool change_name(const std::string& new_name);
    // 0 for a level outside the table.
    int64_t get_fame_base(int64_t level) const;
    bool is_fame_gte(int64_t level, int64_t fame) const;
    bool add_fame(int64_t value);
    bool set_level(int64_t level);
    bool add_character(Character* c);
    bool add_character_to_squad(Character* c);
    bool is_member(const Character* c) const;
    // Stores the highest level and makes the bases strictly increasing, the first at least 1; the
    // entries given as 0 or missing count as empty.
    void set_max_level(int64_t v);

    void reset() override;
    eng::Dictionary serialize() const override;
    void deserialize(const eng::Dictionary& data) override;
};
