/*
 * Drives a Timer by stepping a SceneTree by hand, so the expected times come from step sizes and
 * not from a clock. The first test compares the frames of the timeouts with a table. The second
 * takes one timer through several states, each check building on the lines before it.
 */
#include "engine/core/Timer.h"
#include "engine/core/SceneTree.h"

#include <gtest/gtest.h>

#include <vector>

using namespace eng;

namespace {
// Steps the tree in fixed steps and returns the frames at which the timer timed out.
std::vector<int> timeouts(SceneTree& tree, Timer* timer, int frames, double step) {
    std::vector<int> at;
    int frame = 0;
    // The handler captures locals by reference and stays connected, so the tree must not be
    // stepped after this function returns.
    timer->timeout.connect([&] { at.push_back(frame); });
    for (frame = 1; frame <= frames; ++frame)
        tree.step(step);
    return at;
}
} // namespace

TEST(Timer, OneShotAndRepeatOnTheFixedStep) {
    struct Case {
        bool one_shot;
        double wait;
        std::vector<int> expected;
    };
    // For 0.25 the timeouts fall due at 0.25, 0.5, 0.75 and 1.0, which steps of 0.1 reach in
    // frames 3, 5, 8 and 10.
    const Case cases[] = {
        {true, 0.3, {3}},
        {false, 0.3, {3, 6, 9}},
        {false, 0.25, {3, 5, 8, 10}},                   // with 0.1 steps the leftover carries over
        {false, 0.05, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, // at most once per frame
    };
    for (const Case& c : cases) {
        SceneTree tree;
        auto* timer = tree.get_root()->create_child<Timer>();
        timer->set_one_shot(c.one_shot);
        timer->start(c.wait);
        EXPECT_EQ(timeouts(tree, timer, 10, 0.1), c.expected) << c.wait << (c.one_shot ? " one shot" : "");
        EXPECT_EQ(timer->is_stopped(), c.one_shot);
    }
}

TEST(Timer, AutostartPauseStopAndTreePause) {
    SceneTree tree;
    auto t = std::make_unique<Timer>("T");
    t->set_wait_time(0.5);
    t->set_autostart(true);
    Timer* timer = tree.get_root()->add_child(std::move(t));
    EXPECT_FALSE(timer->is_stopped());
    tree.step(0.2);
    EXPECT_NEAR(timer->get_time_left(), 0.3, 1e-12);
    timer->set_paused(true);
    tree.step(0.2);
    EXPECT_NEAR(timer->get_time_left(), 0.3, 1e-12);
    timer->set_paused(false);
    tree.set_pause(true);
    tree.step(0.2);
    EXPECT_NEAR(timer->get_time_left(), 0.3, 1e-12);
    tree.set_pause(false);
    timer->stop();
    EXPECT_EQ(timer->get_time_left(), 0.0);
    // Processing by the user does not turn the timer off.
    timer->set_process(false);
    // Without an argument the wait time of 0.5 set above applies again, so 0.3 is left after 0.2.
    timer->start();
    tree.step(0.2);
    EXPECT_NEAR(timer->get_time_left(), 0.3, 1e-12);
    EXPECT_EQ(timer->get("wait_time"), Variant(0.5));
}
