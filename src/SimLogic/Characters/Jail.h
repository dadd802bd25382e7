#pragma once

#include "SimLogic/SimGame/SimManager.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class Character;

// Two jail lists of characters; characters on `td` have a count of jail scenes left.
class Jail : public SimManager {
    ENG_CLASS(Jail, SimManager)
public:
    static constexpr int64_t TD_COUNT = 5;

    std::vector<Character*> ip;
    std::vector<Character*> td;
    // In order of first entry, so saves come out the same every time.
    std::vector<std::pair<Character*, int64_t>> td_count_left_dict;

    Jail() : SimManager("Jail", RESET_AND_SERIALIZE) {}

    bool add_character_to_ip(Character* c);
    bool add_character_to_td(Character* c);
    int64_t get_td_left_count(Character* c) const;
    // Plays the character's next jail scene: of the triggerable interactions under
    // "Interactions/<sub_jail_name>/<character>", the first with the highest stage above 0. False
    // (and a console line) when there is none.
    bool run_event(Character* c, const std::string& sub_jail_name);
    void set_td_left_count(Character* c, int64_t count);

    void reset() override;
    eng::Dictionary serialize() const override;
    void deserialize(const eng::Dictionary& data) override;
};
