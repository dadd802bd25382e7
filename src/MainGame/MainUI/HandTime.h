#pragma once

struct ScreenContext;

// Time passed by hand from the HUD (the clock, the pass-time button): one period at a time, never out
// of the last period of the day, and never while a story plays (an event, or a visit's story, which is
// no event), for the period would then change under it.
class HandTime {
public:
    enum class Refusal { NONE, LAST_PERIOD, STORY_PLAYING, NO_SIMULATION };

    // What stops a period from passing now; NONE when it may.
    static Refusal why_not(const ScreenContext& context);
    // A story or an event is on: the controls that pass time are off.
    static bool is_busy(const ScreenContext& context);
    // Passes one period unless refused; what refused it otherwise.
    static Refusal pass_one(const ScreenContext& context);
};
