/*
 * Plays a short clip through a player node in a scene tree and judges playback by the pictures
 * that reach a recording renderer. The clip's red level rises with its frame number, so one pixel
 * tells which frame was last uploaded. The fixture loads the clip into a stream, hangs the player
 * in the tree and counts its finished signals. The tests then advance the tree by hand, one
 * frame's time at a step, through looping, pausing, stopping, a prepared first frame and a clip
 * cut in half.
 */
#include "engine/video/VideoPlayer.h"

#include "VideoTestRenderer.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/gfx/ImageTextures.h"
#include "engine/io/Files.h"
#include "engine/video/VideoStream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace eng;

namespace {

const std::string VIDEO = std::string(LANTRENS_TEST_FIXTURES) + "/engine/video/fixtures/moving_bar.webm";
// One step at the clip's rate of 24 frames a second, so the number of steps is about the number of
// frames played.
constexpr double FRAME = 1.0 / 24.0;

class VideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string message;
        ASSERT_EQ(Files::read_all(VIDEO, bytes), OK);
        stream = VideoStream::from_bytes(bytes, "moving_bar.webm", message);
        ASSERT_TRUE(stream) << message;
        player = tree.get_root()->create_child<VideoPlayer>();
        player->set_textures(&textures);
        player->finished.connect([this] { ++finished; });
    }

    // The tree clock runs by hand; before each step the decoder is let catch up, so a slow machine
    // shows the same frames as a fast one.
    void step(double delta) {
        // The ten-second limit turns a decoder that never delivers into a failed expectation
        // instead of a test that hangs.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!player->is_frame_ready() && std::chrono::steady_clock::now() < give_up)
            std::this_thread::yield();
        tree.step(delta);
    }
    // The red level of what the texture last received: 40 + 4 per frame.
    int shown_red() const {
        // Gives -1 before any upload, which no real level can equal. Frame 11, for example, should
        // read 40 + 4 * 11 = 84.
        return renderer.uploads.empty() ? -1 : renderer.uploads.back()->get_pixel(4, 4).r;
    }

    std::string bytes;
    std::shared_ptr<VideoStream> stream;
    SceneTree tree;
    VideoTestRenderer renderer;
    ImageTextures textures{&renderer};
    VideoPlayer* player = nullptr;
    int finished = 0;
};

TEST_F(VideoPlayerTest, DecodesIntoATextureAndLoops) {
    player->set_stream(stream);
    ASSERT_TRUE(player->get_texture());
    EXPECT_EQ(player->get_texture()->get_width(), 320);
    // The first frame is already uploaded by set_stream, before play. The tolerance of 12 equals
    // three frames of red and covers both lossy colours and a small lag.
    EXPECT_NEAR(shown_red(), 40, 12);
    player->set_loop(true);
    player->play();
    int highest = 0, wraps = 0, last = shown_red();
    // 120 steps over a clip of 48 frames make two and a half passes, hence two wraps. A wrap drops
    // red from about 228 to 40, far more than the 100 asked for, so colour noise is not counted as
    // one.
    for (int i = 0; i < 24 * 5; ++i) {
        step(FRAME);
        const int red = shown_red();
        highest = std::max(highest, red);
        if (red < last - 100)
            ++wraps;
        last = red;
    }
    EXPECT_GT(highest, 210);
    EXPECT_EQ(wraps, 2);
    EXPECT_GE(player->get_frames_shown(), 24 * 5 - 10);
    EXPECT_TRUE(player->is_playing());
    EXPECT_EQ(finished, 0);
    // The first frame's own texture, then one streaming texture for every decoded frame.
    EXPECT_EQ(renderer.textures_made, 2);
    EXPECT_EQ(player->get_frame()->get_width(), 320);

    // Playing again in the middle starts over, with nothing of the last pass left in the queue.
    for (int i = 0; i < 6; ++i)
        step(FRAME);
    player->play();
    step(FRAME);
    step(FRAME);
    // Without the restart the clip would be near frame 30, with red about 160. A leftover queued
    // frame would therefore fall far outside 48 plus or minus 12.
    EXPECT_NEAR(shown_red(), 40 + 4 * 2, 12);
}

TEST_F(VideoPlayerTest, AFirstFramePreparedAheadStartsWithoutAnUpload) {
    textures.prepare(stream->get_first_frame());
    textures.upload_prepared();
    // Counted after the prepared upload, so a texture made again by set_stream or play would raise
    // the number.
    const int made = renderer.textures_made;
    player->set_stream(stream);
    player->play();
    EXPECT_EQ(player->get_texture(), textures.get(stream->get_first_frame()));
    EXPECT_EQ(renderer.textures_made, made);
    step(FRAME);
    step(FRAME);
    EXPECT_NE(player->get_texture(), textures.get(stream->get_first_frame())) << "decoded frames stream";
}

TEST_F(VideoPlayerTest, EndsWithASignalPausesAndStops) {
    player->set_stream(stream);
    player->play();
    for (int i = 0; i < 12; ++i)
        step(FRAME);
    const int at_half_second = shown_red();
    EXPECT_NEAR(at_half_second, 40 + 4 * 11, 12);
    player->set_paused(true);
    for (int i = 0; i < 12; ++i)
        step(FRAME);
    EXPECT_EQ(shown_red(), at_half_second);
    player->set_paused(false);
    tree.set_pause(true);
    // A full second would move the picture by 24 frames, or 96 levels of red, if the player
    // ignored the tree's pause.
    step(1.0);
    EXPECT_EQ(shown_red(), at_half_second);
    tree.set_pause(false);
    // About 36 frames are left, so 60 steps are enough and also bound the loop if the signal never
    // comes.
    for (int i = 0; i < 60 && finished == 0; ++i)
        step(FRAME);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(player->is_playing());
    // The last frame, number 47, stays on the texture after the end: 40 + 188 = 228.
    EXPECT_NEAR(shown_red(), 40 + 4 * 47, 12);

    player->play();
    step(FRAME);
    EXPECT_TRUE(player->is_playing());
    player->stop();
    EXPECT_FALSE(player->is_playing());
    EXPECT_EQ(player->get_position(), 0.0);
}

TEST_F(VideoPlayerTest, ATruncatedCopyEndsCleanlyWithALine) {
    std::string message;
    // Half of the bytes still open as a stream, so the damage shows only while frames are being
    // decoded.
    auto cut = VideoStream::from_bytes(bytes.substr(0, bytes.size() / 2), "cut.webm", message);
    ASSERT_TRUE(cut) << message;
    ConsoleCapture console;
    player->set_stream(cut);
    // Looping is on to show that a broken stream finishes all the same. Starting over would meet
    // the same break on each pass and add more error lines than the one expected below.
    player->set_loop(true);
    player->play();
    for (int i = 0; i < 24 * 3 && finished == 0; ++i)
        step(FRAME);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(player->is_playing());
    ASSERT_EQ(console.errors().size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this is a test of the
    // line's prefix.
    EXPECT_EQ(console.errors()[0].rfind("[Video] cut.webm: ", 0), 0u) << console.errors()[0];
    EXPECT_GT(shown_red(), 40);
}

} // namespace
