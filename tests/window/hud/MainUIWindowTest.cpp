// The map's HUD in a real window, over a harbour picture with the day-period art, at morning and at
// night and with a message sliding in with its sound, in English and Chinese. The screenshots were read
// by a person and committed as references: each new one must show the same regions.
#include "Global/AudioManager/Audio.h"
#include "Global/GameMenu/PictureRect.h"
#include "Global/Notifier/Notifier.h"
#include "Main/Game.h"
#include "Main/Main.h"
#include "MainGame/MainUI/MainUI.h"
#include "MainGame/MainUI/MainUITouch.h"
#include "MainGame/MainUI/MapButtonPC.h"
#include "MainGame/MainUI/PassTime.h"
#include "MainGame/MainUI/TimeSprites.h"
#include "MainGame/MainUI/ToolboxButton.h"
#include "SimLogic/Club/Funds.h"
#include "SimLogic/Sequence/UpdateUI.h"
#include "SimLogic/SimGame/Sim.h"
#include "SimLogic/Time/Time.h"
#include "engine/gfx/Image.h"
#include "engine/res/ResourceLoader.h"
#include "engine/ui/CanvasLayer.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Popup.h"
#include "pixels/ReferencePicture.h"
#include "support/TempUserDirs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr double FRAME = 1.0 / 60;
constexpr int CELL = 50;

class MainUIWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Game::Options options;
        options.resource_root = LANTRENS_RESOURCE_ROOT;
        options.windowed = true;
        options.window_size = eng::Vector2{1600, 900};
        options.loader_thread = false;
        game = std::make_unique<Game>(options);
        std::vector<std::string> errors;
        ASSERT_TRUE(game->build(errors)) << (errors.empty() ? "" : errors[0]);
        ASSERT_TRUE(game->is_windowed()) << "no window to be had";
        game->start();
        advance(3);
        // The main menu's update notes open at a first run: closed, they leave the screen to the HUD.
        eng::Gui* gui = eng::Gui::of(&game->get_tree());
        while (eng::Popup* popup = gui->get_top_popup())
            popup->close();
        // Above the screens, below the game menu: the harbour, the period's art, the HUD.
        const ScreenContext& context = game->get_screen_context();
        auto* layer = game->get_tree().get_root()->create_child<eng::CanvasLayer>("HudPreview", 10);
        auto* background = layer->create_child<PictureRect>("Background");
        background->set_anchors_and_offsets_preset(eng::Control::Preset::FULL_RECT);
        background->set_picture(
            eng::ResourceLoader::global().load_as<eng::Image>("res://assets/main/images/bg_harbour_day.png"));
        sprites = layer->create_child<TimeSprites>(context);
        if (touch) {
            game->get_main()->fake_touch_screen = true;
            hud = layer->create_child<MainUITouch>(context);
        } else {
            hud = layer->create_child<MainUI>(context);
        }
    }
    void TearDown() override { game.reset(); }

    void advance(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += FRAME)
            game->frame(FRAME);
    }
    Sim& sim() const { return *game->get_sim(); }
    void expect_like_reference(const std::string& name) {
        game->draw();
        std::shared_ptr<const eng::Image> shown = game->screen_picture();
        ASSERT_TRUE(shown);
        const ReferencePicture::Result r = ReferencePicture::compare(*shown, name, CELL);
        ASSERT_TRUE(r.loaded) << r.message << " (the new picture is in " << LANTRENS_PICTURES_DIR << ")";
        EXPECT_EQ(r.colour_off + r.ink_off, 0) << name << ":" << r.where;
    }

    // The touch screens' HUD instead of the pointer's.
    bool touch = false;
    TempUserDirs dirs;
    std::unique_ptr<Game> game;
    TimeSprites* sprites = nullptr;
    MainUI* hud = nullptr;
};

} // namespace

TEST_F(MainUIWindowTest, TheHudAtMorningAndAtNightAndAMessageSlidingIn) {
    for (const std::string locale : {"en_US", "zh_CN"}) {
        SCOPED_TRACE(locale);
        const std::string suffix = locale == "en_US" ? "" : "_zh";
        game->get_translations().set_locale(locale);
        sim().time().time = 0;
        sim().funds().funds = 1250;
        sim().update_ui().update_all();
        advance(1.5);
        ASSERT_FALSE(hud->get_pass_time()->get_button()->is_disabled()) << "no story plays";
        expect_like_reference("hud_morning" + suffix);

        // Set, not passed: a period passing could start the city's automatic events.
        sim().time().time = 3;
        sim().update_ui().update_all();
        advance(1.5);
        ASSERT_EQ(sprites->get_front(), 3);
        expect_like_reference("hud_night" + suffix);

        sim().funds().add_funds(150);
        // Late in its slide (15 frames, 0.25 s of 0.3): still coming in, its text already readable.
        // Its sound starts meanwhile, once the loader has decoded it.
        bool heard = false;
        for (int frame = 0; frame < 15; ++frame) {
            advance(FRAME);
            const std::vector<std::string> playing = game->get_audio()->get_playing_sounds();
            heard = heard || std::find(playing.begin(), playing.end(), "message_in") != playing.end();
        }
        EXPECT_TRUE(heard) << "its sound";
        expect_like_reference("hud_message" + suffix);
        advance(6);
    }
}

class MainUITouchWindowTest : public MainUIWindowTest {
protected:
    void SetUp() override {
        touch = true;
        MainUIWindowTest::SetUp();
    }
};

// Larger buttons at the bottom left, the touch screens' menu button, the toolbox menu opening to the
// right of its button.
TEST_F(MainUITouchWindowTest, TheTouchHudWithItsToolboxOpen) {
    sim().time().time = 1;
    sim().update_ui().update_all();
    // Pressed in the frame the HUD was made: the menu still finds its place by the button.
    hud->get_toolbox_button()->set_pressed(true);
    advance(1.5);
    expect_like_reference("hud_touch_toolbox");
}
