// The debug panels of a debug build in a real window (the lantrens binary under this X server), with
// screenshots that a person read and committed as references; only the panel's side of the window is
// compared, so the screens under it may change.
#include "support/WindowReference.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

// GameControl (F1) over New Game's first line, its missing-picture check run (green: none missing) and
// the video pool shown; then the city page (F6) with a character's +1 pressed.
TEST(DebugPanelsWindow, GameControlAndTheCityPageOverTheOpening) {
    expect_scenario_like_references("debug_panels.scenario",
                                    {{"debug_game_control", 0, 7}, {"debug_city_control", 9, 16}});
}

// The city page over a city that has started and passed a period: the locations' badges.
TEST(DebugPanelsWindow, TheCityPageShowsTheBadgesOfAStartedCity) {
    expect_scenario_like_references("debug_city.scenario", {{"debug_city_started", 9, 16}},
                                    [](const TempUserDirs& dirs) {
                                        std::filesystem::create_directories(dirs.root() + "/data/lantrens");
                                        std::ofstream(dirs.root() + "/data/lantrens/main_scene_arguments")
                                            << "[MainSceneArguments]\nquick_new_game=true\n";
                                    });
}
