#include "StoryMachine/FFNode.h"
#include "VNMediaHarness.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSample.h"
#include "engine/audio/AudioServer.h"
#include "engine/audio/MixTap.h"
#include "engine/audio/SongPlayer.h"

#include <algorithm>
#include <cstdlib>

using Strings = std::vector<std::string>;

namespace {

// What a player sees and hears of a line: the picture, the song and the story's sounds.
struct Shown {
    std::string picture, song;
    Strings sounds;
    bool operator==(const Shown&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Shown& s) {
    os << s.picture << " | " << s.song << " |";
    for (const auto& name : s.sounds)
        os << " " << name;
    return os;
}

const char* HARBOUR = "$ red with fade\n@play_music song_a\n@play_sound rain\n@play_sound gulls\nOne.\n"
                      "@stop_sound\n$ green with dissolve\n@play_music song_b\nTwo.\n"
                      "+ Stay\n\tStaying.\n+ Go\n\tGoing.\n";

// Each song and sound is a tone of its own, whole cycles in a mixer buffer of 512 frames at 48 kHz.
struct Tone {
    const char* name;
    double frequency;
};
constexpr Tone TONES[] = {{"song_a", 375.0}, {"song_b", 1500.0}, {"rain", 750.0}, {"gulls", 1125.0}};
constexpr int RATE = 48000;
constexpr int LEVEL = 6000;

class MediaRestoreTest : public VNMediaHarness {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(mixer.open());
        ASSERT_EQ(mixer.get_frequency(), RATE);
        tap = std::make_unique<MixTap>(mixer);
        VNMediaHarness::SetUp();
        for (const Tone& tone : TONES) {
            const std::string path = dirs.root() + "/" + tone.name + ".wav";
            ASSERT_TRUE(write_tone_wav(path, tone.frequency, 1.0, LEVEL, RATE));
            if (std::string_view(tone.name).starts_with("song")) {
                // Decoded here, not on the song player's worker, so the tree's clock alone decides.
                std::string message;
                auto sample = eng::AudioSample::load(path, message);
                ASSERT_TRUE(sample) << message;
                audio->get_song_player().add_song(tone.name, {std::move(sample)});
            } else {
                audio->add_sound(tone.name, path, true);
            }
        }
        write_story("harbour", HARBOUR);
        write_story("harbour", HARBOUR, "zh_CN");
    }
    void TearDown() override {
        tap.reset();
        // The players let their channels go before the mixer closes.
        while (!tree.get_root()->get_children().empty())
            tree.get_root()->remove_child(tree.get_root()->get_children().back());
        VNMediaHarness::TearDown();
    }
    Shown shown() const {
        bg->speed_up_transition();
        return {bg->get_to_name(), audio->get_current_song(), audio->get_current_sounds()};
    }
    // The mix once a crossfade has had its time: the tones named sound at their full level, the others
    // not at all.
    void expect_heard(const Strings& names, bool wait_for_crossfade = true) {
        if (wait_for_crossfade)
            tree.step(eng::SongPlayer::CROSSFADE_SECONDS + 0.1);
        const std::vector<int16_t> mix = tap->step(tree, 0.02);
        ASSERT_FALSE(mix.empty()) << "the mixer went quiet";
        for (const Tone& tone : TONES) {
            const bool expected = std::find(names.begin(), names.end(), tone.name) != names.end();
            const double level = amplitude_at(mix, tone.frequency, RATE);
            if (expected)
                EXPECT_NEAR(level, LEVEL, LEVEL * 0.05) << tone.name << " should be heard";
            else
                EXPECT_LT(level, LEVEL * 0.01) << tone.name << " should be silent";
        }
    }

    eng::AudioServer server;
    eng::AudioMixer mixer{server};
    std::unique_ptr<MixTap> tap;
    const Shown first{"red", "song_a", {"rain", "gulls"}};
    const Shown second{"green", "song_b", {}};
};

TEST_F(MediaRestoreTest, ALineWithoutSoundsStopsThemAllAndRollbackBringsThemBack) {
    ASSERT_TRUE(story->start_from_event_name("harbour"));
    EXPECT_EQ(shown(), first);
    expect_heard({"song_a", "rain", "gulls"});
    story->forward_to_pause();
    EXPECT_EQ(shown(), second);
    expect_heard({"song_b"});
    story->rollback_to_pause();
    EXPECT_EQ(shown(), first);
    expect_heard({"song_a", "rain", "gulls"});
    story->forward_to_pause();
    EXPECT_EQ(shown(), second);
    expect_heard({"song_b"});
}

TEST_F(MediaRestoreTest, ASaveLoadedMidSceneShowsItsLinesPictureSongAndSounds) {
    ASSERT_TRUE(story->start_from_event_name("harbour"));
    const eng::Dictionary at_first = story->serialize();
    story->forward_to_pause();
    ASSERT_EQ(shown(), second);
    expect_heard({"song_b"});
    story->deserialize(at_first);
    EXPECT_EQ(shown(), first);
    expect_heard({"song_a", "rain", "gulls"});
}

TEST_F(MediaRestoreTest, ALanguageSwitchOnAMenuKeepsItsPictureSongAndSounds) {
    ASSERT_TRUE(story->start_from_event_name("harbour"));
    story->forward_to_pause();
    story->forward_to_pause();
    ASSERT_EQ(story->get_current_node()->kind(), FFNode::Kind::CHOICE);
    expect_heard({"song_b"});
    started.clear();
    translations.set_locale("zh_CN");
    EXPECT_EQ(story->get_locale(), "zh_CN");
    EXPECT_EQ(shown(), second);
    EXPECT_TRUE(started.empty()) << "no transition replays for the same picture";
    SCOPED_TRACE("at once at its full level: the song did not start again from silence");
    expect_heard({"song_b"}, false);
}

} // namespace
