/*
 * Runs tweens on a small node by stepping a SceneTree with chosen times and reading the node's
 * values between steps. The tweeners are added first, and the tree or custom_step() then moves the
 * tween through them. Time left over from one step flows into the next, so many expected values
 * come from adding up the step times. Other tests cover what ends a tween early: kill(), a bound
 * node that goes away, or a list of steps that is empty or takes no time.
 */
#include "engine/core/Tween.h"
#include "engine/core/CallbackTweener.h"
#include "engine/core/Console.h"
#include "engine/core/IntervalTweener.h"
#include "engine/core/MethodTweener.h"
#include "engine/core/PropertyTweener.h"
#include "engine/core/SceneTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

class Sprite : public Node {
    ENG_CLASS(Sprite, Node)
public:
    explicit Sprite(std::string name = "Sprite") : Node(std::move(name)) {}
    // Tweens name their target by string, so a value can be animated here only if it is bound
    // under that name. MissingPropertyIsReportedAndSkipped relies on "nope" not being in this
    // list.
    static void bind_methods(MethodTable& t) {
        t.bind_property("x", &Sprite::get_x, &Sprite::set_x);
        t.bind_property("y", &Sprite::get_y, &Sprite::set_y);
        t.bind_property("count", &Sprite::get_count, &Sprite::set_count);
        t.bind_property("position", &Sprite::get_position, &Sprite::set_position);
        t.bind_property("modulate", &Sprite::get_modulate, &Sprite::set_modulate);
    }
    double get_x() const { return x; }
    void set_x(double v) { x = v; }
    double get_y() const { return y; }
    void set_y(double v) { y = v; }
    int get_count() const { return count; }
    void set_count(int v) { count = v; }
    Vector2 get_position() const { return position; }
    void set_position(Vector2 v) { position = v; }
    Color get_modulate() const { return modulate; }
    void set_modulate(Color c) { modulate = c; }
    double x = 0.0, y = 0.0;
    int count = 0;
    Vector2 position;
    Color modulate;
};

// GoogleTest builds a new fixture for each test, so no values carry over. The tree is declared
// before the sprite because the sprite's initializer uses it.
struct TweenFixture : ::testing::Test {
    SceneTree tree;
    Sprite* s = tree.get_root()->create_child<Sprite>();
};

} // namespace

TEST_F(TweenFixture, StepsRunInSequence) {
    auto tw = tree.create_tween();
    tw->tween_property(s, "x", 10.0, 1.0);
    tw->tween_property(s, "y", 10.0, 1.0);
    tree.step(0.5);
    EXPECT_DOUBLE_EQ(s->x, 5.0);
    EXPECT_DOUBLE_EQ(s->y, 0.0);
    // The time left over when x finishes goes to y in the same frame.
    tree.step(1.0);
    EXPECT_DOUBLE_EQ(s->x, 10.0);
    EXPECT_DOUBLE_EQ(s->y, 5.0);
    // The two steps last 2.0 together and the tree has now run 2.5, so the tween has ended and is
    // no longer valid.
    tree.step(1.0);
    EXPECT_DOUBLE_EQ(s->y, 10.0);
    EXPECT_FALSE(tw->is_valid());
}

TEST_F(TweenFixture, ParallelStepsRunTogetherAndEndWithTheLongest) {
    auto tw = tree.create_tween();
    std::vector<int> steps;
    tw->step_finished.connect([&](int i) { steps.push_back(i); });
    tw->set_parallel(true);
    tw->tween_property(s, "x", 10.0, 1.0);
    tw->tween_property(s, "y", 10.0, 2.0);
    // chain() opens a new step in spite of set_parallel(true), so count has to wait for y, the
    // longer of the first two, and not just for x.
    tw->chain().tween_property(s, "count", 4, 1.0);
    tw->tween_property(s, "position", Vector2{2.0, 4.0}, 1.0); // parallel again after chain()
    tree.step(0.5);
    EXPECT_DOUBLE_EQ(s->x, 5.0);
    EXPECT_DOUBLE_EQ(s->y, 2.5);
    tree.step(1.0);
    EXPECT_DOUBLE_EQ(s->x, 10.0);
    EXPECT_DOUBLE_EQ(s->y, 7.5);
    EXPECT_EQ(s->count, 0);
    tree.step(1.0); // y ends at 2.0, the next step has run 0.5 of its second
    EXPECT_EQ(s->count, 2);
    EXPECT_EQ(s->position, (Vector2{1.0, 2.0}));
    // Only step 0 has been reported, since the second step is still halfway through.
    EXPECT_EQ(steps, (std::vector<int>{0}));
}

TEST_F(TweenFixture, ParallelJoinsOnlyTheNextTweener) {
    auto tw = tree.create_tween();
    tw->tween_property(s, "x", 10.0, 1.0);
    tw->parallel().tween_property(s, "y", 10.0, 1.0);
    // parallel() was used up by y, so count opens a second step and stays at 0 while the first one
    // runs.
    tw->tween_property(s, "count", 10, 1.0);
    tree.step(0.5);
    EXPECT_DOUBLE_EQ(s->x, 5.0);
    EXPECT_DOUBLE_EQ(s->y, 5.0);
    EXPECT_EQ(s->count, 0);
}

TEST_F(TweenFixture, EasingFromRelativeAndKinds) {
    s->x = 1.0;
    s->modulate = Color{0, 0, 0, 1};
    auto tw = tree.create_tween();
    tw->set_parallel();
    // Relative to the start value of 1, the end is 11. Halfway, the circular ease-out gives sqrt(1
    // - 0.5 * 0.5) = 0.8660254, so x is 1 + 8.66.
    tw->tween_property(s, "x", 10.0, 1.0)
        .as_relative()
        .set_trans(Tween::Trans::CIRC)
        .set_ease(Tween::Ease::OUT);
    tw->tween_property(s, "y", 0.0, 1.0).from(8.0);
    tw->tween_property(s, "modulate", Color{1, 0.5, 0, 1}, 1.0);
    // Defaults reach only the tweeners made after them, so y and modulate above stay linear. Cubic
    // ease-in at half time is 0.5 * 0.5 * 0.5 = 0.125, which makes count 8 * 0.125 = 1.
    tw->set_trans(Tween::Trans::CUBIC).set_ease(Tween::Ease::IN);
    tw->tween_property(s, "count", 8, 1.0); // only this one takes the new defaults
    tree.step(0.5);
    EXPECT_NEAR(s->x, 1.0 + 10.0 * 0.8660254038, 1e-9);
    EXPECT_DOUBLE_EQ(s->y, 4.0);
    EXPECT_EQ(s->modulate, (Color{0.5, 0.25, 0, 1}));
    EXPECT_EQ(s->count, 1);
    tree.step(0.5);
    EXPECT_DOUBLE_EQ(s->x, 11.0);
    EXPECT_EQ(s->count, 8);
}

TEST_F(TweenFixture, CallbacksIntervalsMethodsAndZeroDurations) {
    std::vector<std::string> log;
    std::vector<double> seen;
    auto tw = tree.create_tween();
    // A duration of zero sets the end value without using up time, so the callback after it
    // already sees x = 3 in the same frame.
    tw->tween_property(s, "x", 3.0, 0.0);
    tw->tween_callback([&] { log.push_back("now x=" + std::to_string(static_cast<int>(s->x))); });
    tw->tween_interval(0.5);
    tw->tween_callback([&] { log.push_back("after interval"); });
    tw->tween_callback([&] { log.push_back("delayed"); }).set_delay(0.25);
    tw->tween_method([&](const Variant& v) { seen.push_back(v.as_real()); }, 0.0, 1.0, 0.5);
    bool done = false;
    tw->finished.connect([&] { done = true; });
    tree.step(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"now x=3"}));
    // Now 0.5 has passed in all: the interval is over and its callback has run, but the delayed
    // one needs another 0.25.
    tree.step(0.4);
    EXPECT_EQ(log.size(), 2u);
    tree.step(0.25);
    EXPECT_EQ(log.back(), "delayed");
    tree.step(0.25);
    tree.step(0.25);
    EXPECT_TRUE(done);
    // The method gets the start value 0.0 as well, then 0.5 and 1.0 as its half second passes in
    // two steps of 0.25.
    EXPECT_EQ(seen, (std::vector<double>{0.0, 0.5, 1.0}));
}

TEST_F(TweenFixture, LoopsRepeatTheStepsAndSignalEachLoop) {
    std::vector<int> loops;
    int finished = 0;
    auto tw = tree.create_tween();
    tw->set_loops(3);
    // A relative tweener reads its start again in each loop, so x climbs from 0 to 1, 2 and 3 and
    // does not repeat the same move.
    tw->tween_property(s, "x", 1.0, 0.25).as_relative();
    tw->tween_interval(0.25);
    tw->loop_finished.connect([&](int n) { loops.push_back(n); });
    tw->finished.connect([&] { ++finished; });
    // One loop takes 0.5, so three loops need six steps. The two extra steps show that a finished
    // tween changes nothing more and does not signal twice.
    for (int i = 0; i < 8; ++i)
        tree.step(0.25);
    EXPECT_DOUBLE_EQ(s->x, 3.0);
    // The last loop is announced by finished and not by loop_finished, so 3 is missing here.
    EXPECT_EQ(loops, (std::vector<int>{1, 2}));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(tw->is_valid());
}

TEST_F(TweenFixture, KillPausePlayStopAndSpeed) {
    auto tw = tree.create_tween();
    tw->tween_property(s, "x", 10.0, 1.0);
    // At double speed a step of 0.25 covers 0.5 of the tween, and the custom step of 0.125 below
    // covers 0.25.
    tw->set_speed_scale(2.0);
    tree.step(0.25);
    EXPECT_DOUBLE_EQ(s->x, 5.0);
    tw->pause();
    tree.step(0.25);
    EXPECT_DOUBLE_EQ(s->x, 5.0);
    EXPECT_TRUE(tw->custom_step(0.125)); // custom steps run paused tweens
    EXPECT_DOUBLE_EQ(s->x, 7.5);
    EXPECT_FALSE(tw->is_running());
    tw->play();
    tw->stop(); // back to the start: the start value is read again
    tw->play();
    tree.step(0.25);
    EXPECT_DOUBLE_EQ(s->x, 7.5 + 2.5 * 0.5);
    // kill() leaves x where it was and does not jump to the end value. Afterwards custom_step()
    // returns false.
    tw->kill();
    tree.step(0.25);
    EXPECT_DOUBLE_EQ(s->x, 8.75);
    EXPECT_FALSE(tw->is_valid());
    EXPECT_FALSE(tw->custom_step(1.0));
}

TEST_F(TweenFixture, BoundTweenStopsWithItsNodeAndPausesWithIt) {
    Node* holder = tree.get_root()->create_child<Node>("holder");
    // The tween is bound to the holder but moves the sprite, so the checks show that the holder's
    // process mode and lifetime decide, not those of the target.
    auto tw = holder->create_tween();
    tw->tween_property(s, "x", 10.0, 1.0);
    tree.set_pause(true);
    tree.step(0.5);
    EXPECT_DOUBLE_EQ(s->x, 0.0);
    holder->set_process_mode(Node::ProcessMode::ALWAYS);
    tree.step(0.5);
    EXPECT_DOUBLE_EQ(s->x, 5.0);
    holder->queue_free();
    tree.step(0.25); // freed at the end of this frame
    tree.step(0.25);
    // The frame that frees the holder still moves x from 5.0 to 7.5. The next one adds nothing,
    // although the sprite is still there.
    EXPECT_DOUBLE_EQ(s->x, 7.5);
    EXPECT_FALSE(tw->is_valid());
}

TEST_F(TweenFixture, TargetFreedEndsItsTweener) {
    auto tw = tree.create_tween();
    tw->tween_property(s, "x", 10.0, 1.0);
    int called = 0;
    tw->tween_callback([&] { ++called; });
    tree.step(0.5);
    tree.get_root()->remove_child(s);
    // The tweener had half a second to go, yet the callback runs within 0.1: a lost target ends
    // its tweener at once and the tween goes on. The test must not read the sprite from here on.
    tree.step(0.1);
    EXPECT_EQ(called, 1);
}

TEST_F(TweenFixture, EmptyAndEndlessZeroTimeTweensAreDiscarded) {
    ConsoleCapture capture;
    auto empty = tree.create_tween();
    EXPECT_TRUE(empty->is_valid());
    tree.step(0.1);
    EXPECT_FALSE(empty->is_valid());
    EXPECT_TRUE(capture.contains("without steps"));

    int calls = 0;
    auto endless = tree.create_tween();
    // Zero loops means repeating without end. As the callback takes no time, the frame's time
    // would never be used up, so the tween has to be dropped after a few calls.
    endless->set_loops(0);
    endless->tween_callback([&] { ++calls; });
    tree.step(0.1);
    EXPECT_FALSE(endless->is_valid());
    EXPECT_TRUE(capture.contains("takes no time"));
    EXPECT_LT(calls, 3);
}

TEST_F(TweenFixture, MissingPropertyIsReportedAndSkipped) {
    ConsoleCapture capture;
    bool after = false;
    auto tw = tree.create_tween();
    tw->tween_property(s, "nope", 1.0, 1.0);
    tw->tween_callback([&] { after = true; });
    // The error is reported while the tween is being built, before the tree is stepped. The
    // tweener does not hold up the callback for its second either.
    EXPECT_TRUE(capture.contains("has no property 'nope'"));
    tree.step(0.1);
    EXPECT_TRUE(after);
}
