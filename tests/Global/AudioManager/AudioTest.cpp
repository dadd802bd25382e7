/*
 * Checks the Audio node by listening to it: songs and sounds are pure tones of different
 * frequencies, and the tests measure how strong each tone is in the mixed output. The tests set a
 * song, a list of sounds or a screen change, step the scene tree so that the mixer runs, then
 * compare levels, names or console lines. The tree, the mixer tap and the temporary folder come
 * from MixerFixture.
 */
#include "Global/AudioManager/Audio.h"

#include "engine/audio/MixerFixture.h"
#include "engine/audio/SongPlayer.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Console.h"
#include "engine/core/Signal.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Theme.h"

using Strings = std::vector<std::string>;

namespace {

// Whole cycles in a buffer of 512 frames at 48 kHz, so each tone is measured cleanly.
constexpr double SONG = 375.0, RAIN = 750.0, GULLS = 1125.0;
// Three tones at this level add up to at most 18000, which stays inside the 32767 of a 16-bit
// sample, so they can sound together without clipping.
constexpr int LEVEL = 6000;

class AudioTest : public MixerFixture {
protected:
    // The base class is set up first, because the lines after it use its tree and folder.
    void SetUp() override {
        MixerFixture::SetUp();
        audio = tree.get_root()->create_child<Audio>();
        audio->get_song_player().add_song("harbour", {tone(SONG, 1.0, LEVEL)});
        audio->add_sound("rain", wav("rain", RAIN), true);
        audio->add_sound("gulls", wav("gulls", GULLS), true);
    }
    std::string wav(const std::string& name, double frequency) {
        const std::string path = dirs.root() + "/" + name + ".wav";
        EXPECT_TRUE(write_tone_wav(path, frequency, 1.0, LEVEL, RATE));
        return path;
    }
    // Picks one tone out of a mix. At 48 kHz, 512 frames hold 4 cycles of SONG, 8 of RAIN and 12
    // of GULLS, so tones sounding together do not disturb each other's reading.
    double level(const std::vector<int16_t>& mix, double frequency) const {
        return amplitude_at(mix, frequency, RATE);
    }

    Audio* audio = nullptr;
};

TEST_F(AudioTest, TheSameSongTwiceGoesOnAndALineWithoutASongFadesItOut) {
    audio->set_music("harbour");
    tree.step(0.05);
    // The steps last longer than the crossfade, so the song is at full level before it is set
    // again.
    tree.step(eng::SongPlayer::CROSSFADE_SECONDS + 0.1);
    audio->set_music("harbour");
    auto mix = tap->step(tree, 0.02);
    EXPECT_NEAR(level(mix, SONG), LEVEL, LEVEL * 0.05) << "not restarted with a crossfade from silence";
    EXPECT_EQ(audio->get_song_player().get_audible_songs(), Strings{"harbour"});

    audio->set_music("");
    // The name is cleared at once, while the sound itself fades during the steps below: 50 steps
    // of 0.05 make 2.5 seconds.
    EXPECT_EQ(audio->get_current_song(), "");
    for (int i = 0; i < 50; ++i)
        tree.step(0.05);
    mix = tap->step(tree, 0.02);
    EXPECT_LT(level(mix, SONG), LEVEL * 0.01);
}

TEST_F(AudioTest, SoundsChangeByDifferenceAndALineWithoutSoundsStopsEveryOne) {
    eng::ConsoleCapture console;
    audio->set_sounds({"rain", "gulls"});
    auto mix = tap->step(tree, 0.05);
    EXPECT_NEAR(level(mix, RAIN), LEVEL, LEVEL * 0.05);
    EXPECT_NEAR(level(mix, GULLS), LEVEL, LEVEL * 0.05);
    // The same names in another order are no difference, so nothing starts or stops and
    // current_sounds keeps its first order.
    audio->set_sounds({"gulls", "rain"});
    EXPECT_TRUE(console.all().empty()) << "names already playing are left alone";
    EXPECT_EQ(audio->current_sounds, (Strings{"rain", "gulls"}));

    audio->set_sounds({});
    // The stops follow the order of current_sounds. As the list must match exactly, it also shows
    // that starting the sounds printed nothing.
    EXPECT_EQ(console.lines(), (Strings{"stop_sound rain", "stop_sound gulls"}));
    EXPECT_TRUE(audio->current_sounds.empty());
    mix = tap->step(tree, 0.05);
    EXPECT_LT(level(mix, RAIN), LEVEL * 0.01);
    EXPECT_LT(level(mix, GULLS), LEVEL * 0.01);
    EXPECT_TRUE(audio->get_playing_sounds().empty());
}

// A screen left stops its sounds and forgets them, so the next line carrying one is heard again; what
// the line of the screen shown next carries goes on sounding through the change.
TEST_F(AudioTest, LeavingAScreenStopsAndForgetsItsSoundsButThoseTheNextScreensLineCarries) {
    struct Case {
        const char* what;
        Strings kept;
        double rain, gulls; // levels heard right after the change, as shares of LEVEL
    };
    // The last case shows that a screen change can start a sound too: just the gulls play before
    // it, and the rain joins them.
    const Case cases[] = {
        {"to a screen without a story line", {}, 0, 0},
        {"to the VN screen whose line carries the gulls", {"gulls"}, 0, 1},
        {"to a line carrying a sound not yet playing", {"gulls", "rain"}, 1, 1},
    };
    eng::Signal<std::string> entered, exited;
    Strings kept;
    // The function reads kept by reference, so each case can change what the next screen's line
    // carries without connecting again.
    audio->follow_screens(entered, exited, [&kept] { return kept; });
    audio->get_song_player().add_song("Map", {tone(SONG, 1.0, LEVEL)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        audio->stop_sound();
        // set_sounds works by difference, so a name left over from the case before would count as
        // playing and the gulls would not be started.
        audio->current_sounds.clear();
        kept = c.kept;
        audio->set_sounds({"gulls"});
        exited.emit("MainMenu");
        EXPECT_EQ(audio->current_sounds, c.kept);
        const auto mix = tap->step(tree, 0.05);
        // The tolerance is a share of LEVEL and not of the expected value, so an expected 0 still
        // allows readings up to 300.
        EXPECT_NEAR(level(mix, RAIN), LEVEL * c.rain, LEVEL * 0.05);
        EXPECT_NEAR(level(mix, GULLS), LEVEL * c.gulls, LEVEL * 0.05);
    }
    // Forgotten, a sound starts again with the next line that carries it.
    kept.clear();
    audio->set_sounds({"rain"});
    exited.emit("VN");
    EXPECT_TRUE(audio->current_sounds.empty());
    EXPECT_TRUE(audio->get_playing_sounds().empty());
    // Had the name stayed in current_sounds, this would be no difference and the rain would stay
    // silent.
    audio->set_sounds({"rain"});
    EXPECT_EQ(audio->get_playing_sounds(), Strings{"rain"});
    // Entering a screen plays the song that bears its name, here the "Map" song added above.
    entered.emit("Map");
    EXPECT_EQ(audio->get_current_song(), "Map");
}

TEST_F(AudioTest, StoryCommandsAndUnknownNames) {
    eng::ConsoleCapture console;
    audio->set_music("harbour");
    // Stopping, playing and ending a sound go through call with a method name and Variant
    // arguments here, not through the C++ methods directly.
    audio->call("stop_music", {});
    EXPECT_TRUE(console.contains("[Audio] stop music"));
    EXPECT_EQ(audio->get_current_song(), "");
    audio->call("play_sound", {eng::Variant("gulls")});
    EXPECT_EQ(audio->get_playing_sounds(), Strings{"gulls"});
    audio->call("stop_sound", {eng::Variant("gulls")});
    EXPECT_TRUE(audio->get_playing_sounds().empty());

    audio->play_sound("thunder");
    audio->play_sound("thunder");
    int told = 0;
    // Each matching line adds 1. Two plays of the unknown sound must give one error, so a repeated
    // name does not flood the console.
    for (const std::string& line : console.errors())
        told += line == "[Audio] sound thunder not found.";
    EXPECT_EQ(told, 1);
    // Stopping a sound that never played is still written to the console.
    audio->stop_sound("thunder");
    EXPECT_TRUE(console.contains("stop_loop thunder"));
    audio->set_music("no_such_song");
    EXPECT_EQ(audio->get_current_song(), "");
}

TEST_F(AudioTest, BackgroundMusicPlaysThroughAPauseOnlyWhenAllowed) {
    audio->set_music("harbour");
    audio->set_sounds({"rain"});
    tree.step(0.05);
    // The fade-in has to be over before the first measurement, or a quiet song could be taken for
    // a paused one.
    tree.step(3.0);
    for (bool allow : {false, true}) {
        SCOPED_TRACE(allow);
        audio->set_allow_background_music(allow);
        tree.set_pause(true);
        auto mix = tap->step(tree, 0.02);
        // Comparing the two truth values covers both rounds: silent when not allowed, heard when
        // allowed. The next line holds the sounds to the same rule as the song.
        EXPECT_EQ(level(mix, SONG) > LEVEL * 0.5, allow);
        EXPECT_EQ(level(mix, RAIN) > LEVEL * 0.5, allow);
        tree.set_pause(false);
        // After the pause the song must be heard again in both rounds, so a pause holds it and
        // does not end it.
        mix = tap->step(tree, 0.02);
        EXPECT_GT(level(mix, SONG), LEVEL * 0.5);
    }
}

// Buttons play the theme's interface sounds on the sound bus, as the game wires them: the hover's and the
// press's, at the level the sound setting gives the bus (none at 0), and none for a type whose theme
// names none.
TEST_F(AudioTest, ButtonsPlayTheThemesInterfaceSoundsAtTheSoundSettingsLevel) {
    // The interface sounds borrow the RAIN and GULLS tones, so the hover and the press can be
    // measured apart in one mix.
    audio->add_sound("ui_hover", wav("ui_hover", RAIN));
    audio->add_sound("ui_press", wav("ui_press", GULLS));
    eng::Theme theme;
    eng::Gui* gui = eng::Gui::of(&tree);
    gui->set_theme(&theme);
    gui->set_sound_player([this](const std::string& name) { audio->play_sound(name); });
    auto* button = tree.get_root()->create_child<eng::Button>("Play", "Play");
    button->set_position({100, 100});
    // The button covers x from 100 to 500 and y from 100 to 200, so {300, 150} lies on it and {10,
    // 10} beside it.
    button->set_size({400, 100});
    auto pointer = [&](eng::InputEvent::Kind kind, eng::Vector2 at, bool pressed = false) {
        eng::InputEvent e(kind);
        e.set_button(eng::InputEvent::LEFT);
        e.set_pressed(pressed);
        e.set_position(at);
        tree.push_input(e);
    };
    const int bus = server.get_bus_index(eng::AudioServer::SOUND_BUS);
    const struct {
        double percent;
        const char* why;
    } cases[] = {{100, "full"}, {50, "quiet"}, {0, "off"}};
    for (const auto& c : cases) {
        // Ends what is still sounding from the round before, so the check for no press yet starts
        // from silence.
        audio->stop_all_sounds();
        // The percentage is turned into decibels through its linear share: 50 gives 0.5, so the
        // tone is expected near 3000.
        server.set_bus_volume_db(bus, eng::AudioServer::linear_to_db(c.percent / 100));
        // The pointer leaves the button first, because it still rests there after the round before
        // and the hover sound belongs to entering.
        pointer(eng::InputEvent::Kind::MOUSE_MOTION, {10, 10});
        pointer(eng::InputEvent::Kind::MOUSE_MOTION, {300, 150});
        auto mix = tap->step(tree, 0.05);
        EXPECT_NEAR(level(mix, RAIN), LEVEL * c.percent / 100, LEVEL * 0.05) << "hover, " << c.why;
        EXPECT_LT(level(mix, GULLS), LEVEL * 0.01) << "no press yet, " << c.why;
        pointer(eng::InputEvent::Kind::MOUSE_BUTTON, {300, 150}, true);
        pointer(eng::InputEvent::Kind::MOUSE_BUTTON, {300, 150}, false);
        mix = tap->step(tree, 0.05);
        EXPECT_NEAR(level(mix, GULLS), LEVEL * c.percent / 100, LEVEL * 0.05) << "press, " << c.why;
    }
    // The last round left the bus silent. Without going back to 0 dB the final check would pass
    // whether or not a hover sound played.
    server.set_bus_volume_db(bus, 0);
    audio->stop_all_sounds();
    theme.set_sound("Button", "hover_sound", "");
    pointer(eng::InputEvent::Kind::MOUSE_MOTION, {10, 10});
    pointer(eng::InputEvent::Kind::MOUSE_MOTION, {300, 150});
    EXPECT_LT(level(tap->step(tree, 0.05), RAIN), LEVEL * 0.01) << "the theme names no hover sound";
}

} // namespace
