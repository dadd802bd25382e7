#pragma once

#include "SimLogic/SimNode/SimNode.h"

#include <cstdint>
#include <string>

class Faction;

// A person of the simulation, with three relationship values.
class Character : public SimNode {
    ENG_CLASS(Character, SimNode)
public:
    eng::Color color;
    std::string avatar, chibi, stand, jail_stand;
    bool romanceable = false;
    bool use_inti = false, use_hare = false, use_subm = false;
    std::string default_faction;

    int64_t inti = 0, hare = 0, subm = 0;
    bool known = false;
    Faction* faction = nullptr;
    bool available_for_mission = true;

    static const char* static_get_class() { return "Character"; }

    // The value named "inti", "hare" or "subm"; null for any other name.
    int64_t* property(std::string_view name);
    const int64_t* property(std::string_view name) const;

    // The faction of the `default_faction` setting, or null.
    Faction* get_default_faction() const;

    void reset() override;
    eng::Dictionary serialize() const override;
    void deserialize(const eng::Dictionary& data) override;
    eng::Dictionary get_dict() const override;
};
