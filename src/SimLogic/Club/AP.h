#pragma once

#include "SimLogic/SimGame/SimManager.h"
#include "engine/core/Signal.h"

#include <cstdint>

// Action points: how much the player may still do in the current day period.
class AP : public SimManager {
    ENG_CLASS(AP, SimManager)
public:
    static constexpr int64_t DEFAULT_MAX_AP = 2;

    int64_t max_ap = DEFAULT_MAX_AP;
    int64_t ap = DEFAULT_MAX_AP;

    // The signed change.
    eng::Signal<int64_t> ap_changed;
    eng::Signal<> ap_exhausted;
    eng::Signal<> ap_refilled;

    AP() : SimManager("AP", RESET_AND_SERIALIZE) {}
    static void bind_methods(eng::MethodTable& t);

    bool is_full() const { return ap == max_ap; }
    // Spending the last point announces the exhaustion before the change.
    bool consume_ap(int64_t value);
    void refill_ap();

    void reset() override;
    eng::Dictionary serialize() const override;
    void deserialize(const eng::Dictionary& data) override;
};
