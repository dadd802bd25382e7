// A day on the city map in a real window (the lantrens binary under this X server, seeded so the map's
// draws are the same each run): by clicks, with screenshots that a person read and committed as
// references in English and Chinese; and the same day by keyboard and gamepad focus alone.
#include "support/WindowReference.h"

TEST(MapWindow, ADayByClicksLooksAsItsReferences) {
    expect_scenario_like_references("map_day.scenario",
                                    {"map_morning", "map_morning_zh", "map_after_scav", "map_afternoon",
                                     "map_evening", "map_night_prompt", "map_night_prompt_zh",
                                     "map_home_night", "map_next_day"},
                                    {}, "--seed 11");
}

TEST(MapWindow, TheSameDayByKeyboardAndGamepadFocusAlone) {
    expect_scenario_like_references("map_day_keys.scenario", {}, {}, "--seed 11");
}
