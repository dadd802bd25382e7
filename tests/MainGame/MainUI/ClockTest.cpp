#include "MainGame/MainUI/Clock.h"
#include "MainGame/MainUI/APRing.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Label.h"

#include "HudFixture.h"

namespace {

class ClockTest : public HudFixture {
protected:
    ClockTest() { clock = tree.get_root()->create_child<Clock>(context); }
    std::vector<eng::Color> rings() const {
        return {clock->get_mark(1)->get_ring_color(), clock->get_mark(2)->get_ring_color(),
                clock->get_mark(3)->get_ring_color()};
    }
    // A left click in the middle of the clock, through the tree's input.
    void click() {
        eng::Gui* gui = eng::Gui::of(&tree);
        gui->update_layout();
        for (bool down : {true, false}) {
            eng::InputEvent e(eng::InputEvent::Kind::MOUSE_BUTTON);
            e.set_button(1);
            e.set_pressed(down);
            const eng::Rect2 r = clock->get_global_rect();
            e.set_position(r.position + r.size * 0.5);
            gui->input(e);
        }
    }
    Clock* clock = nullptr;
};

} // namespace

// The clock shows what the simulation holds after every change that reaches it through the refresh
// groups, the labels' words being the translation keys of the weekday and the period.
TEST_F(ClockTest, FollowsTheTimeAndThePointsLeft) {
    const eng::Color G = Clock::AP_LEFT, X = Clock::AP_SPENT;
    EXPECT_EQ(clock->get_weekday_label()->get_text(), "Monday");
    EXPECT_EQ(clock->get_dayperiod_label()->get_text(), "Forenoon");
    EXPECT_EQ(rings(), (std::vector<eng::Color>{G, G, X})) << "2 of 2: the third mark is always grey";
    EXPECT_TRUE(clock->get_weekday_label()->is_auto_translate());

    sim->ap().consume_ap(1);
    EXPECT_EQ(rings(), (std::vector<eng::Color>{G, X, X}));
    struct Case {
        int64_t time;
        const char* weekday;
        const char* period;
        size_t colour;
    };
    for (const Case& c : {Case{2, "Monday", "Evening", 2}, Case{3, "Monday", "Night", 3},
                          Case{13, "Thursday", "Afternoon", 1}, Case{27, "Sunday", "Night", 3},
                          Case{28, "Monday", "Forenoon", 0}}) {
        SCOPED_TRACE(c.time);
        sim->time().pass_time_to(c.time / 4 - sim->time().total_day(), c.time % 4);
        EXPECT_EQ(clock->get_weekday_label()->get_text(), c.weekday);
        EXPECT_EQ(clock->get_dayperiod_label()->get_text(), c.period);
        EXPECT_EQ(clock->get_dayperiod_label()->get_self_modulate(), clock->colors[c.colour]);
    }
    // Spending the last point passes the period, which refills the points.
    sim->time().time = 0;
    sim->ap().ap = 0;
    sim->update_ui().update_all();
    EXPECT_EQ(rings(), (std::vector<eng::Color>{X, X, X}));
    EXPECT_EQ(clock->get_dayperiod_label()->get_text(), "Forenoon");
}

TEST_F(ClockTest, AClickPassesOnePeriodButNeverOutOfTheNight) {
    set_period(2);
    click();
    EXPECT_EQ(sim->time().time, 3) << "evening to night";
    EXPECT_EQ(clock->get_dayperiod_label()->get_text(), "Night");
    EXPECT_EQ(clock->get_dayperiod_label()->get_self_modulate(), (eng::Color{0.627, 0.4, 0.749, 1}));
    eng::ConsoleCapture console;
    click();
    EXPECT_EQ(sim->time().time, 3) << "the night stays";
    EXPECT_TRUE(console.errors().empty()) << "the clock ignores it silently";

    // By the keys or the pad: accept while the clock has the focus.
    set_period(1);
    clock->grab_focus();
    eng::InputEvent accept("ui_accept", true);
    eng::Gui::of(&tree)->input(accept);
    EXPECT_EQ(sim->time().time, 2);
}

TEST_F(ClockTest, NothingPassesWhileAStoryOrAnEventPlays) {
    // Points enough that no period ends on its own.
    sim->ap().max_ap = sim->ap().ap = 5;
    ASSERT_TRUE(event("d3_1")->start());
    clock->press();
    EXPECT_EQ(sim->time().time, 0) << "an event";
    story->end();
    ASSERT_EQ(sim->event().current_event, nullptr);
    sim->location().visit(sim->get_node_as<Location>("%L1"));
    ASSERT_TRUE(story->is_running());
    clock->press();
    EXPECT_EQ(sim->time().time, 0) << "a visit's story";
    story->end();
    clock->press();
    EXPECT_EQ(sim->time().time, 1);
}
