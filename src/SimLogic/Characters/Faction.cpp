/*
 * Keeps a faction's member list free of null and repeats, and saves it as names. Only the list is
 * changed here: Character::faction is set elsewhere, so a move should go through
 * Characters::change_character_faction, which updates both sides.
 */
#include "SimLogic/Characters/Faction.h"

#include "SimLogic/Characters/Character.h"
#include "SimLogic/SimGame/Sim.h"

#include <algorithm>

bool Faction::has_member(const Character* c) const {
    return std::find(members.begin(), members.end(), c) != members.end();
}

void Faction::add_member(Character* c) {
    if (c && !has_member(c))
        members.push_back(c);
}

void Faction::remove_member(const Character* c) {
    std::erase(members, c);
}

eng::Dictionary Faction::serialize() const {
    eng::Array names;
    for (const Character* c : members)
        names.push_back(c->get_name());
    return eng::Dictionary{{"members_paths", names}};
}

void Faction::deserialize(const eng::Dictionary& data) {
    const eng::Variant* v = data.find("members_paths");
    Sim* sim = get_sim();
    if (!v || !sim)
        return;
    members.clear();
    // A name that finds no character gives null, which add_member drops along with repeats.
    for (const eng::Variant& name : v->as_array())
        add_member(sim->get_node_as<Character>("%" + name.as_string()));
}
