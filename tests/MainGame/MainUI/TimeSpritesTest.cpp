/*
 * Checks which of the four period pictures is in front and how opaque each is. Re-entering the
 * tree switches to the current period at once, while a passing period fades its picture in over a
 * second.
 */
#include "MainGame/MainUI/TimeSprites.h"

#include "HudFixture.h"

namespace {

class TimeSpritesTest : public HudFixture {
protected:
    TimeSpritesTest() { sprites = tree.get_root()->create_child<TimeSprites>(context); }
    TimeSprites* sprites = nullptr;
};

} // namespace

TEST_F(TimeSpritesTest, ARefreshShowsThePeriodsPictureAtOnce) {
    EXPECT_EQ(sprites->get_front(), 0);
    EXPECT_EQ(sprites->get_alpha(0), 1.0);
    // Written directly, without a signal, so only the re-entry below can bring the picture up to
    // date.
    sim->time().time = 3;
    std::unique_ptr<eng::Node> away = tree.get_root()->remove_child(sprites);
    tree.get_root()->add_child(std::move(away));
    EXPECT_EQ(sprites->get_front(), 3) << "re-entering the tree refreshes it";
    EXPECT_EQ(sprites->get_alpha(3), 1.0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sprites->get_alpha(i), 0.0);
        EXPECT_EQ(sprites->get_drawing_order(i), 0);
    }
    EXPECT_EQ(sprites->get_drawing_order(3), 1);
}

TEST_F(TimeSpritesTest, APassingPeriodDropsTheOldPictureAndFadesTheNewOneInOverASecond) {
    sim->time().pass_time(1);
    EXPECT_EQ(sprites->get_front(), 1);
    EXPECT_EQ(sprites->get_alpha(0), 0.0) << "the old one vanishes at once";
    EXPECT_EQ(sprites->get_alpha(1), 0.0);
    // A quarter in, the curve gives sqrt(1 - 0.75 * 0.75), about 0.66. The waits then add up to
    // 0.75 s, still fading, and 1.05 s, done.
    advance(0.25);
    const double quarter = sprites->get_alpha(1);
    EXPECT_GT(quarter, 0.5) << "fast at first (circular ease-out)";
    EXPECT_LT(quarter, 1.0);
    advance(0.5);
    EXPECT_LT(sprites->get_alpha(1), 1.0);
    advance(0.3);
    EXPECT_EQ(sprites->get_alpha(1), 1.0);
}
