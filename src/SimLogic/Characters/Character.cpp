/*
 * Holds a character's three numbers, its flags and its faction, and moves them to and from
 * dictionaries. A faction is saved by name and looked up again in the simulation on load, so it
 * must exist there before deserialize runs. reset and deserialize share get_default_faction as the
 * fallback.
 */
#include "SimLogic/Characters/Character.h"

#include "SimLogic/Characters/Faction.h"
#include "SimLogic/SimGame/Sim.h"

int64_t* Character::property(std::string_view name) {
    // The const overload does the lookup. Casting const away is sound because this overload is
    // called on a non-const object.
    return const_cast<int64_t*>(static_cast<const Character*>(this)->property(name));
}

const int64_t* Character::property(std::string_view name) const {
    if (name == "inti")
        return &inti;
    if (name == "hare")
        return &hare;
    if (name == "subm")
        return &subm;
    // Callers must check for null, which any other name gives.
    return nullptr;
}

Faction* Character::get_default_faction() const {
    Sim* sim = get_sim();
    if (!sim || default_faction.empty())
        return nullptr;
    // The path is resolved from this character, and a node that is not a Faction gives null.
    return dynamic_cast<Faction*>(sim->get_node_from(*this, default_faction));
}

void Character::reset() {
    inti = hare = subm = 0;
    known = false;
    available_for_mission = true;
    faction = get_default_faction();
    if (faction)
        faction->add_member(this);
}

// No faction is saved as an empty name, which deserialize reads as the default faction.
eng::Dictionary Character::serialize() const {
    return eng::Dictionary{{"inti", inti},
                           {"subm", subm},
                           {"hare", hare},
                           {"known", known},
                           {"faction_path", faction ? faction->get_name() : std::string()},
                           {"available_for_mission", available_for_mission}};
}

eng::Dictionary Character::get_dict() const {
    return eng::Dictionary{{"inti", inti},
                           {"hare", hare},
                           {"subm", subm},
                           {"known", known},
                           {"available_for_mission", available_for_mission}};
}

void Character::deserialize(const eng::Dictionary& data) {
    // A missing key keeps the present value: data with just inti = 5 changes inti and leaves the
    // rest, the faction included, as it was.
    inti = data.get("inti", inti).as_int(inti);
    subm = data.get("subm", subm).as_int(subm);
    hare = data.get("hare", hare).as_int(hare);
    known = data.get("known", known).as_bool(known);
    available_for_mission =
        data.get("available_for_mission", available_for_mission).as_bool(available_for_mission);
    const eng::Variant* path = data.find("faction_path");
    if (!path)
        return;
    const std::string name = path->as_string();
    Sim* sim = get_sim();
    if (!name.empty()) {
        faction = sim ? sim->get_node_as<Faction>("%" + name) : nullptr;
        return;
    }
    // No saved faction: back to the default one, which the character joins.
    faction = get_default_faction();
    if (faction)
        faction->add_member(this);
}
