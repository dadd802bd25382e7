#include "../support/TempUserDirs.h"
#include "Global/Persistent/Persistent.h"
#include "Global/Persistent/SeenLines.h"
#include "VNFixture.h"

#include <memory>
#include <string>

namespace {

const std::string SCENE = "One.\nTwo.\nThree.\nFour.\nFive.\n";

// The screen with the seen lines of a store in a temporary folder, as the game wires them.
class SkipUnseenTest : public VNFixture {
protected:
    void SetUp() override {
        store = std::make_unique<Persistent>(dirs.game_dir() + "/Persistent");
        seen = tree.get_root()->create_child<SeenLines>(store.get());
        context.seen_lines = seen;
        VNFixture::SetUp();
        seen->follow(*story);
    }
    void TearDown() override { std::unique_ptr<eng::Node> gone = tree.get_root()->remove_child(seen); }
    // Reads the first two lines of the scene and leaves it.
    void read_two_lines() {
        play(SCENE);
        advance(1);
        vn->forward();
        ASSERT_EQ(message(), "Two.");
        story->end();
    }

    TempUserDirs dirs;
    std::unique_ptr<Persistent> store;
    SeenLines* seen = nullptr;
};

} // namespace

TEST_F(SkipUnseenTest, SkippingGoesThroughEveryLineUnlessTheSettingIsOff) {
    EXPECT_TRUE(vn->is_skip_unseen()) << "on by default: today's skipping";
    read_two_lines();
    play(SCENE);
    vn->start_skipping();
    advance(1);
    EXPECT_FALSE(story->is_running()) << "through the unseen lines to the end";
}

TEST_F(SkipUnseenTest, SkippingStopsAtTheFirstLineNeverSeen) {
    read_two_lines();
    vn->set_skip_unseen(false);
    play(SCENE);
    vn->start_skipping();
    advance(1);
    EXPECT_EQ(message(), "Three.") << "the unseen line is shown";
    EXPECT_FALSE(vn->is_skipping());
    advance(1);
    EXPECT_EQ(message(), "Three.");

    vn->start_skipping();
    advance(1);
    EXPECT_EQ(message(), "Four.") << "pressing again goes one line on, to the next unseen one";
    EXPECT_FALSE(vn->is_skipping());
    vn->forward();
    EXPECT_EQ(message(), "Five.") << "reading on";

    story->end();
    play(SCENE);
    vn->start_skipping();
    advance(1);
    EXPECT_FALSE(story->is_running()) << "every line is seen now";
}
