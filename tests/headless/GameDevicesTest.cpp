// The game answers device input through its input map: rebound keys from the settings file, the debug
// language key, the quick-save picture at the save browser's size, and a window brought back within the
// aspect-ratio bounds; the VN screen's textbox follows the window's height.
#include "Global/GameSettings/GameSettings.h"
#include "Global/SaveManager/SaveManager.h"
#include "Main/Game.h"
#include "Main/Main.h"
#include "Main/VN.h"
#include "VN/Textbox.h"
#include "VN/VNScreen.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/input/InputEvent.h"
#include "engine/io/Files.h"
#include "engine/io/IniFile.h"
#include "support/StartedGame.h"
#include "support/TempUserDirs.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

eng::InputEvent key(const std::string& name) {
    eng::InputEvent e(eng::InputEvent::Kind::KEY);
    e.set_key(name);
    return e;
}

void advance(Game& game, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60)
        game.frame(1.0 / 60);
}

} // namespace

TEST(GameDevices, KeysReachTheServicesThroughTheMap) {
    TempUserDirs dirs;
    const std::string settings = GameSettings::default_save_path();
    ASSERT_EQ(eng::Files::make_dirs(eng::Files::parent_dir(settings)), eng::OK);
    ASSERT_EQ(eng::Files::write_atomic(settings, "[input]\n\nquick_save=[\"key:Q\"]\n"), eng::OK);
    std::vector<std::string> errors;
    std::unique_ptr<Game> started = started_game(errors);
    ASSERT_TRUE(started) << (errors.empty() ? "" : errors.front());
    Game& game = *started;
    advance(game, 0.5);

    eng::InputEvent q = key("Q");
    game.get_input().parse_input_event(q);
    EXPECT_TRUE(q.is_handled());
    const std::string picture = Save::get_qsave_dir() + "/QuickSave1.lntsav.png";
    std::string bytes;
    ASSERT_EQ(eng::Files::read_all(picture, bytes), eng::OK);
    eng::Image shown;
    std::string message;
    ASSERT_EQ(eng::ImageCodec::decode(bytes, shown, message), eng::OK) << message;
    EXPECT_EQ(shown.get_width(), Save::PICTURE_WIDTH);
    EXPECT_EQ(shown.get_height(), Save::PICTURE_HEIGHT);
    eng::InputEvent f5 = key("F5");
    game.get_input().parse_input_event(f5);
    EXPECT_FALSE(f5.is_handled()) << "F5 was rebound away";

    // The debug key L of debug builds switches the language without the setting.
#ifndef NDEBUG
    const std::string before = game.get_translations().get_locale();
    eng::InputEvent l = key("L");
    game.get_input().parse_input_event(l);
    EXPECT_TRUE(l.is_handled());
    EXPECT_NE(game.get_translations().get_locale(), before);
#endif

    // A 3000x900 window is brought within the bounds once it stops changing.
    game.get_window().set_size({3000, 900});
    game.get_window().resized.emit();
    advance(game, 1.0);
    EXPECT_LE(game.get_window().get_size().x, std::round(900 * GameSettings::MAX_ASPECT_RATIO));

    // Writing the settings keeps the player's bindings.
    advance(game, GameSettings::QUIET_PERIOD);
    game.get_settings()->set_setting("MusicVolume", 30.0);
    advance(game, GameSettings::WRITE_DELAY + 0.5);
    eng::IniFile file;
    ASSERT_EQ(file.load(settings), eng::OK);
    EXPECT_EQ(file.get_value("input", "quick_save").as_string_array(), (eng::StringArray{"key:Q"}));
    EXPECT_EQ(file.get_value(GameSettings::SECTION, "MusicVolume").as_real(), 30.0);
}

TEST(GameDevices, TheTextboxFollowsTheWindowsHeight) {
    TempUserDirs dirs;
    std::vector<std::string> errors;
    std::unique_ptr<Game> started = started_game(errors);
    ASSERT_TRUE(started) << (errors.empty() ? "" : errors.front());
    Game& game = *started;
    advance(game, 4);
    game.get_main()->new_game();
    advance(game, 2.5);
    auto* vn = dynamic_cast<VNScreen*>(game.get_main()->vn->get_content());
    ASSERT_NE(vn, nullptr);
    ASSERT_EQ(game.get_window().get_size().y, 900);
    const Textbox& box = *vn->get_textbox();
    EXPECT_NEAR(box.get_ideal_height(), 389.35, 0.01);
    EXPECT_NEAR(box.get_offset(eng::Control::TOP), -389.35, 0.01);
    game.get_window().set_size({2560, 1440});
    game.get_window().resized.emit();
    EXPECT_DOUBLE_EQ(box.get_ideal_height(), 420);
    EXPECT_DOUBLE_EQ(box.get_offset(eng::Control::TOP), -420);
}
