/*
 * Drives the game from a text script, one step per line, and stops at the first step that returns
 * an error text; an empty text means the step succeeded. run_text cuts and trims the lines,
 * run_step checks each step and passes it on, and the steps act on the game through its input, its
 * services or Main. Game time passes only in the steps that run frames, so a script follows an
 * action with one of these to see its later effects. Expectations look up a dotted path in a fresh
 * state snapshot and compare the value found there as plain JSON.
 */
#include "Main/ScenarioRunner.h"

#include "Global/AudioManager/Audio.h"
#include "Global/GameMenu/GameMenu.h"
#include "Global/GameMenu/GameMenuControl.h"
#include "Global/GameMenu/submenus/KeyBindingsSection.h"
#include "Global/GameMenu/submenus/SaveLoad/SaveInfo.h"
#include "Global/GameMenu/submenus/SaveLoad/SaveInfoPopup.h"
#include "Global/GameMenu/submenus/SaveLoad/SaveLoad.h"
#include "Global/GameMenu/submenus/SettingsMenu.h"
#include "Global/GameSettings/GameSettings.h"
#include "Global/GameSettings/Setting.h"
#include "Global/Notifier/Notifier.h"
#include "Global/Persistent/SeenLines.h"
#include "Global/SaveManager/SaveManager.h"
#include "Global/background_loading/background_loader.h"
#include "Main/GameMenuHolder.h"
#include "Main/LiveReload.h"
#include "Main/Main.h"
#include "Main/MainEntry.h"
#include "Main/MainGame.h"
#include "Main/Screen.h"
#include "Main/ScreenTransitions.h"
#include "Main/VN.h"
#include "MainGame/MainGame.h"
#include "MainGame/MapState.h"
#include "MainMenu/Splash.h"
#include "SimLogic/ConditionParser/ConditionParser.h"
#include "SimLogic/ConditionParser/Results.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/Locations/Location.h"
#include "SimLogic/Locations/Locations.h"
#include "SimLogic/SimGame/Sim.h"
#include "SimLogic/SimGame/SimState.h"
#include "StoryMachine/FFChoice.h"
#include "StoryMachine/FFNode.h"
#include "StoryMachine/Story.h"
#include "VN/BG.h"
#include "VN/ChoiceButton.h"
#include "VN/ChoiceMenu.h"
#include "VN/Textbox.h"
#include "VN/TransitionPlayer.h"
#include "VN/VNScreen.h"
#include "VN/VNState.h"
#include "VN/VideoPreloader.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Console.h"
#include "engine/gfx/Image.h"
#include "engine/input/InputEvent.h"
#include "engine/io/Files.h"
#include "engine/io/IniFile.h"
#include "engine/io/Json.h"
#include "engine/io/UserDirs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"
#include "engine/ui/LineEdit.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <span>
#include <sstream>
#include <thread>

#include <fmt/format.h>

namespace {

// Splits at whitespace and knows no quotes, so an argument with blanks falls into several words.
// Steps that accept such an argument use the rest of the line instead.
std::vector<std::string> split_words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// A text of blanks alone gives an empty string. The carriage return counts as a blank, so scripts
// with Windows line ends read the same: for two spaces, "a b" and a return, b is 2 and e is 4,
// which keeps 3 characters.
std::string trim(std::string_view s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos)
        return {};
    const size_t e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

// JSON, else the bare word as a string.
eng::Variant parse_value(const std::string& text) {
    // Thus true and 3 become a boolean and a number, Map becomes a string, and "3" in quotes stays
    // a string.
    eng::Variant v;
    if (eng::Json::parse(text, v) == eng::OK)
        return v;
    return eng::Variant(text);
}

// Plain JSON values only, so node paths and string arrays compare as what the state prints.
eng::Variant to_json_value(const eng::Variant& v) {
    // The expected value and the state snapshot both pass through here, so the two sides of a
    // comparison have made the same round trip.
    eng::Variant out;
    eng::Json::parse(eng::Json::stringify(v), out);
    return out;
}

// Accepts a text only if all of it is a number from 0 to 86400. strtod stops at the first
// character it cannot use, so 5s leaves end at the s and is refused, and an empty text leaves end
// at its start. The finite test is needed because strtod also reads nan, for which both range
// comparisons are false.
std::optional<double> parse_seconds(const std::string& text) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !std::isfinite(v) || v < 0 || v > 24 * 3600)
        return std::nullopt;
    return v;
}

} // namespace

ScenarioRunner::ScenarioRunner(Game::Options options) : options_(std::move(options)) {}

ScenarioRunner::~ScenarioRunner() = default;

int ScenarioRunner::run_file(const std::string& path) {
    std::string text;
    if (eng::Error err = eng::Files::read_all(path, text); err != eng::OK) {
        eng::Console::printf_error("{}:0: cannot read: {}", path, eng::Files::read_error_text(err));
        return 1;
    }
    return run_text(text, path);
}

// The game belongs to the runner and not to this call, so a game still running at the end of one
// script is there for the next one.
int ScenarioRunner::run_text(std::string_view text, const std::string& name) {
    int line_number = 0;
    size_t pos = 0;
    // The comparison includes the size so that a last line without a newline is read too. For "a",
    // a newline and "b", of size 3, pos goes 0, 2, 4 and the loop ends. A text that ends in a
    // newline gives one more empty line, which is skipped.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string line = trim(text.substr(pos, end - pos));
        pos = end + 1;
        ++line_number;
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> words = split_words(line);
        // The rest keeps the inner spacing that the split loses, which matters to steps such as
        // text that pass it on whole.
        const size_t rest_at = line.find_first_of(" \t");
        const std::string rest = rest_at == std::string::npos ? std::string() : trim(line.substr(rest_at));
        std::string error = run_step(words, rest);
        if (!error.empty()) {
            eng::Console::printf_error("{}:{}: {}", name, line_number, error);
            return 1;
        }
        // A quit request is carried out between steps, when no step holds a reference into the
        // game any longer. Steps that need a game then fail until another start.
        if (game_ && game_->get_tree().is_quit_requested())
            game_.reset();
    }
    return 0;
}

// Gives the error text itself, so a step can return it unchanged; empty means a game exists.
std::string ScenarioRunner::need_game() const {
    return game_ ? std::string() : std::string("the game has not been started (use start)");
}

// Fills in the script's variables in paths and expected values. $LATEST needs a game with its save
// service and otherwise stays in the text as written.
std::string ScenarioRunner::expand(const std::string& text) const {
    std::string out = text;
    auto replace = [&out](const std::string& var, const std::string& value) {
        // The search goes on behind the inserted value, so a value that contains the variable's
        // own name is not replaced again without end.
        for (size_t at = out.find(var); at != std::string::npos; at = out.find(var, at + value.size()))
            out.replace(at, var.size(), value);
    };
    // Longer names first: $QUICKSAVES holds no $SAVES once it is replaced.
    replace("$QUICKSAVES", Save::get_qsave_dir());
    replace("$AUTOSAVES", Save::get_autosave_dir());
    replace("$SAVES", Save::get_save_dir());
    replace("$DOCUMENTS", eng::UserDirs::documents_dir());
    replace("$RESOURCE_ROOT", options_.resource_root);
    if (game_ && game_->get_save())
        replace("$LATEST", game_->get_save()->latest_save_path);
    return out;
}

// Runs simulated time as whole frames, one after another without sleeping. The count is rounded to
// the nearest frame, so a span shorter than half a frame runs none.
void ScenarioRunner::advance(double seconds) {
    const long frames = std::lround(seconds * FRAMES_PER_SECOND);
    // A frame can raise the quit request, so it is tested before each one. The game object is left
    // alive for the caller, which may still be using it.
    for (long i = 0; i < frames && game_ && !game_->get_tree().is_quit_requested(); ++i) {
        game_->frame(1.0 / FRAMES_PER_SECOND);
        // With the loader's thread on, each frame's turn of the worker ends before the next frame, as
        // without it: a load is announced in the frame it would be without the thread, or one sooner,
        // however busy the machine.
        if (BackgroundLoader* loader = game_->get_loader();
            loader && !loader->wait_until_caught_up(LOADER_TURN_TIMEOUT))
            eng::Console::printf_error("[Scenario] the loader's worker took longer than {} s for a frame",
                                       LOADER_TURN_TIMEOUT.count() / 1000);
    }
}

// Turns a step into input events, or writes a screenshot. It uses game_ untested, so the caller
// must have made sure that a game exists. A name that matches none of the branches falls through
// to the screenshot, so a new device step needs a branch here as well as its name in run_step's
// list.
std::string ScenarioRunner::device_step(const std::string& step, const std::vector<std::string>& words,
                                        const std::string& rest) {
    eng::Input& input = game_->get_input();
    if (step == "click") {
        char* end_x = nullptr;
        char* end_y = nullptr;
        // With a wrong number of words strtod is not called and the end pointers stay null. The
        // condition below tests the count first, so they are not read in that case.
        const double x = words.size() == 3 ? std::strtod(words[1].c_str(), &end_x) : 0;
        const double y = words.size() == 3 ? std::strtod(words[2].c_str(), &end_y) : 0;
        if (words.size() != 3 || *end_x != '\0' || *end_y != '\0' || !std::isfinite(x) || !std::isfinite(y))
            return "usage: click X Y (design coordinates, 2560x1440)";
        // The motion to the point comes before the button's press and release, in the order a real
        // mouse would send them.
        eng::InputEvent motion(eng::InputEvent::Kind::MOUSE_MOTION);
        motion.set_position({x, y});
        input.parse_input_event(motion);
        for (bool pressed : {true, false}) {
            eng::InputEvent button(eng::InputEvent::Kind::MOUSE_BUTTON);
            button.set_position({x, y});
            button.set_button(eng::InputEvent::LEFT);
            button.set_pressed(pressed);
            input.parse_input_event(button);
        }
        return {};
    }
    if (step == "key") {
        if (rest.empty())
            return "usage: key [Shift+|Ctrl+|Alt+]NAME (as SDL names it: Return, Escape, Down, F11, A)";
        // Modifiers first, each held as its left key around the key's press and release.
        static constexpr std::pair<const char*, uint32_t> MODIFIERS[] = {{"Shift", eng::InputEvent::SHIFT},
                                                                         {"Ctrl", eng::InputEvent::CTRL},
                                                                         {"Alt", eng::InputEvent::ALT}};
        std::string name = rest;
        std::vector<std::string> held;
        uint32_t modifiers = 0;
        // Takes one prefix off at a time and scans again until none fits, so modifiers may come in
        // any order. Ctrl+Shift+A loses Ctrl+ in the first pass and Shift+ in the second, leaving
        // A with Left Ctrl and Left Shift held and both bits set.
        for (bool found = true; found;) {
            found = false;
            // The name must be longer than the prefix, so Shift+ alone, 6 characters against 6, is
            // not cut down to an empty key name.
            for (const auto& [word, bit] : MODIFIERS)
                if (name.size() > std::strlen(word) + 1 && name.starts_with(std::string(word) + "+")) {
                    name = name.substr(std::strlen(word) + 1);
                    held.push_back(std::string("Left ") + word);
                    modifiers |= bit;
                    found = true;
                }
        }
        auto send = [&input](const std::string& key_name, bool pressed, uint32_t mods) {
            eng::InputEvent key(eng::InputEvent::Kind::KEY);
            key.set_key(key_name);
            key.set_pressed(pressed);
            key.set_modifiers(mods);
            input.parse_input_event(key);
        };
        // Each modifier's press already carries the full set of bits, and each release carries
        // none. No frame runs between these events: the whole chord is handed over within one
        // step.
        for (const std::string& m : held)
            send(m, true, modifiers);
        send(name, true, modifiers);
        send(name, false, modifiers);
        for (const std::string& m : held)
            send(m, false, 0);
        return {};
    }
    if (step == "pad") {
        if (words.size() != 2)
            return "usage: pad BUTTON (a, b, dpup, dpdown, start, ...)";
        for (bool pressed : {true, false}) {
            eng::InputEvent button(eng::InputEvent::Kind::GAMEPAD_BUTTON);
            button.set_control(words[1]);
            button.set_pressed(pressed);
            input.parse_input_event(button);
        }
        return {};
    }
    if (step == "text") {
        if (rest.empty())
            return "usage: text STRING";
        eng::InputEvent text(eng::InputEvent::Kind::TEXT);
        text.set_text(rest);
        input.parse_input_event(text);
        return {};
    }
    // screenshot FILE
    if (rest.empty())
        return "usage: screenshot FILE";
    // A windowed game is drawn again first, so the picture shows the state the steps before have
    // left.
    if (game_->is_windowed())
        game_->draw();
    const std::shared_ptr<const eng::Image> picture = game_->screen_picture();
    const std::string path = expand(rest);
    if (!picture || picture->save_png(path) != eng::OK)
        return fmt::format("{}: the screenshot could not be written", path);
    eng::Console::printf("[Screenshot] {}", path);
    return {};
}

// Null when any link is missing: no game, no visual-novel screen, no content made yet, or content
// of another type. Callers take null to mean that there is nothing to read from the screen.
VNScreen* ScenarioRunner::vn_screen() const {
    const Main* main = game_ ? game_->get_main() : nullptr;
    return main && main->vn ? dynamic_cast<VNScreen*>(main->vn->get_content()) : nullptr;
}

// Runs frames until neither the pictures nor the textbox are moving. The test comes before the
// frame, so no time passes when all is at rest already. The limit is counted in frames, which
// makes it ten seconds of game time and not of real time.
std::string ScenarioRunner::wait_transition() {
    const VNScreen* vn = vn_screen();
    if (!vn)
        return "the visual-novel screen does not exist yet";
    constexpr int MAX_FRAMES = 10 * FRAMES_PER_SECOND;
    for (int i = 0; i < MAX_FRAMES; ++i) {
        if (!vn->is_transitioning() && !vn->get_textbox()->is_moving())
            return {};
        game_->frame(1.0 / FRAMES_PER_SECOND);
    }
    return "the transition did not end within 10 seconds";
}

// Finds the loudest sample the mixer puts out while the game runs in real time. The result stays
// in heard_peak_, from which the state's audio.heard is derived, until the next listen replaces
// it.
std::string ScenarioRunner::listen(double seconds) {
    eng::AudioMixer* mixer = game_->get_mixer();
    if (!mixer || !mixer->is_open())
        return "listen needs the game's audio device (a window, SDL_AUDIODRIVER=dummy)";
    // The tap holds its own share of the counter, so the counter lives as long as either side
    // needs it. It is atomic so that the tap may run on another thread than this one; relaxed
    // order is enough, because no other data is handed over with the number.
    auto peak = std::make_shared<std::atomic<int>>(0);
    mixer->set_tap([peak](std::span<const int16_t> samples) {
        int loudest = peak->load(std::memory_order_relaxed);
        // The sample is widened to int before its magnitude is taken, as 32768, the magnitude of
        // -32768, does not fit in 16 bits.
        for (int16_t s : samples)
            loudest = std::max(loudest, std::abs(static_cast<int>(s)));
        peak->store(loudest, std::memory_order_relaxed);
    });
    // The device plays in real time: frames at their own pace until the time is up.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        game_->frame(1.0 / FRAMES_PER_SECOND);
        std::this_thread::sleep_for(std::chrono::duration<double>(1.0 / FRAMES_PER_SECOND));
    }
    mixer->set_tap({});
    // Scales the peak to the range 0 to 1, 32768 being the largest magnitude of a 16-bit sample: a
    // peak of 16384 gives 0.5.
    heard_peak_ = peak->load() / 32768.0;
    return {};
}

// Checks one step and carries it out. There must be at least one word, so callers leave out empty
// lines. The order of the branches matters: those above the shared test for a game either work
// without one or make the test themselves, and those below it rely on it.
std::string ScenarioRunner::run_step(const std::vector<std::string>& words, const std::string& rest) {
    const std::string& step = words[0];
    const size_t argc = words.size() - 1;
    auto usage = [&](const char* form) { return fmt::format("usage: {}", form); };

    if (step == "arg") {
        if (argc < 2)
            return usage("arg KEY VALUE");
        // The run arguments are read while the game is being made and started, so a later change
        // would not reach the running game.
        if (game_)
            return "arg comes before start";
        // The value is what follows the key, blanks included: for "arg quick_continue true" the
        // rest is "quick_continue true" and the value is "true".
        return write_run_argument(words[1], trim(rest.substr(words[1].size())));
    }
    if (step == "start") {
        if (game_)
            return "the game is running already";
        game_ = std::make_unique<Game>(options_);
        std::vector<std::string> errors;
        // A game that fails to build is dropped again, so that game_ does not keep one that was
        // not built and a later start is not refused as a second one.
        if (!game_->build(errors)) {
            game_.reset();
            std::string all = "the game did not start:";
            for (const std::string& e : errors)
                all += "\n" + e;
            return all;
        }
        game_->start();
        return {};
    }
    if (step == "quit") {
        if (std::string e = need_game(); !e.empty())
            return e;
        game_.reset();
        return {};
    }
    if (step == "state") {
        if (std::string e = need_game(); !e.empty())
            return e;
        eng::Console::print(eng::Json::stringify(state()));
        return {};
    }
    if (step == "expect") {
        if (std::string e = need_game(); !e.empty())
            return e;
        return expect(rest);
    }
    if (step == "await") {
        if (std::string e = need_game(); !e.empty())
            return e;
        return await(rest);
    }
    if (step == "copy") {
        if (argc != 2)
            return usage("copy FROM TO");
        // With an error code, copy_file reports a failure here instead of throwing. Variables are
        // expanded after the split into words, so an expanded path may hold blanks while one
        // written in the script may not.
        std::error_code ec;
        std::filesystem::copy_file(expand(words[1]), expand(words[2]),
                                   std::filesystem::copy_options::overwrite_existing, ec);
        return ec ? fmt::format("copy {} {}: {}", words[1], words[2], ec.message()) : std::string();
    }
    // The steps below all work on a running game and use its services without testing for it
    // again.
    if (std::string e = need_game(); !e.empty())
        return e;

    Main& main = *game_->get_main();
    Story& story = *game_->get_story();
    if (step == "advance") {
        // A wrong number of words leaves the optional empty just as a bad number does, so one test
        // covers both.
        std::optional<double> seconds = argc == 1 ? parse_seconds(words[1]) : std::nullopt;
        if (!seconds)
            return usage("advance SECONDS (a number of seconds from 0 to 86400)");
        advance(*seconds);
        return {};
    }
    if (step == "run") {
        std::optional<double> seconds = argc == 1 ? parse_seconds(words[1]) : std::nullopt;
        if (!seconds)
            return usage("run SECONDS (a number of seconds from 0 to 86400)");
        // The player's loop in real time (whole-process benchmarks measure the game from outside here).
        eng::Console::printf("[Scenario] real time for {} s", *seconds);
        // Flushed so that the line is out before the timed part begins and does not wait in the
        // buffer until its end.
        std::fflush(stdout);
        game_->run(*seconds);
        return {};
    }
    // press and release are separate steps so that frames can run while the action is held; hold
    // does the same for a given span.
    if (step == "action" || step == "press" || step == "release") {
        if (argc != 1)
            return usage("action|press|release NAME");
        if (step == "action")
            game_->get_input().action_tap(words[1]);
        else if (step == "press")
            game_->get_input().action_press(words[1]);
        else
            game_->get_input().action_release(words[1]);
        return {};
    }
    if (step == "hold") {
        const std::optional<double> seconds = argc == 2 ? parse_seconds(words[2]) : std::nullopt;
        if (!seconds)
            return usage("hold ACTION SECONDS");
        game_->get_input().action_press(words[1]);
        // advance stops early on a quit request but does not destroy the game, so the release
        // after it still has an input to go to.
        advance(*seconds);
        game_->get_input().action_release(words[1]);
        return {};
    }
    if (step == "listen") {
        const std::optional<double> seconds = argc == 1 ? parse_seconds(words[1]) : std::nullopt;
        if (!seconds || *seconds > MAX_LISTEN_SECONDS)
            return usage("listen SECONDS (at most 10: real time)");
        return listen(*seconds);
    }
    if (step == "wait-transition") {
        if (argc != 0)
            return usage("wait-transition");
        return wait_transition();
    }
    if (step == "focus") {
        if (argc != 1 || (words[1] != "in" && words[1] != "out"))
            return usage("focus in|out");
        game_->focus(words[1] == "in");
        return {};
    }
    // The player closes the window: the desktop's quit request, as the close button sends it.
    if (step == "close") {
        if (argc != 0)
            return usage("close");
        // If the game answers by asking its tree to quit, run_text drops it after this step.
        game_->get_window().quit_requested.emit();
        return {};
    }
    if (step == "drop") {
        if (rest.empty())
            return usage("drop PATH");
        game_->drop_files({expand(rest)});
        return {};
    }
    if (step == "click" || step == "key" || step == "pad" || step == "text" || step == "screenshot")
        return device_step(step, words, rest);
    if (step == "map-click") {
        if (argc != 1)
            return usage("map-click LOCATION[/episode|/badge/N] | home/sleep | home/leave | club/leave | "
                         "night/go-home");
        // A null passes through dynamic_cast as null, so a missing map, missing content and an
        // unknown control end in the same error, as does a control that is hidden.
        const auto* map = dynamic_cast<const MainGame*>(main.map ? main.map->get_content() : nullptr);
        const eng::Control* target = map ? MapState::find(*map, words[1]) : nullptr;
        if (!target || !target->is_visible_in_tree())
            return fmt::format("the map shows no {}", words[1]);
        // The click goes to a position and not to the control itself, by the same way as a written
        // click step. A rectangle at 100, 40 of size 60 by 20 is clicked at 130, 50.
        const eng::Rect2 r = target->get_global_rect();
        return device_step("click",
                           {"click", fmt::format("{}", r.position.x + r.size.x / 2),
                            fmt::format("{}", r.position.y + r.size.y / 2)},
                           "");
    }
    if (step == "until")
        return until(rest);
    if (step == "click-choice") {
        char* end = nullptr;
        const long index = argc == 1 ? std::strtol(words[1].c_str(), &end, 10) : -1;
        const VNScreen* shown = vn_screen();
        // end is still null when the number of words is wrong, so the count must be tested before
        // it is read.
        if (argc != 1 || *end != '\0' || !shown)
            return usage("click-choice N (an option of the menu shown)");
        const auto& buttons = shown->get_choice_menu()->get_buttons();
        // Options count from 0 in the order of the buttons, so a menu of three takes 0 to 2.
        if (index < 0 || index >= static_cast<long>(buttons.size()))
            return fmt::format("the menu has no option {}", words[1]);
        const eng::Rect2 r = buttons[static_cast<size_t>(index)]->get_global_rect();
        return device_step("click",
                           {"click", fmt::format("{}", r.position.x + r.size.x / 2),
                            fmt::format("{}", r.position.y + r.size.y / 2)},
                           "");
    }
    if (step == "new-game") {
        main.new_game();
        return {};
    }
    if (step == "main-menu") {
        main.return_to_main_menu();
        return {};
    }
    if (step == "city") {
        main.new_city_game();
        return {};
    }
    if (step == "continue") {
        main.continue_game();
        return {};
    }
    if (step == "story") {
        if (argc >= 1 && words[1] == "forward" && argc == 1) {
            story.forward_to_pause();
            return {};
        }
        if (argc >= 1 && words[1] == "rollback" && argc == 1) {
            story.rollback_to_pause();
            return {};
        }
        // Chooses directly in the story, with no pointer or button involved. The index counts the
        // items of the choice node, while click-choice counts the buttons on the screen.
        if (argc == 2 && words[1] == "choose") {
            const FFChoice* choice = dynamic_cast<const FFChoice*>(story.get_current_node());
            if (!choice)
                return "no menu is shown";
            char* end = nullptr;
            const long index = std::strtol(words[2].c_str(), &end, 10);
            if (*end != '\0' || index < 0 || index >= static_cast<long>(choice->items.size()))
                return fmt::format("the menu has no option {}", words[2]);
            story.select_choice_item_index(static_cast<int>(index));
            return {};
        }
        return usage("story forward|rollback|choose N");
    }
    if (step == "play-story" || step == "play-event" || step == "visit") {
        if (argc != 1)
            return usage("play-story STORY | play-event EVENT | visit LOCATION");
        return play_by_name(step, words[1]);
    }
    if (step == "sim") {
        if (rest.empty())
            return usage("sim CALL");
        return sim_call(rest);
    }
    if (step == "save") {
        if (argc != 1)
            return usage("save Saves|QuickSaves|AutoSaves");
        return save_into(words[1]);
    }
    if (step == "load") {
        if (rest.empty())
            return usage("load PATH");
        main.load_save(expand(rest));
        return {};
    }
    if (step == "setting") {
        if (argc < 2)
            return usage("setting NAME VALUE");
        GameSettings& settings = *game_->get_settings();
        // The name is looked up first so that an unknown setting and a refused value give
        // different errors.
        if (!settings.find_setting(words[1]))
            return fmt::format("no setting {}", words[1]);
        if (!settings.set_setting(words[1], parse_value(trim(rest.substr(words[1].size())))))
            return fmt::format("setting {} refuses the value", words[1]);
        return {};
    }
    // Without a game an unknown step does not get this far: it reports the missing game, because
    // that test comes first.
    return fmt::format("unknown step \"{}\"", step);
}

// Changes one argument in the file by loading it, setting the key and saving it again. A missing
// file is simply started, but an existing one that cannot be read ends the step, so it is not
// overwritten. The value must go through parse_value, because RunArguments::get_flag accepts only
// a stored boolean: true counts, while 1 is stored as a number and reads as false.
std::string ScenarioRunner::write_run_argument(const std::string& key, const std::string& value) {
    if (!eng::IniFile::is_valid_key(key))
        return fmt::format("\"{}\" cannot be a run argument", key);
    const std::string path =
        options_.run_arguments_path.empty() ? RunArguments::default_path() : options_.run_arguments_path;
    eng::IniFile file;
    if (eng::Files::exists(path) && file.load(path) != eng::OK)
        return fmt::format("{}: cannot read the run arguments", path);
    file.set_value(RunArguments::SECTION, key, parse_value(value));
    // The folder may not exist before the first save, so it is made first; an error here skips the
    // save and is reported by the same test.
    eng::Error err = eng::Files::make_dirs(eng::Files::parent_dir(path));
    if (err == eng::OK)
        err = file.save(path);
    if (err != eng::OK)
        return fmt::format("{}: cannot write the run arguments ({})", path, eng::error_name(err));
    return {};
}

// Makes a save in one of the three folders without going through the game menu. No screenshot is
// taken: the picture is made from its size alone.
std::string ScenarioRunner::save_into(const std::string& dir_name) {
    Save& save = *game_->get_save();
    std::string dir;
    if (dir_name == "Saves")
        dir = Save::get_save_dir();
    else if (dir_name == "QuickSaves")
        dir = Save::get_qsave_dir();
    else if (dir_name == "AutoSaves")
        dir = Save::get_autosave_dir();
    else
        return fmt::format("no save folder \"{}\" (Saves, QuickSaves or AutoSaves)", dir_name);
    // As the save browser does, the folder is listed first so the new save takes a free slot.
    std::vector<std::string> files, dirs;
    // A folder that cannot be listed, for instance because it does not exist yet, is treated as
    // holding no saves, and the step goes on.
    if (eng::Files::list_dir(dir, files, dirs) == eng::OK)
        for (const std::string& f : files)
            if (eng::Files::extension(f) == Save::SAVE_EXT)
                save.report_save(eng::Files::join(dir, f));
    const std::string path = save.new_save_path(dir);
    eng::IniFile data = save.new_save();
    const eng::Image picture(Save::PICTURE_WIDTH, Save::PICTURE_HEIGHT);
    if (eng::Error err = save.save(path, &picture, data); err != eng::OK)
        return fmt::format("saving to {} failed ({})", path, eng::error_name(err));
    return {};
}

// Starts a story, an event or a visit by name and reports when it does not start. Stories are
// started by the story runner, while events and locations are looked up in the simulation. Any
// step other than the two tested is treated as a visit.
std::string ScenarioRunner::play_by_name(const std::string& step, const std::string& name) {
    Sim& sim = *game_->get_sim();
    if (step == "play-story")
        return game_->get_story()->start_from_event_name(name)
                   ? std::string()
                   : fmt::format("the story {} did not start", name);
    if (step == "play-event") {
        auto* event = sim.get_node_as<Event>("%" + name);
        if (!event)
            return fmt::format("the city has no event {}", name);
        return event->start(true) ? std::string() : fmt::format("the event {} did not start", name);
    }
    auto* location = sim.get_node_as<Location>("%" + name);
    if (!location)
        return fmt::format("the city has no location {}", name);
    return location->visit() ? std::string() : fmt::format("a visit to {} plays no story now", name);
}

// Runs result calls on the simulation in the order they are written. The whole text is parsed and
// validated first, so one bad call means that none of them runs.
std::string ScenarioRunner::sim_call(const std::string& call) {
    const ConditionParser parser;
    ConditionParser::Result parsed = parser.parse_code_and_validate(call, Results::instance());
    if (!parsed.errors.empty())
        return "bad result call: " + trim(parsed.errors);
    for (const FuncCall& c : parsed.conditions)
        c.run(*game_->get_sim());
    return {};
}

// Compares one value of a new snapshot with the text to the right of the first ==, so the value
// may contain == itself. Variables are expanded in the value but not in the key. An error that
// begins with "usage" tells until and await that the form is wrong and that trying again is
// pointless, so this beginning must be kept.
std::string ScenarioRunner::expect(const std::string& text) {
    const size_t eq = text.find("==");
    if (eq == std::string::npos)
        return "usage: expect KEY == VALUE";
    const std::string key = trim(text.substr(0, eq));
    const std::string value_text = expand(trim(text.substr(eq + 2)));
    if (key.empty() || value_text.empty())
        return "usage: expect KEY == VALUE";
    // Only the expected side is converted here, as state has already converted its own.
    const eng::Variant expected = to_json_value(parse_value(value_text));
    const eng::Variant current = state();
    const eng::Variant* actual = find_path(current, key);
    // A missing key is not the same as null: expecting null passes for a key that holds null and
    // fails for a key that does not exist.
    if (actual && json_equal(*actual, expected))
        return {};
    return fmt::format("expect {} == {}\n  expected: {}\n  actual:   {}", key, value_text,
                       eng::Json::stringify(expected),
                       actual ? eng::Json::stringify(*actual) : "(no such key)");
}

// Repeats a step until the expectation holds, and lets a short span of game time pass after each
// run. The check comes first, so an expectation that holds already runs nothing. With TIMES 3
// there are up to four checks and three runs, the last check deciding. An error from the step
// itself ends the loop at once.
std::string ScenarioRunner::until(const std::string& text) {
    static constexpr const char* USAGE = "usage: until KEY == VALUE TIMES: STEP";
    // The first colon ends the head, so the key and the value cannot hold one, while the step may.
    // In "screen == VN 5: story forward" the head is "screen == VN 5"; its last blank splits off
    // the count 5, and the step is "story forward" with the rest "forward".
    const size_t colon = text.find(':');
    const std::string head = trim(text.substr(0, colon));
    const size_t blank = head.find_last_of(" \t");
    if (colon == std::string::npos || blank == std::string::npos)
        return USAGE;
    char* end = nullptr;
    const long times = std::strtol(head.c_str() + blank + 1, &end, 10);
    const std::string line = trim(text.substr(colon + 1));
    // strtol must have read the count to its end, so 5x is refused, as is a word, for which it
    // stops at the first letter.
    if (*end != '\0' || times < 1 || times > 1000 || line.empty())
        return USAGE;
    const std::string expectation = trim(head.substr(0, blank));
    const size_t rest_at = line.find_first_of(" \t");
    const std::string rest = rest_at == std::string::npos ? std::string() : trim(line.substr(rest_at));
    for (long i = 0;; ++i) {
        std::string failed = expect(expectation);
        if (failed.empty() || failed.starts_with("usage") || i == times)
            return failed.empty() || failed.starts_with("usage")
                       ? failed
                       : fmt::format("after {} times: {}", times, failed);
        if (std::string error = run_step(split_words(line), rest); !error.empty())
            return error;
        advance(UNTIL_STEP_SECONDS);
    }
}

// Runs frames at about their real pace until the expectation holds or the time is up. The last
// blank splits off the seconds, so the value may hold blanks. The expectation is checked before
// the clock, so it gets one check even with 0 seconds.
std::string ScenarioRunner::await(const std::string& text) {
    const size_t blank = text.find_last_of(" \t");
    const std::optional<double> seconds =
        blank == std::string::npos ? std::nullopt : parse_seconds(text.substr(blank + 1));
    if (!seconds)
        return "usage: await KEY == VALUE SECONDS";
    const std::string expectation = trim(text.substr(0, blank));
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(*seconds);
    for (;;) {
        std::string failed = expect(expectation);
        if (failed.empty() || failed.starts_with("usage"))
            return failed;
        if (std::chrono::steady_clock::now() >= until)
            return fmt::format("{}\n  (still so after {} s)", failed, *seconds);
        game_->frame(1.0 / FRAMES_PER_SECOND);
        // Integer division gives whole milliseconds: at 60 frames per second, for example, it
        // would be 16. The time the frame itself took is not taken off.
        std::this_thread::sleep_for(std::chrono::milliseconds(1000 / FRAMES_PER_SECOND));
    }
}

// Follows a dotted path, taking each part as a key in a dictionary or as an index in an array:
// story.menu.0 is the first option of the menu. The result points into root, so root must outlive
// it, which is why expect keeps its snapshot in a variable. Null means that some part was not
// found. A dot always separates, so a key containing one cannot be reached.
const eng::Variant* ScenarioRunner::find_path(const eng::Variant& root, std::string_view path) {
    const eng::Variant* at = &root;
    size_t pos = 0;
    while (at && pos <= path.size()) {
        size_t dot = path.find('.', pos);
        if (dot == std::string_view::npos)
            dot = path.size();
        const std::string part(path.substr(pos, dot - pos));
        pos = dot + 1;
        if (at->is_dictionary()) {
            at = at->dictionary().find(eng::Variant(part));
        } else if (at->is_array()) {
            char* end = nullptr;
            const long index = std::strtol(part.c_str(), &end, 10);
            const eng::Array& items = at->array();
            // The test for an empty part is needed because strtol reads an empty text as 0 and
            // stops at its end, which would otherwise pass for the first item.
            at = (!part.empty() && *end == '\0' && index >= 0 && index < static_cast<long>(items.size()))
                     ? &items[static_cast<size_t>(index)]
                     : nullptr;
        } else {
            // Plain values have no parts, so a path that goes on below one finds nothing.
            return nullptr;
        }
        if (dot == path.size())
            break;
    }
    return at;
}

// Numbers are compared by value whatever their stored type, so 1 equals 1.0, but exactly and
// without a tolerance. Arrays and dictionaries are walked item by item so that this holds inside
// them as well.
bool ScenarioRunner::json_equal(const eng::Variant& a, const eng::Variant& b) {
    if (a.is_number() && b.is_number())
        return a.as_real() == b.as_real();
    if (a.is_array() && b.is_array()) {
        const eng::Array &x = a.array(), &y = b.array();
        if (x.size() != y.size())
            return false;
        for (size_t i = 0; i < x.size(); ++i)
            if (!json_equal(x[i], y[i]))
                return false;
        return true;
    }
    if (a.is_dictionary() && b.is_dictionary()) {
        const eng::Dictionary &x = a.dictionary(), &y = b.dictionary();
        // With equal sizes it is enough that each key of x is found in y with an equal value; the
        // order of the keys plays no part.
        if (x.size() != y.size())
            return false;
        for (const auto& [k, v] : x) {
            const eng::Variant* other = y.find(k);
            if (!other || !json_equal(v, *other))
                return false;
        }
        return true;
    }
    return a == b;
}

eng::Variant ScenarioRunner::sim_state() const {
    return SimState::full(*game_->get_sim());
}

// Describes the visual novel's picture layer. Without content or a BG node the same keys are given
// with empty or zero values, so an expectation on them still finds its key.
eng::Variant ScenarioRunner::pictures_state() const {
    eng::Dictionary pictures;
    Main& main = *game_->get_main();
    const eng::Node* content = main.vn ? main.vn->get_content() : nullptr;
    const BG* bg = content ? dynamic_cast<const BG*>(content->get_node("BG")) : nullptr;
    pictures["From"] = bg ? bg->get_from_name() : std::string();
    pictures["To"] = bg ? bg->get_to_name() : std::string();
    pictures["transition"] = bg ? bg->get_transition_player().get_current_transition() : std::string();
    pictures["position"] = bg ? bg->get_transition_player().get_position() : 0.0;
    eng::Array pool;
    if (bg)
        for (const auto& entry : bg->get_video_preloader().get_pool())
            pool.push_back(entry.first);
    pictures["pool"] = pool;
    return pictures;
}

// As with the pictures, a missing service gives empty values and not missing keys.
eng::Variant ScenarioRunner::audio_state() const {
    eng::Dictionary audio;
    const Audio* service = game_->get_audio();
    audio["song"] = service ? service->get_current_song() : std::string();
    eng::Array sounds, playing, decoded;
    if (service) {
        for (const std::string& name : service->get_decoded_sounds())
            decoded.push_back(name);
        for (const std::string& name : service->get_current_sounds())
            sounds.push_back(name);
        for (const std::string& name : service->get_playing_sounds())
            playing.push_back(name);
    }
    audio["sounds"] = sounds;
    audio["playing"] = playing;
    audio["decoded"] = decoded;
    // Whether the last listen heard anything above the noise floor; null before any.
    audio["heard"] = heard_peak_ < 0 ? eng::Variant() : eng::Variant(heard_peak_ > HEARD_LEVEL);
    return audio;
}

// Builds the snapshot that the state step prints and that expect, until and await search. It is
// made anew on each call, including a read of the settings file, so await does all of this once
// per frame. The keys vn, map and game_menu are present only while their content exists; the other
// top-level keys are set on each call.
eng::Variant ScenarioRunner::state() const {
    eng::Dictionary s;
    Main& main = *game_->get_main();
    Story& story = *game_->get_story();
    s["screen"] = main.current_screen;

    // The story's serialised form is the base, and the keys added below replace any of the same
    // name.
    eng::Dictionary story_state = story.serialize();
    const VNScreen* shown = vn_screen();
    // Speaker, message and menu are read from the screen's controls and not from the story's node,
    // so a check sees what is displayed.
    story_state["speaker"] = shown ? shown->get_textbox()->get_shown_name() : std::string();
    story_state["message"] = shown ? shown->get_textbox()->get_message() : std::string();
    eng::Array menu;
    if (shown)
        for (const ChoiceButton* b : shown->get_choice_menu()->get_buttons())
            menu.push_back(b->get_text());
    story_state["menu"] = menu;
    // Whether the dialog line shown had been seen before it was shown this time; null on other nodes.
    const FFNode* current = story.get_current_node();
    story_state["seen_before"] = current && current->kind() == FFNode::Kind::DIALOG
                                     ? eng::Variant(game_->get_seen_lines()->was_seen_before(current))
                                     : eng::Variant();
    s["story"] = story_state;
    if (shown)
        s["vn"] = VNState::of(*shown);
    if (const auto* map = dynamic_cast<const MainGame*>(main.map ? main.map->get_content() : nullptr))
        s["map"] = MapState::of(*map);

    s["sim"] = sim_state();

    eng::Dictionary flags;
    flags[Main::IS_REPLAY_MODE] = main.get_flag(Main::IS_REPLAY_MODE, false);
    flags[Main::IS_SUBPLOT_MODE] = main.get_flag(Main::IS_SUBPLOT_MODE, false);
    // The fallback counts for a flag that has not been set: the game menu is then taken as
    // blocked, while the other flags are taken as off.
    flags[Main::BLOCK_GAME_MENU] = main.get_flag(Main::BLOCK_GAME_MENU, true);
    flags[Main::GAME_VERSION_CHANGED] = main.get_flag(Main::GAME_VERSION_CHANGED, false);
    // get_flag deals in booleans only, so this value is taken from the tree's meta as it is
    // stored.
    flags[Main::LAST_VERSION] = game_->get_tree().get_meta(Main::LAST_VERSION);
    s["flags"] = flags;

    Save& save = *game_->get_save();
    eng::Array saves;
    for (const std::string& p : save.saves)
        saves.push_back(p);
    s["saves"] = saves;
    s["latest_save_path"] = save.latest_save_path;

    eng::Dictionary settings;
    for (Setting* setting : game_->get_settings()->get_settings())
        settings[setting->get_name()] = setting->get_value();
    s["settings"] = settings;
    // What the settings file holds now; null while there is none.
    eng::IniFile settings_file;
    // input_file further down takes another section from the same loaded file, so this load has to
    // come before it.
    s["settings_file"] = settings_file.load(game_->get_settings()->get_save_path()) == eng::OK
                             ? eng::Variant(settings_file.get_section(GameSettings::SECTION))
                             : eng::Variant();
    eng::Array messages;
    for (const std::string& text : game_->get_notifier()->get_texts())
        messages.push_back(text);
    s["messages"] = messages;
    eng::Dictionary contents;
    // get_screen gives null for names other than these three and its result is used untested, so a
    // name added here must be known there first.
    for (const char* name : {"MainMenu", "Map", "VN"})
        contents[name] = main.get_screen(name)->get_content() != nullptr;
    contents["GameMenu"] = main.game_menu->get_menu() != nullptr;
    if (const auto* menu = dynamic_cast<const GameMenu*>(main.game_menu->get_menu())) {
        // Indexed by the numeric value of the menu's state, so the names must stay in the order of
        // that enumeration, and a new state needs a name here.
        static constexpr const char* STATES[] = {"OFF", "OPENING", "CLOSING", "ON"};
        eng::Dictionary m;
        m["state"] = STATES[static_cast<int>(menu->get_state())];
        m["page"] = menu->get_panel()->last_menu_index;
        // The popup may be absent; popup is then false and the two texts are empty.
        const SaveInfoPopup* popup = menu->get_panel()->get_save_load()->get_popup();
        m["popup"] = popup && popup->is_open();
        m["popup_name"] = popup ? popup->get_info()->get_name_field()->get_text() : std::string();
        m["popup_fn"] = popup ? popup->get_info()->fn : std::string();
        const KeyBindingsSection* bindings = menu->get_panel()->get_settings_menu()->get_key_bindings();
        m["bindings_status"] = bindings ? bindings->get_status() : std::string();
        s["game_menu"] = m;
    }
    // A splash that is closing still counts here for as long as its node is in the layer.
    bool splash = false;
    for (eng::Node* child : main.get_splash_layer().get_children())
        splash = splash || dynamic_cast<Splash*>(child) != nullptr;
    contents["Splash"] = splash;
    s["contents"] = contents;
    s["transition"] = main.get_transitions().get_current();
    // Controls by their path under the root, "" when none.
    const eng::Gui* gui = eng::Gui::of(&game_->get_tree());
    // Both helpers accept null, since there may be no focused or hovered control. text_of also
    // gives an empty text for a control that is not a button.
    auto control_path = [](const eng::Control* c) { return c ? c->get_path() : std::string(); };
    auto text_of = [](const eng::Control* c) {
        const auto* button = dynamic_cast<const eng::Button*>(c);
        return button ? button->get_text() : std::string();
    };
    s["focus"] = control_path(gui->get_focus_owner());
    s["focus_text"] = text_of(gui->get_focus_owner());
    s["hover"] = control_path(gui->get_hovered());
    s["hover_text"] = text_of(gui->get_hovered());
    s["text_input"] = game_->get_window().is_text_input_active();
    s["pictures"] = pictures_state();
    s["audio"] = audio_state();
    // The bindings the game answers, and what the settings file keeps of them (null while there is none).
    eng::Dictionary input;
    // An action without bindings still gets its key, with an empty list.
    for (const std::string& action : game_->get_input_map().get_actions()) {
        eng::StringArray texts;
        for (const eng::InputMap::Binding& b : game_->get_input_map().get_bindings(action))
            texts.push_back(b.to_text());
        input[action] = texts;
    }
    s["input"] = input;
    s["input_file"] = settings_file.has_section(eng::InputMap::SECTION)
                          ? eng::Variant(settings_file.get_section(eng::InputMap::SECTION))
                          : eng::Variant();
    s["paused"] = game_->get_tree().is_paused();
    s["started_up"] = game_->get_entry() && game_->get_entry()->is_done();
    // The authors' error overlay: the mistake shown and its line, "" when none.
    const LiveReload* live = game_->get_live_reload();
    eng::Dictionary overlay;
    overlay["shown"] = live && live->get_overlay().is_shown();
    overlay["location"] = live ? live->get_overlay().get_location_text() : std::string();
    overlay["text"] = live ? live->get_overlay().get_line_text() : std::string();
    s["overlay"] = overlay;
    // The conversion turns the engine's own types into plain JSON, so find_path and json_equal
    // meet only dictionaries, arrays and simple values.
    return to_json_value(s);
}
