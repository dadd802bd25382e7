/*
 * Runs small story scripts with picture and video lines and checks what the background shows,
 * which transition plays and what reaches the console. A test writes a script, starts it by event
 * name, which already runs up to the first dialogue line, and then steps with forward_to_pause.
 * The started and finished lists collect transition names as they happen, so a test that cares
 * about one step clears started just before it. Calling speed_up_transition settles the running
 * change, so the next one starts from a known picture.
 */
#include "VN/BG.h"

#include "VN/CGRectFrom.h"
#include "VNMediaHarness.h"
#include "engine/core/Console.h"
#include "engine/video/FramePlayer.h"
#include "engine/video/FrameSet.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoStream.h"

using Strings = std::vector<std::string>;

namespace {

class BGTest : public VNMediaHarness {};

TEST_F(BGTest, APictureLinePlaysWithTheNextDialogLineFromBlackAtTheStart) {
    write_story("walk", "$ red with fade\n@play_music song\nFirst line.\nSecond line.\n");
    ASSERT_TRUE(story->start_from_event_name("walk"));
    EXPECT_EQ(started, Strings{"fade"});
    EXPECT_EQ(bg->get_from_name(), "black");
    EXPECT_EQ(bg->get_to_name(), "red");
    EXPECT_TRUE(bg->is_transitioning());
    EXPECT_FALSE(bg->has_queued_transition());

    // The extra 0.05 seconds carries the run past the end of the fade, so rounding to whole frames
    // cannot leave it just short.
    run(TransitionPlayer::get_length("fade") + 0.05);
    EXPECT_FALSE(bg->is_transitioning());
    EXPECT_EQ(finished, Strings{"fade"});
    story->forward_to_pause();
    EXPECT_EQ(started.size(), 1u) << "a line without a picture change plays nothing";
}

TEST_F(BGTest, TwoPictureLinesInARowPlayOnlyTheSecondFromTheFirstLinesPicture) {
    write_story("walk", "$ red\nOne.\n$ green with wipe\n$ blue with slide\nTwo.\n");
    ASSERT_TRUE(story->start_from_event_name("walk"));
    // Ends the change to red first, so that clearing the list leaves it holding just what the next
    // step starts.
    bg->speed_up_transition();
    started.clear();
    story->forward_to_pause();
    // Both picture lines lie between "One." and "Two.", so one step passes them together. Green
    // never plays and never becomes the From picture either.
    EXPECT_EQ(started, Strings{"slide"});
    EXPECT_EQ(bg->get_from_name(), "red");
    EXPECT_EQ(bg->get_to_name(), "blue");
}

TEST_F(BGTest, DefaultForEmptyNamesUnknownNamesSaySoOnceAndSpeedingUpEndsOnlyTheRunningOne) {
    write_story("walk",
                "$ red\nOne.\n$ green with swirl\nTwo.\n$ blue with swirl\nThree.\n$ red with fade\nFour.\n");
    eng::ConsoleCapture console;
    ASSERT_TRUE(story->start_from_event_name("walk"));
    EXPECT_EQ(player().get_current_transition(), "default");
    story->forward_to_pause();
    EXPECT_EQ(player().get_current_transition(), "default") << "an unknown name plays default";
    story->forward_to_pause();
    // Two lines, the green and the blue one, name swirl, and both have been reached by now. A
    // comparison adds 0 or 1, so a sum of 1 shows the message was not repeated.
    int said = 0;
    for (const std::string& line : console.errors())
        said += line == "[Transition] no transition \"swirl\"; playing \"default\".";
    EXPECT_EQ(said, 1);

    // Pressing on ends the running transition at once; the next one plays at normal speed.
    bg->speed_up_transition();
    // No time is run in between, so the transition has to end inside the call itself.
    EXPECT_FALSE(bg->is_transitioning());
    EXPECT_EQ(finished.back(), "default");
    story->forward_to_pause();
    EXPECT_EQ(player().get_speed_scale(), 1.0);
    run(TransitionPlayer::get_length("fade") / 2);
    EXPECT_TRUE(bg->is_transitioning());
    // Had the speeding up carried over, the position would be well past half the fade. The
    // tolerance of two frames covers time advancing in whole steps.
    EXPECT_NEAR(player().get_position(), TransitionPlayer::get_length("fade") / 2, 2 * FRAME);
}

TEST_F(BGTest, MissingAndDamagedPicturesLeaveTheShownOneAndTheStoryGoesOn) {
    write_story(
        "walk",
        "$ red\nOne.\n$ nowhere with fade\nTwo.\n$ broken with dissolve\nThree.\n$v broken_film\nFour.\n");
    eng::ConsoleCapture console;
    ASSERT_TRUE(story->start_from_event_name("walk"));
    bg->speed_up_transition();
    for (int line = 2; line <= 4; ++line) {
        SCOPED_TRACE(line);
        story->forward_to_pause();
        bg->speed_up_transition();
        EXPECT_EQ(bg->get_to_name(), "red");
        EXPECT_TRUE(std::dynamic_pointer_cast<eng::Image>(to().get_cg()));
    }
    EXPECT_TRUE(console.contains("CG (nowhere) not found."));
    bool damaged_picture = false, damaged_video = false;
    for (const std::string& line : console.errors()) {
        // Matching on the file name keeps the test free of the exact wording of the decoding
        // error.
        damaged_picture |= line.find("broken.png") != std::string::npos;
        damaged_video |= line.find("broken_film.webm") != std::string::npos;
    }
    EXPECT_TRUE(damaged_picture);
    EXPECT_TRUE(damaged_video);
    ASSERT_NE(story->get_current_node(), nullptr);
}

TEST_F(BGTest, AnUnknownPictureChangesNothingOnScreenAndTheNextChangeStartsFromTheShownOne) {
    write_story("walk", "$ red\nOne.\n$ nowhere with fade\nTwo.\nThree.\n$ blue with dissolve\nFour.\n");
    eng::ConsoleCapture console;
    ASSERT_TRUE(story->start_from_event_name("walk"));
    bg->speed_up_transition();
    started.clear();
    story->forward_to_pause();
    EXPECT_TRUE(started.empty()) << "no fade from the shown picture to itself";
    EXPECT_FALSE(bg->is_transitioning());
    EXPECT_EQ(bg->get_to_name(), "red");
    // Two steps are needed: the first reaches "Three.", which has no picture line, and the second
    // passes the blue line.
    story->forward_to_pause();
    story->forward_to_pause();
    EXPECT_EQ(started, Strings{"dissolve"});
    EXPECT_EQ(bg->get_from_name(), "red") << "not from black";
    EXPECT_EQ(bg->get_to_name(), "blue");
    int said = 0;
    for (const std::string& line : console.errors())
        said += line == "CG (nowhere) not found.";
    EXPECT_EQ(said, 1) << "once for the name, though three lines carry it";
}

TEST_F(BGTest, AVideoGoesOnUndisturbedAndAFrameSetPlaysAtItsRate) {
    write_story("walk", "$v bar with dissolve\nOne.\nTwo.\n$ sway\nThree.\n");
    ASSERT_TRUE(story->start_from_event_name("walk"));
    auto video = std::dynamic_pointer_cast<eng::VideoStream>(to().get_cg());
    ASSERT_TRUE(video);
    EXPECT_TRUE(to().get_video_player().is_playing());
    EXPECT_EQ(bg->get_from_name(), "black") << "From keeps its picture when given a video";
    run(0.5);
    const double position = to().get_video_player().get_position();
    EXPECT_GT(position, 0.4);
    story->forward_to_pause();
    // No time runs between the two readings, so equal is allowed; a restart would put the position
    // back near 0.
    EXPECT_GE(to().get_video_player().get_position(), position) << "the same video is not restarted";

    story->forward_to_pause();
    auto frames = std::dynamic_pointer_cast<eng::FrameSet>(to().get_cg());
    ASSERT_TRUE(frames);
    const auto* animation = frames->get_animation(eng::FrameSet::DEFAULT_ANIMATION);
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->frames.size(), 3u);
    EXPECT_EQ(animation->fps, 6.0);
    EXPECT_FALSE(to().get_video_player().get_stream());
    EXPECT_TRUE(to().get_frame_player().is_playing());
    EXPECT_EQ(to().get_image(), animation->frames.front());
    // At six frames a second a frame lasts about 0.167 seconds, so 0.2 seconds falls in the second
    // frame, index 1, which lasts until about 0.333.
    run(0.2);
    EXPECT_EQ(to().get_frame_player().get_frame_index(), 1) << "six frames a second";
}

TEST_F(BGTest, TheScreenLeftFreesThePoolAndToForgetsItsPicture) {
    write_story("walk", "@load_video bar\n$ red\nOne.\n");
    eng::Signal<std::string> screen_exited;
    bg->follow_screens(screen_exited);
    ASSERT_TRUE(story->start_from_event_name("walk"));
    pump();
    ASSERT_EQ(pool().get_pool().count("bar"), 1u);
    eng::ConsoleCapture console;
    // Leaving another screen must not touch the pool, so this goes first, while the loaded video
    // is still there to be lost.
    screen_exited.emit("Map");
    EXPECT_EQ(pool().get_pool().size(), 1u);
    screen_exited.emit("VN");
    EXPECT_TRUE(pool().get_pool().empty());
    EXPECT_TRUE(console.contains("free all videos."));
    EXPECT_FALSE(to().get_cg());
    EXPECT_EQ(bg->get_to_name(), "");
}

} // namespace
