#pragma once

#include "SimLogic/SimNode/SimNode.h"

#include <vector>

class Character;

// A group of characters.
class Faction : public SimNode {
    ENG_CLASS(Faction, SimNode)
public:
    eng::Color color;
    std::vector<Character*> members;

    static const char* static_get_class() { return "Faction"; }

    bool has_member(const Character* c) const;
    // Appends a character that is not yet a member.
    void add_member(Character* c);
    void remove_member(const Character* c);

    void reset() override { members.clear(); }
    eng::Dictionary serialize() const override;
    void deserialize(const eng::Dictionary& data) override;
    // The members are references to other nodes, so nothing is left.
    eng::Dictionary get_dict() const override { return {}; }
};
