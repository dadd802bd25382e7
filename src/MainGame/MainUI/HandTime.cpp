/*
 * Decides whether the player may pass a period by hand, and passes it. pass_one() asks why_not(),
 * which returns the first obstacle it meets, and moves time on only at NONE.
 */
#include "MainGame/MainUI/HandTime.h"

#include "Global/ScreenContext.h"
#include "SimLogic/Events/Events.h"
#include "SimLogic/SimGame/Sim.h"
#include "SimLogic/Time/Time.h"
#include "StoryMachine/Story.h"

bool HandTime::is_busy(const ScreenContext& context) {
    return (context.story && context.story->is_running()) ||
           (context.sim && context.sim->event().current_event);
}

HandTime::Refusal HandTime::why_not(const ScreenContext& context) {
    // Has to come first: the last-period check below and pass_one() dereference the simulation.
    if (!context.sim)
        return Refusal::NO_SIMULATION;
    if (is_busy(context))
        return Refusal::STORY_PLAYING;
    if (context.sim->time().is_last_period())
        return Refusal::LAST_PERIOD;
    return Refusal::NONE;
}

HandTime::Refusal HandTime::pass_one(const ScreenContext& context) {
    const Refusal refusal = why_not(context);
    if (refusal == Refusal::NONE)
        context.sim->time().pass_time(1);
    return refusal;
}
