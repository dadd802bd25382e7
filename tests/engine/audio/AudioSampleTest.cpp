#include "engine/audio/AudioSample.h"

#include "MixerFixture.h"
#include "engine/io/Files.h"
#include "engine/res/ResourceLoader.h"
#include "support/RunTool.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace eng;

namespace {

using AudioSampleTest = MixerFixture;

TEST_F(AudioSampleTest, WavAndOggVorbisDecodeToTheMixersFormat) {
    const std::string wav = dirs.root() + "/tone.wav";
    // 22.05 kHz mono: converted to the mixer's 48 kHz stereo.
    ASSERT_TRUE(write_tone_wav(wav, 441.0, 0.5, 12000, 22050));
    std::string message;
    auto sample = AudioSample::load(wav, message);
    ASSERT_TRUE(sample) << message;
    EXPECT_EQ(sample->get_frequency(), RATE);
    EXPECT_EQ(sample->get_channels(), 2);
    EXPECT_NEAR(sample->get_length(), 0.5, 0.01);
    EXPECT_EQ(sample->get_path(), wav);
    const std::vector<int16_t> middle(sample->get_samples().begin() + 4800,
                                      sample->get_samples().begin() + 9600);
    EXPECT_NEAR(amplitude_at(middle, 441.0, RATE), 12000, 400);

    if (!std::filesystem::exists("/usr/bin/oggenc"))
        GTEST_SKIP() << "oggenc (vorbis-tools) is not installed";
    const std::string ogg = dirs.root() + "/tone.ogg";
    ASSERT_EQ(run_tool("/usr/bin/oggenc -Q -q 4 -o '" + ogg + "' '" + wav + "'").status, 0);
    auto vorbis = AudioSample::load(ogg, message);
    ASSERT_TRUE(vorbis) << message;
    EXPECT_NEAR(vorbis->get_length(), 0.5, 0.01);
    const std::vector<int16_t> heard(vorbis->get_samples().begin() + 4800,
                                     vorbis->get_samples().begin() + 9600);
    EXPECT_NEAR(amplitude_at(heard, 441.0, RATE), 12000, 600);
}

TEST_F(AudioSampleTest, FilesThatAreNoSoundAreRefusedWithTheirName) {
    const std::string text = dirs.root() + "/notes.ogg";
    ASSERT_EQ(Files::write_atomic(text, "OggS, or so it says"), OK);
    std::string message;
    EXPECT_FALSE(AudioSample::load(text, message));
    EXPECT_EQ(message.rfind(text + ": ", 0), 0u) << message;
    EXPECT_FALSE(AudioSample::load(dirs.root() + "/missing.wav", message));
    EXPECT_EQ(message.rfind(dirs.root() + "/missing.wav: ", 0), 0u) << message;
}

TEST_F(AudioSampleTest, TheResourceLoaderLoadsSamples) {
    ResourceLoader loader("/");
    AudioSample::register_formats(loader);
    const std::string wav = dirs.root() + "/door.wav";
    ASSERT_TRUE(write_tone_wav(wav, 300.0, 0.25, 5000));
    const ResourceLoader::Result good = loader.load_result(wav);
    auto sample = std::dynamic_pointer_cast<AudioSample>(good.resource);
    ASSERT_TRUE(sample) << good.message;
    EXPECT_NEAR(sample->get_length(), 0.25, 0.001);

    const std::string bad = dirs.root() + "/rain.ogg";
    ASSERT_EQ(Files::write_atomic(bad, "no sound"), OK);
    const ResourceLoader::Result refused = loader.load_result(bad);
    EXPECT_FALSE(refused.resource);
    EXPECT_EQ(refused.message.rfind(bad + ": ", 0), 0u) << refused.message;
    EXPECT_EQ(refused.message.find(bad, 1), std::string::npos) << refused.message;
}

} // namespace
