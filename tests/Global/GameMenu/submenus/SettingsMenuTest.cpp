/*
 * Drives the real settings service and the settings page together, with a fake window standing in
 * for the screen and a temporary user folder for the file. Each test calls start() first, which
 * builds a new tree, lets the service finish its quiet period and only then creates the page from
 * the service's settings. Controls are looked up by setting name inside the page's list, with the
 * working part as a named child of the row. Checks run both ways, from control to service and
 * back, and down to the stored file. Time passes only when a test steps the tree.
 */
#include "Global/GameMenu/submenus/SettingsMenu.h"

#include "../../../support/TempUserDirs.h"
#include "Global/GameSettings/GameSettings.h"
#include "Global/GameSettings/Setting.h"
#include "engine/audio/AudioServer.h"
#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"
#include "engine/io/Files.h"
#include "engine/io/IniFile.h"
#include "engine/io/TranslationServer.h"
#include "engine/os/FakeWindow.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/CheckButton.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// The settings service past its quiet start, and the page built from it.
class SettingsMenuFixture : public ::testing::Test {
protected:
    // A fresh tree each time.
    void start(bool touch_screen) {
        // Replacing the tree destroys the earlier service and page, so a test may call start()
        // twice. The two raw pointers below refer to the old nodes until they are reassigned here.
        tree = std::make_unique<eng::SceneTree>();
        platform = {&window, &audio, &translations, touch_screen, dirs.root(), std::nullopt};
        settings = tree->get_root()->create_child<GameSettings>(platform, dirs.game_dir() + "/settings.cfg");
        // Changes made during the quiet period are not written, so it has to be over before a test
        // can look for a pending write.
        advance(GameSettings::QUIET_PERIOD + 0.5);
        page = tree->get_root()->create_child<SettingsMenu>(settings);
        advance(0.1);
    }
    void advance(double seconds) {
        // Rounding matters because a product such as seconds * 10 can land just below a whole
        // number, and a plain cast would then drop one step.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 10)); i < n; ++i)
            tree->step(0.1);
    }
    eng::Control* control(const std::string& name) const {
        return page->get_list()->get_node_as<eng::Control>(name);
    }
    // Reads the file anew at each call, so it shows what is on disk and not what the service
    // holds. A failed load gives "(no file)", which std::stod would reject with an exception.
    std::string stored(const char* key) const {
        eng::IniFile file;
        if (file.load(settings->get_save_path()) != eng::OK)
            return "(no file)";
        return file.get_value(GameSettings::SECTION, key).to_string();
    }

    TempUserDirs dirs;
    // The window, audio and translations are declared before the tree because the platform holds
    // their addresses. Members are destroyed in reverse order, so the nodes go before the objects
    // they point to.
    eng::FakeWindow window{{{1920, 1080}}};
    eng::AudioServer audio;
    eng::TranslationServer translations;
    SettingsPlatform platform;
    std::unique_ptr<eng::SceneTree> tree;
    GameSettings* settings = nullptr;
    SettingsMenu* page = nullptr;
};

} // namespace

TEST_F(SettingsMenuFixture, OneControlPerSettingInTheServicesOrderShownAsTheSettingSays) {
    for (bool touch : {false, true}) {
        start(touch);
        std::vector<std::string> names;
        for (Setting* setting : settings->get_settings()) {
            names.push_back(setting->get_name());
            eng::Control* shown = control(setting->get_name());
            ASSERT_NE(shown, nullptr) << setting->get_name();
            EXPECT_EQ(shown->is_visible(), setting->get_visible())
                << setting->get_name() << " touch " << touch;
        }
        // Comparing the children's names with the service's list catches a missing row, an extra
        // row and a wrong order at once. Hidden settings count too, since they have a row that is
        // merely not visible.
        std::vector<std::string> built;
        for (eng::Node* child : page->get_list()->get_children())
            built.push_back(child->get_name());
        EXPECT_EQ(built, names);
        EXPECT_EQ(control("WindowMode")->is_visible(), !touch);
    }
}

TEST_F(SettingsMenuFixture, ASliderShowsItsPercentAndLeavingThePageWritesAtOnce) {
    start(false);
    auto* slider = control("MusicVolume")->get_node_as<eng::Slider>("Slider");
    auto* value = control("MusicVolume")->get_node_as<eng::Label>("Value");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(value->get_text(), "50%");
    slider->set_value(30);
    EXPECT_EQ(value->get_text(), "30%");
    EXPECT_NEAR(settings->get_setting("MusicVolume").as_real(), 30, 1e-6);
    // The service takes the new value at once while the file waits for the write delay. Hiding the
    // page must bring that write forward.
    EXPECT_TRUE(settings->has_pending_write());
    EXPECT_NE(stored("MusicVolume"), "30") << "written only later while the page stays";
    page->hide();
    EXPECT_FALSE(settings->has_pending_write());
    EXPECT_NEAR(std::stod(stored("MusicVolume")), 30, 1e-6) << "leaving the page writes at once";
    // The timer of the write it replaced does not write again.
    const int64_t written = eng::Files::modified_time(settings->get_save_path());
    // Waits past the moment when the delayed write would have been due, so a timer left running
    // would show as a newer modification time.
    advance(GameSettings::WRITE_DELAY + 0.5);
    EXPECT_EQ(eng::Files::modified_time(settings->get_save_path()), written);
}

TEST_F(SettingsMenuFixture, ASettingChangedElsewhereShowsOnThePage) {
    start(false);
    auto* check = control("ReduceAnimation")->get_node_as<eng::CheckButton>("Check");
    ASSERT_NE(check, nullptr);
    // Working from the opposite of the current value makes this a real change whatever the default
    // is.
    const bool before = check->is_pressed();
    settings->set_setting("ReduceAnimation", !before);
    EXPECT_EQ(check->is_pressed(), !before);
    check->set_pressed(before);
    EXPECT_EQ(settings->get_setting("ReduceAnimation").truthy(), before);
}

// Down goes row by row through every setting shown, narrow check buttons between wide sliders too, and
// Up comes back the same way.
TEST_F(SettingsMenuFixture, UpAndDownReachEverySettingInOrder) {
    start(false);
    // Collects the part of each visible row that can take the focus. A row lacks the other part
    // names, and the null lookups for those are skipped.
    std::vector<eng::Control*> shown;
    for (Setting* setting : settings->get_settings())
        if (setting->get_visible())
            for (const char* part : {"Check", "Slider", "Options"})
                if (auto* c = control(setting->get_name())->get_node_as<eng::Control>(part))
                    shown.push_back(c);
    ASSERT_GT(shown.size(), 3u);
    shown.front()->grab_focus();
    for (size_t i = 1; i < shown.size(); ++i) {
        eng::InputEvent down("ui_down", true);
        // The focus owner is asked for again at every step, because the event must go to the
        // control that the previous step moved the focus to.
        eng::Gui::of(tree.get())->get_focus_owner()->gui_input.emit(down);
        ASSERT_TRUE(shown[i]->has_focus()) << shown[i]->get_path();
    }
    // The index is lowered after the test and before the body. With 5 controls it starts at 4, the
    // body sees 3, 2, 1 and 0, and the unsigned value is never used after it wraps.
    for (size_t i = shown.size() - 1; i-- > 0;) {
        eng::InputEvent up("ui_up", true);
        eng::Gui::of(tree.get())->get_focus_owner()->gui_input.emit(up);
        ASSERT_TRUE(shown[i]->has_focus()) << shown[i]->get_path();
    }
}
