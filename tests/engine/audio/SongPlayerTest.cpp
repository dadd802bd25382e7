/*
 * Measures how songs start, cross-fade, pause and stop by listening to the final mix. The two
 * songs of the fixture are tones of different pitch, so low() and high() give the level of each
 * one within the same buffer. Fades advance with the time passed to the tree, so a step of a
 * chosen length puts a fade at a known point. A song that has faded out leaves the audible list on
 * a further short step, which the tests take before they look.
 */
#include "engine/audio/SongPlayer.h"

#include "MixerFixture.h"
#include "engine/core/Console.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// Whole cycles in a 512-frame buffer at 48 kHz, so the two songs do not leak into each other's bins.
constexpr double LOW = 750.0;
constexpr double HIGH = 1500.0;
constexpr int LEVEL = 10000;

class SongPlayerTest : public MixerFixture {
protected:
    void SetUp() override {
        // The base has to come first: it opens the mixer and checks the format that the tones
        // below are made for.
        MixerFixture::SetUp();
        player = tree.get_root()->create_child<SongPlayer>();
        player->add_song("harbour", {tone(LOW, 1.0, LEVEL)});
        player->add_song("club", {tone(HIGH, 1.0, LEVEL)});
    }
    double low(const std::vector<int16_t>& mix) const { return amplitude_at(mix, LOW, RATE); }
    double high(const std::vector<int16_t>& mix) const { return amplitude_at(mix, HIGH, RATE); }

    SongPlayer* player = nullptr;
};

TEST_F(SongPlayerTest, CrossfadeLowersTheFirstSongWhileTheSecondRises) {
    ASSERT_TRUE(player->change_song_to("harbour", 0.0));
    auto mix = tap->step(tree, 0.02);
    EXPECT_NEAR(low(mix), LEVEL, LEVEL * 0.02);
    EXPECT_LT(high(mix), LEVEL * 0.01);

    ASSERT_TRUE(player->change_song_to("club", 0.5));
    EXPECT_EQ(player->get_current_song(), "club");
    double last_low = low(mix), last_high = high(mix);
    // Ten steps of 0.05 s cover the 0.5 s fade exactly, with the midpoint at step 5.
    for (int i = 1; i <= 10; ++i) {
        mix = tap->step(tree, 0.05);
        ASSERT_FALSE(mix.empty());
        const double l = low(mix), h = high(mix);
        // Compared with the step before, with a slack of 1 % of the level for measuring noise.
        EXPECT_LT(l, last_low + LEVEL * 0.01) << "step " << i;
        EXPECT_GT(h, last_high - LEVEL * 0.01) << "step " << i;
        if (i == 5) {
            // Equal power at the midpoint: both at sin(pi/4).
            EXPECT_NEAR(l, LEVEL * 0.7071, LEVEL * 0.03);
            EXPECT_NEAR(h, LEVEL * 0.7071, LEVEL * 0.03);
        }
        last_low = l;
        last_high = h;
    }
    EXPECT_LT(last_low, LEVEL * 0.01);
    EXPECT_NEAR(last_high, LEVEL, LEVEL * 0.02);
    tree.step(0.01);
    EXPECT_EQ(player->get_audible_songs(), std::vector<std::string>{"club"});
}

TEST_F(SongPlayerTest, SameSongUnknownSongFadeOutAndStop) {
    ASSERT_TRUE(player->change_song_to("harbour", 0.0));
    tap->step(tree, 0.02);
    // Asking for the song that is already playing counts as success.
    EXPECT_TRUE(player->change_song_to("harbour", 0.0));
    {
        ConsoleCapture console;
        EXPECT_FALSE(player->change_song_to("festival"));
        EXPECT_TRUE(console.contains("[Audio] no song festival"));
    }
    EXPECT_EQ(player->get_current_song(), "harbour");

    player->fade_out(0.2);
    // The current song is cleared at once, although its sound is still fading.
    EXPECT_EQ(player->get_current_song(), "");
    auto mix = tap->step(tree, 0.1);
    // Halfway through the 0.2 s fade the level is 0.7071 of full, about 7071 of 10000, on the same
    // curve as a crossfade.
    EXPECT_NEAR(low(mix), LEVEL * 0.7071, LEVEL * 0.03);
    mix = tap->step(tree, 0.1);
    EXPECT_LT(low(mix), LEVEL * 0.01);
    tree.step(0.01);
    EXPECT_TRUE(player->get_audible_songs().empty());

    player->change_song_to("club", 0.0);
    EXPECT_NEAR(high(tap->step(tree, 0.02)), LEVEL, LEVEL * 0.02);
    player->stop();
    // Unlike fade_out, stop leaves no tail: the next buffer heard is already silent.
    EXPECT_LT(high(tap->step(tree, 0.02)), 1.0);
}

TEST_F(SongPlayerTest, PausesWithTheTreeUnlessKeptPlaying) {
    player->change_song_to("harbour", 0.0);
    tap->step(tree, 0.02);
    tree.set_pause(true);
    EXPECT_LT(low(tap->step(tree, 0.02)), 1.0);
    // A crossfade asked for while paused waits for the game to go on.
    player->change_song_to("club", 0.4);
    // One second is longer than the whole 0.4 s fade, so a fade that ran during the pause would be
    // over by now.
    tap->step(tree, 1.0);
    tree.set_pause(false);
    // 0.2 s of 0.4 s is the midpoint, which shows that the fade started from its beginning after
    // the pause.
    auto mix = tap->step(tree, 0.2);
    EXPECT_NEAR(low(mix), LEVEL * 0.7071, LEVEL * 0.03);
    EXPECT_NEAR(high(mix), LEVEL * 0.7071, LEVEL * 0.03);

    player->set_process_mode(Node::ProcessMode::ALWAYS);
    tree.set_pause(true);
    // The second half of the fade finishes although the tree is paused.
    mix = tap->step(tree, 0.2);
    EXPECT_NEAR(high(mix), LEVEL, LEVEL * 0.02);
}

TEST_F(SongPlayerTest, LayersPlayInStepWithTheirOwnGains) {
    player->add_song("festival", {tone(LOW, 1.0, LEVEL), tone(HIGH, 1.0, LEVEL)});
    // Layers are counted from 0, so this halves the high tone and leaves the low one at full
    // level.
    player->set_layer_volume_db("festival", 1, AudioServer::linear_to_db(0.5));
    player->change_song_to("festival", 0.0);
    auto mix = tap->step(tree, 0.02);
    EXPECT_NEAR(low(mix), LEVEL, LEVEL * 0.02);
    EXPECT_NEAR(high(mix), LEVEL * 0.5, LEVEL * 0.02);
}

TEST_F(SongPlayerTest, FileSongsDecodeOnAWorkerWhileTheSongBeforePlaysOn) {
    const std::string path = dirs.root() + "/map.wav";
    ASSERT_TRUE(write_tone_wav(path, HIGH, 1.0, LEVEL));
    // One of the two layers is missing on purpose: the song must still play with the other one,
    // and the missing file is reported.
    player->add_song_files("map", {path, dirs.root() + "/missing.ogg"});
    player->change_song_to("harbour", 0.0);
    tap->step(tree, 0.02);
    ConsoleCapture console;
    player->change_song_to("map", 0.2);
    std::vector<int16_t> mix;
    // The mix is empty at first and measures as 0, so the loop is entered. The time the worker
    // needs is unknown, hence a loop until the new song is at full level, with a limit of 200
    // steps.
    for (int i = 0; i < 200 && high(mix) < LEVEL * 0.99; ++i) {
        mix = tap->step(tree, 0.05);
        // However long the decoding takes, the harbour song is whole until the map song comes in.
        if (high(mix) < LEVEL * 0.01) {
            EXPECT_NEAR(low(mix), LEVEL, LEVEL * 0.02);
        }
    }
    EXPECT_NEAR(high(mix), LEVEL, LEVEL * 0.02);
    EXPECT_LT(low(mix), LEVEL * 0.01);
    EXPECT_TRUE(console.contains("[Audio] song map: " + dirs.root() + "/missing.ogg"));
    player->fade_out(0.0);
    tree.step(0.01);
    EXPECT_TRUE(player->get_audible_songs().empty());
}

} // namespace
