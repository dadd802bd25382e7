/*
 * Tracks the club's fame, level and people. Fame grows up to the base of the present level and
 * stops there; add_fame only signals this, and the level rises through a separate set_level call,
 * which starts fame again at 0. max_level begins at 0, and until it is above the present level
 * add_fame clears fame and set_level refuses. Characters must be members before they can join the
 * squad.
 */
#include "SimLogic/Club/Club.h"

#include "Global/Utils/G.h"
#include "SimLogic/Characters/Character.h"
#include "SimLogic/Characters/CharacterList.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/core/Console.h"

#include <algorithm>

void Club::bind_methods(eng::MethodTable& t) {
    t.bind<&Club::change_name>("change_name");
    t.bind<&Club::get_fame_base>("get_fame_base");
    t.bind<&Club::is_fame_gte>("is_fame_gte");
    t.bind<&Club::add_fame>("add_fame");
    t.bind<&Club::set_level>("set_level");
    t.bind<&Club::set_max_level>("set_max_level");
}

bool Club::change_name(const std::string& new_name) {
    club_name = new_name;
    club_name_changed.emit(club_name);
    return true;
}

int64_t Club::get_fame_base(int64_t at) const {
    // Checked because the level may come from a save, while the table is sized by set_max_level.
    if (at < 0 || at >= static_cast<int64_t>(fame_base_per_level.size()))
        return 0;
    return fame_base_per_level[at];
}

// The level counts first: level 3 with fame 0 passes a demand for level 2 with fame 50.
bool Club::is_fame_gte(int64_t at_level, int64_t at_fame) const {
    return level > at_level || (level == at_level && fame >= at_fame);
}

bool Club::add_fame(int64_t value) {
    if (value < 0) {
        eng::Console::print_error("Negative add_fame value.");
        return false;
    }
    // At the top level there is nothing left to fill, so fame is held at 0.
    if (level >= max_level) {
        fame = 0;
        club_fame_overflowed_at_max_level.emit();
        return false;
    }
    const int64_t base = get_fame_base(level);
    const int64_t sum = G::add_sat(fame, value);
    const bool reached = sum == base;
    const bool overflowed = sum > base;
    // With a base of 100 and fame 90, adding 30 stores 100, reports a gain of 10 and then signals
    // the overflow; adding 10 signals that the base is reached.
    const int64_t next = std::min(sum, base);
    const bool grew = next > fame;
    if (grew) {
        // The gain, which is less than the amount asked for when the base caps it.
        const int64_t gained = next - fame;
        fame = next;
        club_fame_changed.emit(gained);
    }
    if (reached)
        club_fame_reached_base.emit();
    else if (overflowed)
        club_fame_overflowed.emit();
    return grew;
}

bool Club::set_level(int64_t new_level) {
    // Levels only go up, though several may be skipped at once.
    if (new_level <= level || new_level > max_level)
        return false;
    level = new_level;
    fame = 0;
    club_leveled_up.emit();
    return true;
}

bool Club::is_member(const Character* c) const {
    return std::find(members.begin(), members.end(), c) != members.end();
}

bool Club::add_character(Character* c) {
    if (!c || is_member(c))
        return false;
    members.push_back(c);
    character_joined_club.emit(c);
    return true;
}

bool Club::add_character_to_squad(Character* c) {
    if (!c || !is_member(c) || std::find(squad.begin(), squad.end(), c) != squad.end())
        return false;
    squad.push_back(c);
    character_joined_club_squad.emit(c);
    return true;
}

void Club::set_max_level(int64_t v) {
    max_level = std::clamp<int64_t>(v, 0, 1000);
    // One entry more than max_level, so that the level itself is the index.
    fame_base_per_level.resize(static_cast<size_t>(max_level) + 1, 0);
    int64_t previous = 0;
    for (int64_t& base : fame_base_per_level) {
        // Raises an entry only when it is not above the one before: 0, 10, 5, 0 becomes 1, 10, 11,
        // 12.
        base = std::max(base, previous + 1);
        previous = base;
    }
}

void Club::reset() {
    fame = initial_fame;
    level = initial_level;
    members.clear();
    squad.clear();
}

eng::Dictionary Club::serialize() const {
    return eng::Dictionary{{"club_name", club_name},
                           {"fame", fame},
                           {"level", level},
                           {"members_paths", CharacterList::names(members)},
                           {"squad_paths", CharacterList::names(squad)}};
}

void Club::deserialize(const eng::Dictionary& data) {
    club_name = data.get("club_name", club_name).as_string(club_name);
    fame = data.get("fame", fame).as_int(fame);
    level = data.get("level", level).as_int(level);
    CharacterList::read(get_sim(), data, "members_paths", "%", members);
    CharacterList::read(get_sim(), data, "squad_paths", "%", squad);
}
