#include "MainGame/MainUI/PassTime.h"
#include "MainGame/MainUI/MapButtonPC.h"
#include "engine/core/AnimationPlayer.h"

#include "HudFixture.h"

namespace {

class PassTimeTest : public HudFixture {
protected:
    PassTimeTest() {
        pass_time = tree.get_root()->create_child<PassTime>(context);
        // Points enough that no period ends on its own.
        sim->ap().max_ap = sim->ap().ap = 5;
    }
    MapButtonPC& button() const { return *pass_time->get_button(); }
    void release() { button().pressed.emit(); }
    PassTime* pass_time = nullptr;
};

} // namespace

TEST_F(PassTimeTest, AReleasePassesOnePeriodExceptAtNight) {
    struct Case {
        int period;
        int64_t after;
        bool told;
    };
    for (const Case& c : {Case{0, 1, false}, Case{2, 3, false}, Case{3, 3, true}}) {
        SCOPED_TRACE(c.period);
        set_period(c.period);
        eng::ConsoleCapture console;
        release();
        EXPECT_EQ(sim->time().time, c.after);
        EXPECT_EQ(console.contains("last period, cannot pass time."), c.told);
        EXPECT_EQ(pass_time->get_animations()->get_assigned_animation(), "normal");
    }
}

TEST_F(PassTimeTest, ThePointerPlaysItsAnimations) {
    auto* animations = pass_time->get_animations();
    button().mouse_entered.emit();
    EXPECT_EQ(animations->get_current_animation(), "hover");
    advance(PassTime::ANIMATION_TIME + FRAME);
    EXPECT_NEAR(button().get_transform_scale().x, PassTime::HOVER_SCALE, 1e-9);
    button().button_down.emit();
    EXPECT_EQ(animations->get_current_animation(), "pressed");
    button().mouse_exited.emit();
    EXPECT_EQ(animations->get_current_animation(), "unhover");
    advance(PassTime::ANIMATION_TIME + FRAME);
    EXPECT_NEAR(button().get_transform_scale().x, 1.0, 1e-9);
}

// Its refresh that would follow the current event was never called: the button is off from the start
// of any story (an event's, and a visit's, which is no event) to its end, and then on again.
TEST_F(PassTimeTest, IsOffWhileAnEventOrAVisitPlays) {
    EXPECT_FALSE(button().is_disabled());
    ASSERT_TRUE(event("d3_1")->start());
    EXPECT_TRUE(button().is_disabled()) << "an event";
    release();
    EXPECT_EQ(sim->time().time, 0) << "a press that comes through anyway passes nothing";
    story->end();
    EXPECT_FALSE(button().is_disabled());

    sim->location().visit(sim->get_node_as<Location>("%L1"));
    ASSERT_TRUE(story->is_running());
    ASSERT_EQ(sim->event().current_event, nullptr);
    EXPECT_TRUE(button().is_disabled()) << "a visit";
    story->end();
    EXPECT_FALSE(button().is_disabled());
    release();
    EXPECT_EQ(sim->time().time, 1);
}
