// The menus through the keyboard and the gamepad: navigation reaches every button, accept presses it,
// the visual novel goes on and back, cancel opens and closes the game menu, whose tabs, save browser
// and confirmations the same keys reach.
#include "Global/GameMenu/GameMenu.h"
#include "Global/SaveManager/FileSystemView/FileSystemView.h"
#include "Global/SaveManager/SaveManager.h"
#include "Main/Game.h"
#include "Main/GameMenuHolder.h"
#include "Main/Main.h"
#include "Main/VN.h"
#include "MainGame/Tools/ChangeNamePopup.h"
#include "StoryMachine/Story.h"
#include "VN/Textbox.h"
#include "VN/VNScreen.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"
#include "engine/ui/LineEdit.h"
#include "support/StartedGame.h"
#include "support/TempUserDirs.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A device: the keyboard's keys or the gamepad's buttons for the same actions.
struct Device {
    const char* name;
    const char* down;
    const char* up;
    const char* accept;
    const char* cancel;
    const char* back;
    const char* right;
    const char* left;
};

const Device KEYBOARD{"keyboard", "Down", "Up", "Return", "Escape", "Backspace", "Right", "Left"};
const Device GAMEPAD{"gamepad", "dpdown", "dpup", "a", "start", "leftshoulder", "dpright", "dpleft"};

class MenuNavigation : public ::testing::TestWithParam<Device> {
protected:
    void SetUp() override {
        std::vector<std::string> errors;
        game = started_game(errors);
        ASSERT_TRUE(game) << (errors.empty() ? "" : errors.front());
        // The loads, the splash and the fade into the main menu; the update notes of a first run go.
        advance(4);
        tap(GetParam().cancel);
        advance(0.5);
    }

    void advance(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60)
            game->frame(1.0 / 60);
    }

    // Presses and releases the device's button (a key name or a gamepad button name).
    void tap(const char* name) {
        const bool pad = std::string(GetParam().name) == "gamepad";
        for (bool pressed : {true, false}) {
            eng::InputEvent e(pad ? eng::InputEvent::Kind::GAMEPAD_BUTTON : eng::InputEvent::Kind::KEY);
            if (pad)
                e.set_control(name);
            else
                e.set_key(name);
            e.set_pressed(pressed);
            game->get_input().parse_input_event(e);
        }
        advance(0.05);
    }

    std::string focused_text() const {
        const auto* button =
            dynamic_cast<const eng::Button*>(eng::Gui::of(&game->get_tree())->get_focus_owner());
        return button ? button->get_text() : std::string("(no button)");
    }

    // The button texts the focus visits going down from the focused one, until it stops or wraps; then
    // back up to where it started.
    std::vector<std::string> walk_down() { return walk(GetParam().down, GetParam().up); }
    std::vector<std::string> walk(const char* forth, const char* back) {
        std::vector<std::string> seen{focused_text()};
        for (int i = 0; i < 8; ++i) {
            tap(forth);
            if (std::find(seen.begin(), seen.end(), focused_text()) != seen.end())
                break;
            seen.push_back(focused_text());
        }
        for (size_t i = 0; i < 8 && focused_text() != seen.front(); ++i)
            tap(back);
        return seen;
    }
    eng::Control* focus_owner() const { return eng::Gui::of(&game->get_tree())->get_focus_owner(); }

    VNScreen* vn() const { return dynamic_cast<VNScreen*>(game->get_main()->vn->get_content()); }
    std::string message() const { return vn()->get_textbox()->get_message(); }
    bool game_menu_open() const {
        eng::Node* menu = game->get_main()->game_menu->get_menu();
        return menu && menu->get("visible").as_bool();
    }

    TempUserDirs dirs;
    std::unique_ptr<Game> game;
};

TEST_P(MenuNavigation, ReachesEveryButtonAndPlaysTheStory) {
    const Device& d = GetParam();
    Main& main = *game->get_main();
    ASSERT_EQ(main.current_screen, "MainMenu");
    // No save yet: Continue is disabled, and the focus passes it by.
    EXPECT_EQ(walk_down(),
              (std::vector<std::string>{"New Game", "City", "Load Game", "Settings", "About", "Quit"}));
    ASSERT_EQ(focused_text(), "New Game");

    tap(d.accept);
    // The opening's first picture fades in, then the textbox slides up.
    advance(2.5);
    ASSERT_EQ(main.current_screen, "VN");
    ASSERT_NE(vn(), nullptr);
    const std::string first = message();
    EXPECT_FALSE(first.empty());
    tap(d.accept);
    EXPECT_NE(message(), first);
    tap(d.back);
    EXPECT_EQ(message(), first);

    // The game menu opens on its save/load tab; left and right walk the tabs.
    tap(d.cancel);
    ASSERT_TRUE(game_menu_open());
    advance(GameMenu::OPEN_SECONDS);
    ASSERT_EQ(focused_text(), "GameMenu-SaveLoad");
    EXPECT_EQ(walk(d.right, d.left),
              (std::vector<std::string>{"GameMenu-SaveLoad", "GameMenu-About", "GameMenu-MainMenu", "Quit",
                                        "GameMenu-Return"}));
    // Down into the browser, down to its first row of cards, accept on the new-save card.
    tap(d.down);
    auto* browser = dynamic_cast<FileSystemView*>(focus_owner());
    ASSERT_NE(browser, nullptr) << focused_text();
    for (int i = 0; i < 3 && !browser->card_at({FileSystemView::CARD_WIDTH / 2, 1}).new_save; ++i)
        if (browser->get_focused_row() == 1)
            break;
        else
            tap(d.down);
    ASSERT_EQ(browser->get_focused_row(), 1);
    tap(d.accept);
    EXPECT_EQ(game->get_save()->latest_save_path, Save::get_save_dir() + "/Save1.lntsav");
    // The story does not move while the menu is open; cancel closes it.
    const std::string shown = message();
    tap(d.cancel);
    advance(GameMenu::CLOSE_SECONDS + 0.1);
    EXPECT_FALSE(game_menu_open());
    EXPECT_EQ(message(), shown);

    // Back to the main menu through its tab and Yes, where Continue is now offered and reached.
    tap(d.cancel);
    advance(GameMenu::OPEN_SECONDS);
    tap(d.right);
    tap(d.right);
    ASSERT_EQ(focused_text(), "GameMenu-MainMenu");
    tap(d.down);
    ASSERT_EQ(focused_text(), "GameMenu-No") << "the answer nearest the tab";
    tap(d.left);
    ASSERT_EQ(focused_text(), "GameMenu-Yes");
    tap(d.accept);
    advance(1.5);
    EXPECT_FALSE(game_menu_open());
    EXPECT_EQ(main.current_screen, "MainMenu");
    EXPECT_EQ(walk_down(), (std::vector<std::string>{"New Game", "City", "Continue", "Load Game", "Settings",
                                                     "About", "Quit"}));
    tap(d.down);
    tap(d.down);
    ASSERT_EQ(focused_text(), "Continue");
    tap(d.accept);
    advance(2.5);
    EXPECT_EQ(main.current_screen, "VN");
    EXPECT_EQ(message(), shown);
}

TEST_P(MenuNavigation, TheStorysMenuIsPickedAtOnceAndGivesTheFocusBack) {
    const Device& d = GetParam();
    game->get_main()->new_game();
    advance(2.5);
    ASSERT_NE(vn(), nullptr);
    game->get_story()->forward_to_choice();
    ChangeNamePopup* popup = vn()->get_name_popup();
    ASSERT_NE(popup, nullptr) << "the opening asks for the name before its menu";
    popup->get_field()->set_text("Ada");
    popup->get_confirm_button()->pressed.emit();
    advance(0.5);
    game->get_story()->forward_to_choice();
    advance(0.2);
    EXPECT_EQ(focused_text(), "Look at the stage") << "the first option, as soon as it slides in";
    tap(d.down);
    EXPECT_EQ(focused_text(), "Check the ledger");
    tap(d.accept);
    EXPECT_EQ(message(),
              "Three pages of debts and one page of names. Regulars, Rosa says, who might come back.");
    EXPECT_EQ(focused_text(), "(no button)");
    advance(1);
    tap(d.accept);
    EXPECT_EQ(message(), "Pay for the lamp oil first. The rest can wait a week.")
        << "accept goes on with the story";
}

INSTANTIATE_TEST_SUITE_P(Devices, MenuNavigation, ::testing::Values(KEYBOARD, GAMEPAD),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
