#pragma once

#include "SimLogic/SimGame/SimManager.h"
#include "engine/core/Signal.h"

#include <cstdint>

// The player's money; no bound is enforced either way.
class Funds : public SimManager {
    ENG_CLASS(Funds, SimManager)
public:
    int64_t initial_funds = 1000;
    int64_t funds = 1000;

    eng::Signal<int64_t> funds_changed;

    Funds() : SimManager("Funds", RESET_AND_SERIALIZE) {}
    static void bind_methods(eng::MethodTable& t);

    bool has_funds(int64_t value) const { return funds >= value; }
    // A negative value takes money away.
    bool add_funds(int64_t value);
    // Spends without checking; the caller asks has_funds first.
    bool use_funds(int64_t value);

    void reset() override { funds = initial_funds; }
    eng::Dictionary serialize() const override { return eng::Dictionary{{"funds", funds}}; }
    void deserialize(const eng::Dictionary& data) override { funds = data.get("funds", funds).as_int(funds); }
};
