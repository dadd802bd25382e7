/*
 * Plays known sine tones through song and sound players and measures the final mix, to check bus
 * gains, channel ranges, fades and running without a device. Music and sound use different
 * frequencies, so amplitude_at can tell them apart in one mixed buffer. Changes to volumes are
 * followed by a step of the tap, which steps the tree and waits for a buffer mixed wholly
 * afterwards. The last test does without the fixture because it needs the device to fail to open.
 */
#include "engine/audio/AudioMixer.h"

#include "MixerFixture.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/SongPlayer.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Console.h"
#include "engine/core/Tween.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// At 48 kHz a buffer of 512 frames holds 8 whole cycles of 750 Hz and 16 of 1500 Hz, so neither
// tone shows up in the measurement of the other.
constexpr double MUSIC_TONE = 750.0;
constexpr double SOUND_TONE = 1500.0;
constexpr int LEVEL = 8000;

using AudioMixerTest = MixerFixture;

TEST_F(AudioMixerTest, BusGainsApplyPerBusWithMasterOnTop) {
    auto* song = tree.get_root()->create_child<SongPlayer>();
    song->add_song("theme", {tone(MUSIC_TONE, 1.0, LEVEL)});
    song->change_song_to("theme", 0.0);
    auto* sound = tree.get_root()->create_child<SoundPlayer>();
    sound->set_sample(tone(SOUND_TONE, 1.0, LEVEL));
    // Looping keeps the sound going through the whole table of cases, however long the waits for
    // buffers take.
    sound->set_loop(true);
    sound->play();

    struct Case {
        double master_db, music_db, sound_db;
        double music_factor, sound_factor;
    };
    const double half = AudioServer::linear_to_db(0.5);
    const double quarter = AudioServer::linear_to_db(0.25);
    // The factors are the master gain times the bus gain. With master and music at half and sound
    // at 0 dB, music is 0.5 * 0.5 = 0.25 and sound 0.5 * 1 = 0.5.
    const Case cases[] = {
        {0.0, 0.0, 0.0, 1.0, 1.0},        {0.0, half, 0.0, 0.5, 1.0},
        {0.0, 0.0, quarter, 1.0, 0.25},   {half, half, 0.0, 0.25, 0.5},
        {0.0, -INFINITY, half, 0.0, 0.5}, {AudioBus::SILENT_DB, 0.0, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        server.set_bus_volume_db(server.get_bus_index("Master"), c.master_db);
        server.set_bus_volume_db(server.get_bus_index("Music"), c.music_db);
        server.set_bus_volume_db(server.get_bus_index("Sound"), c.sound_db);
        const auto mix = tap->step(tree, 0.02);
        SCOPED_TRACE(testing::Message()
                     << "master " << c.master_db << " music " << c.music_db << " sound " << c.sound_db);
        EXPECT_NEAR(amplitude_at(mix, MUSIC_TONE, RATE), LEVEL * c.music_factor, LEVEL * 0.02);
        EXPECT_NEAR(amplitude_at(mix, SOUND_TONE, RATE), LEVEL * c.sound_factor, LEVEL * 0.02);
    }
}

TEST_F(AudioMixerTest, OneShotSoundsEndWithASignalAndKeepToTheirBusRange) {
    auto* sound = tree.get_root()->create_child<SoundPlayer>();
    sound->set_sample(tone(SOUND_TONE, 0.03, LEVEL));
    int finished = 0;
    sound->finished.connect([&] { ++finished; });
    sound->play();
    EXPECT_TRUE(sound->is_playing());
    // The mixer consumes the 0.03 s sound on its own thread, so the number of steps is not fixed.
    // The limit of 20 makes a missing signal fail the test instead of hanging it.
    for (int i = 0; i < 20 && finished == 0; ++i)
        tap->step(tree, 0.01);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(sound->is_playing());

    // The "Music" range is the first 16 channels; once they are taken, a music voice gets none, while
    // the "Sound" range still has room.
    std::vector<int> music;
    // Takes channels until a negative number says that the range is used up.
    for (int ch; (ch = mixer.acquire_channel("Music")) >= 0;)
        music.push_back(ch);
    EXPECT_EQ(music.size(), 16u);
    EXPECT_EQ(music.front(), 0);
    ConsoleCapture console;
    AudioVoice voice;
    EXPECT_FALSE(voice.play(tone(MUSIC_TONE, 0.1, LEVEL), "Music", true, 1.0f));
    EXPECT_TRUE(console.contains("[Audio] every channel of bus Music is in use."));
    EXPECT_TRUE(voice.play(tone(MUSIC_TONE, 0.1, LEVEL), "Sound", true, 1.0f));
    // The channels were taken by hand, so they are given back by hand before the same voice tries
    // Music again.
    for (int ch : music)
        mixer.release_channel(ch);
    EXPECT_TRUE(voice.play(tone(MUSIC_TONE, 0.1, LEVEL), "Music", true, 1.0f));
    // A sample made for another rate would play at the wrong pitch.
    EXPECT_FALSE(voice.play(std::make_shared<AudioSample>(std::vector<int16_t>(100, 1), 22050, 1), "Sound",
                            false, 1.0f));
    EXPECT_TRUE(
        console.contains("[Audio] a sample is 22050 Hz with 1 channels; the mixer plays 48000 Hz with 2."));
}

TEST_F(AudioMixerTest, ATweenFadesAPlayerThroughItsVolumeProperty) {
    auto* sound = tree.get_root()->create_child<SoundPlayer>();
    sound->set_sample(tone(SOUND_TONE, 1.0, LEVEL));
    sound->set_loop(true);
    sound->play();
    tree.create_tween()->tween_property(sound, "volume_db", AudioBus::SILENT_DB, 0.2);
    // A step of zero seconds leaves the tween at its start, which gives the full level to compare
    // with.
    EXPECT_NEAR(amplitude_at(tap->step(tree, 0.0), SOUND_TONE, RATE), LEVEL, LEVEL * 0.02);
    tap->step(tree, 0.1);
    // Half of the 0.2 s has passed. At -30 dB about 3 % of the amplitude is left, some 250 of
    // 8000.
    EXPECT_LT(sound->get_volume_db(), -30.0);
    EXPECT_LT(amplitude_at(tap->step(tree, 0.1), SOUND_TONE, RATE), 1.0);
    // Silence is a volume, not an end: the faded player goes on playing.
    EXPECT_TRUE(sound->is_playing());
}

TEST(AudioMixerDevice, WithoutADeviceTheGameRunsSilentAndSaysSoOnce) {
    // SDL picks its audio driver from this variable, and an unknown name makes opening fail.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    AudioServer server;
    ConsoleCapture console;
    {
        AudioMixer mixer(server);
        EXPECT_FALSE(mixer.open());
        EXPECT_FALSE(mixer.is_open());
        EXPECT_EQ(AudioMixer::get_singleton(), nullptr);
        // A second mixer fails in the same way, which shows that the message is given once for
        // both and not once per mixer.
        AudioMixer again(server);
        EXPECT_FALSE(again.open());
    }
    int said = 0;
    for (const std::string& line : console.all())
        said += line.rfind("[Audio] no audio device", 0) == 0;
    EXPECT_EQ(said, 1);

    // Players keep their state without a device.
    SceneTree tree;
    auto* song = tree.get_root()->create_child<SongPlayer>();
    // 960 values in stereo are 480 frames, or 10 ms. The step below is ten times that, and the
    // song still counts as audible.
    song->add_song("theme", {std::make_shared<AudioSample>(std::vector<int16_t>(960, 100), 48000, 2)});
    EXPECT_TRUE(song->change_song_to("theme"));
    tree.step(0.1);
    EXPECT_EQ(song->get_current_song(), "theme");
    EXPECT_EQ(song->get_audible_songs(), std::vector<std::string>{"theme"});
    std::string message;
    EXPECT_EQ(AudioSample::load("/nowhere.wav", message), nullptr);
    EXPECT_NE(message.find("/nowhere.wav"), std::string::npos);
    // The environment belongs to the whole process, so the broken driver name must not stay for
    // later tests.
    unsetenv("SDL_AUDIODRIVER");
}

} // namespace
