/*
 * Checks the music and sound channels of a story by playing generated tones and reading the
 * players' state, volume and mixed output. Commands go in through call, with a method name and
 * arguments, or through play directly, and tree.step then moves fades and delayed stops forward.
 * Errors are read from a captured console.
 */
#include "VN/VNSound.h"

#include "engine/audio/AudioBus.h"
#include "engine/audio/MixerFixture.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Console.h"

#include <filesystem>

namespace {

class VNSoundTest : public MixerFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because the directories and the tree used below belong to
        // it.
        MixerFixture::SetUp();
        std::filesystem::create_directories(dirs.root() + "/audio");
        // SDL_mixer tells formats by their content, so a WAV file serves under the .ogg name.
        ASSERT_TRUE(write_tone_wav(dirs.root() + "/audio/theme.ogg", 375.0, 5.0, 6000, RATE));
        // Twice the frequency of the music, so the two can be told apart in one mix. Five seconds
        // outlast the roughly 3.4 s that the next test needs the sound to keep playing.
        ASSERT_TRUE(write_tone_wav(dirs.root() + "/audio/door.ogg", 750.0, 5.0, 6000, RATE));
        sound = tree.get_root()->create_child<VNSound>(dirs.root());
    }
    VNSound* sound = nullptr;
};

TEST_F(VNSoundTest, MusicFadesOverASecondStopsAfterThreeAndPlaysAgainAtFullVolume) {
    sound->call("play", {eng::Variant("music"), eng::Variant("theme")});
    sound->call("play", {eng::Variant("sound"), eng::Variant("door")});
    tree.step(0.01);
    EXPECT_TRUE(sound->get_music().is_playing());
    EXPECT_TRUE(sound->get_sound().is_playing());
    EXPECT_EQ(sound->get_music().get_volume_db(), 0.0);

    sound->call("stop", {eng::Variant("music")});
    // Thirty steps of 0.02 s are 0.6 s, inside the one-second fade. The next thirty reach 1.2 s,
    // where the music is silent but still playing, and 110 more reach 3.4 s, past the stop.
    for (int i = 0; i < 30; ++i)
        tree.step(0.02);
    const double halfway = sound->get_music().get_volume_db();
    EXPECT_LT(halfway, -5.0);
    EXPECT_GT(halfway, eng::AudioBus::SILENT_DB + 5.0);
    for (int i = 0; i < 30; ++i)
        tree.step(0.02);
    EXPECT_LE(sound->get_music().get_volume_db(), eng::AudioBus::SILENT_DB + 0.01);
    EXPECT_TRUE(sound->get_music().is_playing()) << "stopped three seconds after the call";
    for (int i = 0; i < 110; ++i)
        tree.step(0.02);
    EXPECT_FALSE(sound->get_music().is_playing());
    EXPECT_TRUE(sound->get_sound().is_playing());

    // The fade left the volume at silence, so play has to set it back to 0 dB. The mix is measured
    // as well, since a player can count as playing without being heard.
    sound->play("music", "theme");
    auto mix = tap->step(tree, 0.02);
    EXPECT_EQ(sound->get_music().get_volume_db(), 0.0);
    EXPECT_NEAR(amplitude_at(mix, 375.0, RATE), 6000, 300);
    // Unlike stop on one channel, this ends both at once, with no fade and no step in between.
    sound->call("stop_all", {});
    EXPECT_FALSE(sound->get_music().is_playing());
    EXPECT_FALSE(sound->get_sound().is_playing());
}

TEST_F(VNSoundTest, UnknownChannelsAndMissingFilesAreToldAndPlayNothing) {
    eng::ConsoleCapture console;
    // The file exists, so the channel name is the one thing wrong with this call.
    sound->play("voice", "theme");
    EXPECT_TRUE(console.contains("unknown channel voice"));
    sound->play("sound", "nowhere");
    EXPECT_FALSE(sound->get_sound().is_playing());
    // The message must be among the errors, not just anywhere in the output, and must name the
    // file with its .ogg ending.
    bool told = false;
    for (const std::string& line : console.errors())
        told |= line.find("nowhere.ogg not found") != std::string::npos;
    EXPECT_TRUE(told);
}

} // namespace
