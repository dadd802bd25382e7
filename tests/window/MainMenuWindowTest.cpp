// The main menu in a real window (the lantrens binary under this X server), with screenshots that a
// person read and committed as references: the splash, the update notes of a first run, the floating
// 3D menu and the picture menu in English and Chinese, the language popup, the settings page slid in,
// the load page with a save's details.
#include "support/WindowReference.h"

TEST(MainMenuWindow, TheMenuItsPagesAndItsPopupsLookAsTheirReferences) {
    expect_scenario_like_references("main_menu.scenario",
                                    {"main_menu_splash", "main_menu_update_notes", "main_menu_3d",
                                     "main_menu_3d_zh", "main_menu_2d_zh", "main_menu_2d",
                                     "main_menu_language_popup", "main_menu_settings", "main_menu_load"});
}
