/*
 * Writes small sound files, some well formed and some with altered headers, and checks what
 * AudioSample::load makes of them. Good files come out at 48 kHz in stereo, whatever their own
 * rate and channel count; refused ones give null and a message that starts with the path. Sounds
 * over the length limit are refused, and a header that claims more data than the file has does not
 * decide the length. The last test takes the same route through a ResourceLoader.
 */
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
    // Samples are interleaved stereo, so 4800 to 9600 are frames 2400 to 4800, the stretch from 50
    // to 100 ms. It lies clear of both ends of the sound.
    const std::vector<int16_t> middle(sample->get_samples().begin() + 4800,
                                      sample->get_samples().begin() + 9600);
    EXPECT_NEAR(amplitude_at(middle, 441.0, RATE), 12000, 400);

    // The WAV half is already checked here, so a machine without the encoder skips just the Ogg
    // half.
    if (!std::filesystem::exists("/usr/bin/oggenc"))
        GTEST_SKIP() << "oggenc (vorbis-tools) is not installed";
    const std::string ogg = dirs.root() + "/tone.ogg";
    ASSERT_EQ(run_tool("/usr/bin/oggenc -Q -q 4 -o '" + ogg + "' '" + wav + "'").status, 0);
    auto vorbis = AudioSample::load(ogg, message);
    ASSERT_TRUE(vorbis) << message;
    EXPECT_NEAR(vorbis->get_length(), 0.5, 0.01);
    const std::vector<int16_t> heard(vorbis->get_samples().begin() + 4800,
                                     vorbis->get_samples().begin() + 9600);
    // Vorbis is lossy, hence a wider tolerance than for the WAV.
    EXPECT_NEAR(amplitude_at(heard, 441.0, RATE), 12000, 600);
}

TEST_F(AudioSampleTest, FilesThatAreNoSoundAreRefusedWithTheirName) {
    const std::string text = dirs.root() + "/notes.ogg";
    // The text begins with the Ogg signature, so looking at the first four bytes is not enough to
    // refuse it.
    ASSERT_EQ(Files::write_atomic(text, "OggS, or so it says"), OK);
    std::string message;
    EXPECT_FALSE(AudioSample::load(text, message));
    EXPECT_EQ(message.rfind(text + ": ", 0), 0u) << message;
    EXPECT_FALSE(AudioSample::load(dirs.root() + "/missing.wav", message));
    EXPECT_EQ(message.rfind(dirs.root() + "/missing.wav: ", 0), 0u) << message;
}

// Found by a review: a WAV of its header alone copied from a null buffer; a 58 KB Ogg of 20 minutes
// decoded to 210 MB.
TEST_F(AudioSampleTest, EmptyAndOverlongSoundsAreHeldToTheLimits) {
    const std::string empty = dirs.root() + "/empty.wav";
    ASSERT_TRUE(write_tone_wav(empty, 0, 0.01, 0));
    std::string header;
    ASSERT_EQ(Files::read_all(empty, header), OK);
    // The header is 44 bytes: 12 for RIFF and WAVE, 24 for the format chunk and 8 for the start of
    // the data chunk.
    header = header.substr(0, 44);
    // The two sizes are made to agree with the shortened file: 0x24 = 36 bytes after the RIFF size
    // field, and 0 bytes of data. The lengths are passed explicitly because the strings contain
    // zero bytes.
    header.replace(4, 4, std::string("\x24\0\0\0", 4));
    header.replace(40, 4, std::string(4, '\0'));
    ASSERT_EQ(Files::write_atomic(empty, header), OK);
    std::string message;
    auto nothing = AudioSample::load(empty, message);
    ASSERT_TRUE(nothing) << message;
    // A sound without frames is a valid, empty sample and not an error.
    EXPECT_EQ(nothing->get_frame_count(), 0);

    const std::string long_wav = dirs.root() + "/long.wav";
    // The low rate keeps 125 s of sound down to about 2 MB on disk.
    ASSERT_TRUE(write_tone_wav(long_wav, 200.0, AudioSample::MAX_SECONDS + 5, 1000, 8000));
    // An Ogg Vorbis stream whose last page says 20 minutes at 8 kHz, and nothing to decode.
    std::string ogg = std::string("OggS\0\2", 6) + std::string(20, '\0') + "\x01\x1e" + "\x01vorbis" +
                      std::string(4, '\0') + '\x01' + std::string("\x40\x1f\0\0", 4) + std::string(15, '\0');
    // The granule position of an Ogg page is a 64-bit little-endian number, for Vorbis the count
    // of frames so far. Here it is 8000 * 1200 = 9600000, or 0x927C00, written as 00 7C 92 and
    // five zero bytes.
    std::string granule(8, '\0');
    const uint64_t frames = 8000ull * 1200;
    for (int k = 0; k < 8; ++k)
        granule[k] = static_cast<char>(frames >> (8 * k));
    // The 4 marks the last page of the stream, whose granule position gives the total length.
    ogg += std::string("OggS\0\4", 6) + granule + std::string(13, '\0');
    const std::string long_ogg = dirs.root() + "/long.ogg";
    ASSERT_EQ(Files::write_atomic(long_ogg, ogg), OK);
    // Found by fuzzing: SDL allocates what the data chunk says (here 4 GB) before it reads.
    std::string lying;
    ASSERT_EQ(Files::read_all(long_wav, lying), OK);
    // Keeps 8000 bytes of data: 4000 mono frames of 16 bits, half a second at 8 kHz. That is the
    // length expected below, despite the size written next.
    lying = lying.substr(0, 44 + 8000);
    lying.replace(40, 4, std::string("\xd0\x89\xff\xff", 4));
    const std::string lying_wav = dirs.root() + "/lying.wav";
    ASSERT_EQ(Files::write_atomic(lying_wav, lying), OK);
    auto held = AudioSample::load(lying_wav, message);
    ASSERT_TRUE(held) << message;
    EXPECT_NEAR(held->get_length(), 0.5, 0.01);
    std::string wide_format = lying;
    // Offset 16 holds the size of the format chunk, which now claims 0x7FFFFFFF bytes.
    wide_format.replace(16, 4, std::string("\xff\xff\xff\x7f", 4));
    const std::string wide_wav = dirs.root() + "/wide.wav";
    ASSERT_EQ(Files::write_atomic(wide_wav, wide_format), OK);
    const std::string flac = dirs.root() + "/other.ogg";
    // The name says Ogg but the content starts as FLAC, so the extension does not get it accepted.
    ASSERT_EQ(Files::write_atomic(flac, "fLaC" + std::string(60, '\0')), OK);
    const struct {
        std::string path;
        std::string message;
    } refused[] = {
        {long_wav, "a sound of 125 s; sounds are at most 120 s (longer ones are songs)"},
        {long_ogg, "a sound of 1200 s; sounds are at most 120 s (longer ones are songs)"},
        {flac, "not a WAV or Ogg Vorbis sound (or its header is damaged)"},
        {wide_wav, "not a WAV or Ogg Vorbis sound (or its header is damaged)"},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(AudioSample::load(c.path, message)) << c.path;
        // The same string is passed to one load after another, so an exact match also shows that a
        // failure replaces the old text.
        EXPECT_EQ(message, c.path + ": " + c.message);
    }
}

TEST_F(AudioSampleTest, TheResourceLoaderLoadsSamples) {
    ResourceLoader loader("/");
    // The loader has to know the sound formats before it is asked for a file.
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
    // The search starts at 1, past the path at the front: the loader must not add the path a
    // second time.
    EXPECT_EQ(refused.message.find(bad, 1), std::string::npos) << refused.message;
}

} // namespace
