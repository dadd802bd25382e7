#include "VNMediaHarness.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioServer.h"
#include "engine/audio/MixTap.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Console.h"

#include <algorithm>
#include <cstdlib>

using Strings = std::vector<std::string>;

namespace {

// The music service beside the story with the loader stepped by hand: the sounds of the lines ahead
// decode on the loader, not when their line is shown.
class SoundsAheadTest : public VNMediaHarness {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(mixer.open());
        VNMediaHarness::SetUp();
        eng::AudioSample::register_formats(*loader);
        audio->set_loader(background);
        for (const char* name : {"rain", "gulls", "bell"}) {
            const std::string path = dirs.root() + "/" + name + ".wav";
            ASSERT_TRUE(write_tone_wav(path, 750.0, 0.2, 6000, mixer.get_frequency()));
            audio->add_sound(name, path);
        }
        write_file("audio/broken.wav", "RIFF but no sound at all");
        audio->add_sound("broken", root + "/audio/broken.wav");
    }
    void TearDown() override {
        while (!tree.get_root()->get_children().empty())
            tree.get_root()->remove_child(tree.get_root()->get_children().back());
        VNMediaHarness::TearDown();
    }

    eng::AudioServer server;
    eng::AudioMixer mixer{server};
};

TEST_F(SoundsAheadTest, TheSoundsOfTheLinesAheadDecodeOnTheLoaderBeforeTheirLinesAreShown) {
    // "bell" is carried only by a line more than the look-ahead's nodes on.
    std::string text = "One.\n@play_sound rain\nTwo.\n@play_sound gulls\nThree.\n";
    for (int i = 0; i < Audio::LOOK_AHEAD_NODES; ++i)
        text += "Filler " + std::to_string(i) + ".\n";
    text += "@play_sound bell\nLast.\n";
    write_story("ahead", text);
    ASSERT_TRUE(story->start_from_event_name("ahead"));
    EXPECT_TRUE(audio->is_decoding("rain"));
    EXPECT_TRUE(audio->is_decoding("gulls"));
    EXPECT_FALSE(audio->is_decoding("bell")) << "beyond the look-ahead";
    EXPECT_TRUE(audio->get_decoded_sounds().empty()) << "nothing waits for a decode";
    pump();
    EXPECT_EQ(audio->get_decoded_sounds(), (Strings{"gulls", "rain"}));
    const eng::AudioSample* rain = audio->get_sound_player("rain")->get_sample().get();

    story->forward_to_pause();
    EXPECT_EQ(audio->get_playing_sounds(), Strings{"rain"});
    EXPECT_EQ(audio->get_sound_player("rain")->get_sample().get(), rain) << "the line decoded it again";
    story->forward_to_pause();
    EXPECT_EQ(audio->get_playing_sounds(), (Strings{"gulls", "rain"}));
    EXPECT_FALSE(audio->is_decoding("rain")) << "a decoded sound is not queued again";
}

TEST_F(SoundsAheadTest, ASoundThatDoesNotDecodeAheadIsReportedAndDecodesWhenItsLinePlays) {
    write_story("damaged", "One.\n@play_sound broken\n@play_sound rain\nTwo.\n");
    eng::ConsoleCapture console;
    ASSERT_TRUE(story->start_from_event_name("damaged"));
    pump();
    EXPECT_TRUE(console.contains("could not be decoded ahead")) << "the file's fault is named";
    EXPECT_EQ(audio->get_decoded_sounds(), Strings{"rain"}) << "the other sound is not held up";
    EXPECT_FALSE(audio->is_decoding("broken"));
    story->forward_to_pause();
    EXPECT_EQ(audio->get_playing_sounds(), Strings{"rain"});
}

// A line shown before its sound is decoded does not decode it on the main thread (a
// stall of the frame): the loader decodes it and it starts when it arrives, unless the story moved past it.
TEST_F(SoundsAheadTest, ASoundStillDecodingStartsWhenItArrivesUnlessItsLineIsGone) {
    write_story("late", "@play_sound rain\nOne.\nTwo.\n");
    ASSERT_TRUE(story->start_from_event_name("late"));
    EXPECT_TRUE(audio->is_decoding("rain")) << "the first line's sound was asked for as it was shown";
    EXPECT_TRUE(audio->get_playing_sounds().empty());
    EXPECT_TRUE(audio->get_decoded_sounds().empty()) << "not decoded on the main thread";
    pump();
    EXPECT_EQ(audio->get_playing_sounds(), Strings{"rain"});

    write_story("passed", "@play_sound gulls\nOne.\n@stop_sound gulls\nTwo.\n");
    ASSERT_TRUE(story->start_from_event_name("passed"));
    story->forward_to_pause();
    pump();
    EXPECT_EQ(audio->get_decoded_sounds(), (Strings{"gulls", "rain"}));
    const Strings playing = audio->get_playing_sounds();
    EXPECT_EQ(std::find(playing.begin(), playing.end(), "gulls"), playing.end())
        << "its line was gone before it arrived";
}

} // namespace
