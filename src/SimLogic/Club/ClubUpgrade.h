#pragma once

#include "SimLogic/ConditionParser/FuncCall.h"
#include "SimLogic/SimNode/SimNode.h"

#include <cstdint>
#include <string>
#include <vector>

// An improvement of the club bought with funds; some gate missions and supports.
class ClubUpgrade : public SimNode {
    ENG_CLASS(ClubUpgrade, SimNode)
public:
    std::string icon;
    int64_t price = 0;
    std::vector<FuncCall> preconds;
    std::string preconds_source;
    std::string script_path;
    eng::Array script_args;

    bool unlocked = false;

    static const char* static_get_class() { return "ClubUpgrade"; }

    // False when already unlocked; else whether every precondition holds (all are evaluated).
    bool get_unlockable() const;

    void reset() override { unlocked = false; }
    eng::Dictionary serialize() const override { return eng::Dictionary{{"unlocked", unlocked}}; }
    void deserialize(const eng::Dictionary& data) override {
        unlocked = data.get("unlocked", unlocked).as_bool(unlocked);
    }
};
