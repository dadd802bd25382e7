/*
 * Drives an AnimationPlayer through a real SceneTree and checks what it does to a target node. The
 * fixture builds a small scene with two short animations; each step of the tree advances the
 * player, which writes the panel's properties and calls its bound method. The panel's marks and
 * the player's signals land in one shared log, so a test checks their order against each other as
 * well as their content. The last test uses an Animation alone, without tree or player.
 */
#include "engine/core/AnimationPlayer.h"
#include "engine/core/Animation.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace eng;

namespace {

using Log = std::vector<std::string>;

// Target of the tracks. They name "alpha", "frame" and "mark" as strings, so the names bound here
// and those in the fixture's tracks must change together.
class Panel : public Node {
    ENG_CLASS(Panel, Node)
public:
    Panel(std::string name, Log* log) : Node(std::move(name)), log_(log) {}
    static void bind_methods(MethodTable& t) {
        t.bind_property("alpha", &Panel::get_alpha, &Panel::set_alpha);
        t.bind_property("frame", &Panel::get_frame, &Panel::set_frame);
        t.bind<&Panel::mark>("mark");
    }
    double get_alpha() const { return alpha; }
    void set_alpha(double v) { alpha = v; }
    int get_frame() const { return frame; }
    void set_frame(int v) { frame = v; }
    void mark(const std::string& what) { log_->push_back(what); }
    double alpha = 0.0;
    int frame = 0;
    Log* log_;
};

// root / Screen (the player's root node) / Panel, Screen / Player
struct AnimationFixture : ::testing::Test {
    // Members initialise from top to bottom and are destroyed in reverse: the nodes can be created
    // from the tree, and the tree goes before the log its nodes write to.
    Log log;
    SceneTree tree;
    Node* screen = tree.get_root()->create_child<Node>("Screen");
    Panel* panel = screen->create_child<Panel>("Panel", &log);
    AnimationPlayer* player = screen->create_child<AnimationPlayer>();

    void SetUp() override {
        // "fade": alpha 0 -> 1 over one second; frame 0, 3 at 0.5 (held); marks at 0, 0.5 and 1.
        auto fade = std::make_shared<Animation>(1.0);
        int alpha = fade->add_property_track("Panel", "alpha");
        fade->track_insert_key(alpha, 0.0, 0.0);
        fade->track_insert_key(alpha, 1.0, 1.0);
        // Discrete keys do not blend: at 0.25 the frame is still 0, where interpolation would be
        // halfway to 3.
        int frame = fade->add_property_track("Panel", "frame", Animation::Interpolation::DISCRETE);
        fade->track_insert_key(frame, 0.0, 0);
        fade->track_insert_key(frame, 0.5, 3);
        int calls = fade->add_method_track("Panel");
        // std::to_string prints six decimals, "0.500000", so the first three characters give
        // "0.5".
        for (double t : {0.0, 0.5, 1.0})
            fade->method_track_insert_key(calls, t, "mark", {"fade@" + std::to_string(t).substr(0, 3)});
        player->add_animation("fade", fade);

        auto blink = std::make_shared<Animation>(0.5);
        int b = blink->add_method_track("Panel");
        blink->method_track_insert_key(b, 0.25, "mark", {"blink"});
        player->add_animation("blink", blink);

        // The signals go to the same log as the marks, which lets one comparison fix the order of
        // both.
        player->animation_started.connect([this](std::string n) { log.push_back("started " + n); });
        player->animation_finished.connect([this](std::string n) { log.push_back("finished " + n); });
        player->animation_changed.connect(
            [this](std::string a, std::string b) { log.push_back("changed " + a + " " + b); });
    }
    void steps(int n, double dt = 0.25) {
        for (int i = 0; i < n; ++i)
            tree.step(dt);
    }
};

} // namespace

TEST_F(AnimationFixture, PropertyAndMethodTracksPlayForward) {
    player->play("fade");
    EXPECT_EQ(player->get_current_animation(), "fade");
    steps(1);
    EXPECT_DOUBLE_EQ(panel->alpha, 0.25);
    EXPECT_EQ(panel->frame, 0);
    steps(1);
    EXPECT_EQ(panel->frame, 3);
    EXPECT_DOUBLE_EQ(player->get_current_animation_position(), 0.5);
    // The fourth step lands exactly on 1.0. The key at the end is still called before the finished
    // signal, and the current name is then empty.
    steps(2);
    EXPECT_DOUBLE_EQ(panel->alpha, 1.0);
    EXPECT_FALSE(player->is_playing());
    EXPECT_EQ(player->get_current_animation(), "");
    EXPECT_EQ(log, (Log{"started fade", "fade@0.0", "fade@0.5", "fade@1.0", "finished fade"}));
}

TEST_F(AnimationFixture, BackwardsPlayCallsKeysInReverse) {
    player->play_backwards("fade");
    steps(1);
    // Backwards play starts from the end, so one step of 0.25 leaves alpha at 1 - 0.25 = 0.75.
    EXPECT_DOUBLE_EQ(panel->alpha, 0.75);
    steps(3);
    EXPECT_DOUBLE_EQ(panel->alpha, 0.0);
    EXPECT_EQ(log, (Log{"started fade", "fade@1.0", "fade@0.5", "fade@0.0", "finished fade"}));
}

TEST_F(AnimationFixture, QueueSignalsInOrder) {
    player->play("blink");
    player->queue("fade");
    steps(2);
    EXPECT_EQ(log, (Log{"started blink", "blink", "finished blink", "changed blink fade", "started fade"}));
    EXPECT_EQ(player->get_current_animation(), "fade");
    log.clear();
    player->queue("blink");
    player->clear_queue();
    steps(4);
    EXPECT_EQ(log.back(), "finished fade");
    EXPECT_FALSE(player->is_playing());
}

TEST_F(AnimationFixture, SeekPauseResumeAndStop) {
    player->play("fade");
    // With true the values are applied at once, without a step. The method keys passed over at 0
    // and 0.5 are not called, as the log below shows.
    player->seek(0.75, true);
    EXPECT_DOUBLE_EQ(panel->alpha, 0.75);
    player->pause();
    steps(1);
    EXPECT_DOUBLE_EQ(panel->alpha, 0.75);
    player->play(); // resumes where it paused, with the key at the playhead still due
    steps(1);
    EXPECT_EQ(log, (Log{"started fade", "started fade", "fade@1.0", "finished fade"}));
    log.clear();
    player->play("fade");
    steps(2);
    player->stop();
    EXPECT_DOUBLE_EQ(panel->alpha, 0.0); // back to the start and shown
    EXPECT_EQ(panel->frame, 0);
    player->play("fade");
    steps(1);
    // With true the panel keeps what it shows, here 0.25 after one step, while the plain stop
    // above went back to 0.
    player->stop(true);
    EXPECT_DOUBLE_EQ(panel->alpha, 0.25);
    EXPECT_FALSE(player->is_playing());
}

TEST_F(AnimationFixture, LoopsWrapAndCallTheStartKeyEachTime) {
    player->get_animation("blink")->set_loop(true);
    auto loop = std::make_shared<Animation>(0.5, true);
    int t = loop->add_method_track("Panel");
    loop->method_track_insert_key(t, 0.0, "mark", {"tick"});
    player->add_animation("loop", loop);
    player->play("loop");
    steps(5); // 1.25 s: keys at 0, 0.5 and 1.0
    EXPECT_EQ(log, (Log{"started loop", "tick", "tick", "tick"}));
    // 1.25 s in a loop of 0.5 s leaves 1.25 - 2 * 0.5 = 0.25.
    EXPECT_DOUBLE_EQ(player->get_current_animation_position(), 0.25);
    EXPECT_TRUE(player->is_playing());
}

TEST_F(AnimationFixture, SpeedPauseAndErrors) {
    ConsoleCapture capture;
    player->set_speed_scale(2.0);
    player->play("fade");
    steps(1);
    // At double speed a step of 0.25 s moves the animation by 0.5.
    EXPECT_DOUBLE_EQ(panel->alpha, 0.5);
    tree.set_pause(true);
    steps(1);
    EXPECT_DOUBLE_EQ(panel->alpha, 0.5);
    tree.set_pause(false);
    player->play("missing");
    EXPECT_TRUE(capture.contains("no animation named 'missing'"));
    // A failed play leaves the running animation in place.
    EXPECT_EQ(player->get_current_animation(), "fade");
    auto broken = std::make_shared<Animation>(1.0);
    broken->add_property_track("Nowhere", "alpha");
    player->add_animation("broken", broken);
    player->play("broken");
    EXPECT_TRUE(capture.contains("no node at 'Nowhere'"));
    // The missing node was already reported by play; this step checks that the player can still
    // advance with a track that has no target.
    steps(1);
}

TEST(Animation, KeysStayInOrderAndInterpolate) {
    Animation a(2.0);
    int t = a.add_property_track("X", "v");
    a.track_insert_key(t, 1.0, Vector2{2, 2});
    a.track_insert_key(t, 0.0, Vector2{0, 0});
    a.track_insert_key(t, 1.0, Vector2{4, 4}); // same time: replaces
    EXPECT_EQ(a.get_track(t)->keys.size(), 2u);
    // Halfway between (0, 0) and (4, 4), which also shows that the keys were sorted and the one at
    // 1.0 replaced. Times outside the keys give the nearest end key.
    EXPECT_EQ(a.value_at(t, 0.5), Variant(Vector2{2, 2}));
    EXPECT_EQ(a.value_at(t, -1.0), Variant(Vector2{0, 0}));
    EXPECT_EQ(a.value_at(t, 5.0), Variant(Vector2{4, 4}));
    ConsoleCapture capture;
    // The only track has property keys, so a method key is refused, as are track indices that do
    // not exist.
    EXPECT_FALSE(a.method_track_insert_key(t, 0.0, "m"));
    EXPECT_FALSE(a.track_insert_key(7, 0.0, 1));
    EXPECT_TRUE(a.value_at(9, 0.0).is_nil());
}
