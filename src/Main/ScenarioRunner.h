#pragma once

#include "Main/Game.h"
#include "engine/core/Variant.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Plays a scenario: the whole game headless on the tree clock at 60 frames a second, one step a line
// ("#" starts a comment). Steps:
//   arg KEY VALUE        a run argument, written into the run-argument file (before start)
//   start | quit         build and start the game / end it
//   advance SECONDS      frames of 1/60 s
//   action|press|release NAME, focus in|out, drop PATH
//   click X Y            a left click at design coordinates (2560x1440), after moving the pointer there
//   key NAME, pad BUTTON a key (SDL's name: Return, Escape, Down) or a gamepad button pressed and released
//   text STRING          typed text
//   screenshot FILE      the picture shown, as PNG (headless: the null renderer's, one colour)
//   map-click TARGET     a click on a control of the map: LOCATION (its name), LOCATION/episode,
//                        LOCATION/badge/N, home/sleep, home/leave, club/leave, night/go-home
//   click-choice N       a click on option N of the visual novel's menu
//   until KEY == VALUE TIMES: STEP
//                        the step, each time followed by half a second, until the expectation holds
//                        (checked first); failing after TIMES steps
//   new-game, city, continue   the main menu's buttons; main-menu back to it
//   story forward|rollback|choose N
//   sim CALL             a result call, e.g. pass_time(1)
//   save Saves|QuickSaves|AutoSaves, load PATH, setting NAME VALUE
//   state                prints the state object as one JSON line (with the focused and the hovered
//                        control, and their button texts)
//   expect KEY == VALUE  KEY a dotted path into the state (array indexes as numbers), VALUE JSON or a
//                        bare word
// Paths may use $SAVES, $QUICKSAVES, $AUTOSAVES, $DOCUMENTS and $LATEST (the latest save's path).
class VNScreen;
namespace eng {
class InputEvent;
}

class ScenarioRunner {
public:
    static constexpr int FRAMES_PER_SECOND = 60;
    static constexpr double MAX_LISTEN_SECONDS = 10;
    static constexpr double UNTIL_STEP_SECONDS = 0.5;
    // A peak above this share of full scale is something heard, not the mixer's silence.
    static constexpr double HEARD_LEVEL = 0.01;
    static constexpr std::chrono::milliseconds LOADER_TURN_TIMEOUT{30000};

    explicit ScenarioRunner(Game::Options options);
    ~ScenarioRunner();

    // 0 when every line passed; 1 at the first faulty line or failed expectation (said on stderr).
    int run_file(const std::string& path);
    int run_text(std::string_view text, const std::string& name);

    // The state object (see "state"); the game must have been started.
    eng::Variant state() const;
    Game* get_game() const { return game_.get(); }

    // The value at a dotted path, or nullptr when the path leads nowhere.
    static const eng::Variant* find_path(const eng::Variant& root, std::string_view path);
    // Equality of JSON values: numbers by value, whatever their kind.
    static bool json_equal(const eng::Variant& a, const eng::Variant& b);

private:
    // Empty when the step went well, else the message.
    std::string run_step(const std::vector<std::string>& words, const std::string& rest);
    // click, key, pad, text and screenshot.
    std::string device_step(const std::string& step, const std::vector<std::string>& words,
                            const std::string& rest);
    std::string need_game() const;
    std::string expand(const std::string& text) const;
    void advance(double seconds);
    std::string write_run_argument(const std::string& key, const std::string& value);
    std::string save_into(const std::string& dir_name);
    std::string sim_call(const std::string& call);
    std::string expect(const std::string& text);
    // await KEY == VALUE SECONDS: frames in real time (files change under a running game) until the
    // expectation holds; the expectation's failure once the seconds have passed.
    std::string await(const std::string& text);
    std::string until(const std::string& text);
    // play-story NAME (the story alone), play-event NAME (the city's event with its story and results),
    // visit LOCATION (the location's story of the time of day).
    std::string play_by_name(const std::string& step, const std::string& name);
    eng::Variant sim_state() const;
    // The visual-novel screen's content; nullptr before it exists.
    VNScreen* vn_screen() const;
    std::string wait_transition();
    // Plays the game in real time for that long while the final mix is taken, and keeps its peak.
    std::string listen(double seconds);
    // The VN screen's pictures (the names "From" and "To" show, the running transition, the pool) and
    // the music service's song, story sounds and the sounds heard now.
    eng::Variant pictures_state() const;
    eng::Variant audio_state() const;

    Game::Options options_;
    std::unique_ptr<Game> game_;
    // The loudest sample of the last listen, as a share of full scale; -1 before any.
    double heard_peak_ = -1;
};
