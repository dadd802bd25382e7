// New Game's first sound is decoded while the main menu is shown, so that starting the story decodes
// nothing on the spot.
#include "Global/AudioManager/Audio.h"
#include "Main/Main.h"
#include "Main/MainEntry.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioServer.h"
#include "engine/audio/SoundPlayer.h"
#include "support/StartedGame.h"
#include "support/TempUserDirs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

TEST(OpeningSound, TheOpeningsFirstSoundIsDecodedAtTheMainMenuAndPlaysFromThere) {
    // A game without a window opens no device: this one, on SDL's dummy driver, outlives it.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::AudioServer server;
    eng::AudioMixer mixer{server};
    ASSERT_TRUE(mixer.open());
    TempUserDirs dirs;
    std::vector<std::string> errors;
    const std::unique_ptr<Game> game = started_game(errors);
    ASSERT_TRUE(game) << (errors.empty() ? "" : errors.front());
    for (int frame = 0; frame < 120; ++frame)
        game->frame(1.0 / 60);
    ASSERT_EQ(game->get_main()->current_screen, "MainMenu");
    Audio& audio = *game->get_audio();
    const std::vector<std::string> decoded = audio.get_decoded_sounds();
    ASSERT_NE(std::find(decoded.begin(), decoded.end(), "gulls"), decoded.end())
        << "the opening's sound waits undecoded";
    const eng::AudioSample* gulls = audio.get_sound_player("gulls")->get_sample().get();

    game->get_main()->new_game();
    game->frame(1.0 / 60);
    const std::vector<std::string> playing = audio.get_playing_sounds();
    EXPECT_NE(std::find(playing.begin(), playing.end(), "gulls"), playing.end());
    EXPECT_EQ(audio.get_sound_player("gulls")->get_sample().get(), gulls) << "decoded again on its line";
}
