/*
 * Drives a real GameMenu in a SceneTree and checks its four states, its tabs and pages, and the
 * highlight that glides between the tabs. Tests set the answers of a fake host, call the menu or
 * push input, step time forward and read the state back. Each step also updates the layout, so
 * rectangles and focus can be checked straight after it. The menu's four signals are logged by
 * name in events, which shows their order as well as their number.
 */
#include "Global/GameMenu/GameMenu.h"

#include "../../support/TempUserDirs.h"
#include "Global/GameMenu/ButtonHighlighter.h"
#include "Global/GameMenu/GameMenuControl.h"
#include "Global/GameMenu/TabButton.h"
#include "Global/ScreenHost.h"
#include "engine/core/SceneTree.h"
#include "engine/gfx/Image.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Stands in for the screen around the menu: blocked and touch are answers a test can change at any
// moment, loaded and returned record the calls that come back.
class FakeHost : public ScreenHost {
public:
    bool is_debug_build() const override { return false; }
    std::string get_display_version() const override { return "0.0.1.0"; }
    bool is_touch_screen() const override { return touch; }
    void new_game() override {}
    void new_city_game() override {}
    void continue_game() override {}
    void toggle_game_menu() override {}
    bool is_game_menu_blocked() const override { return blocked; }
    void load_save(const std::string& path) override { loaded.push_back(path); }
    void return_to_main_menu() override { ++returned; }
    bool is_screen_input_blocked() const override { return false; }

    bool blocked = false;
    bool touch = false;
    std::vector<std::string> loaded;
    int returned = 0;
};

using State = GameMenu::State;

class GameMenuFixture : public ::testing::Test {
protected:
    GameMenuFixture() {
        eng::Gui::of(&tree)->set_viewport({{0, 0}, {2560, 1440}});
        menu = tree.get_root()->create_child<GameMenu>(ScreenContext{.main = &host});
        // Each handler captures its own signal pointer by value, and name_of compares that address
        // with the menu's members to find the name.
        for (auto* signal : {&menu->opening, &menu->opened, &menu->closing, &menu->closed})
            signal->connect([this, signal] { events.push_back(name_of(signal)); });
        step(0);
    }
    std::string name_of(const eng::Signal<>* s) const {
        return s == &menu->opening   ? "opening"
               : s == &menu->opened  ? "opened"
               : s == &menu->closing ? "closing"
                                     : "closed";
    }
    // The end is included, so step(0) runs one frame and step(0.1) runs seven, at t = 0, 1/60 and
    // so on to 6/60. The 1e-9 keeps the rounding of the summed t from dropping the last frame.
    void step(double seconds) {
        for (double t = 0; t < seconds + 1e-9; t += 1.0 / 60) {
            tree.step(1.0 / 60);
            eng::Gui::of(&tree)->update_layout();
        }
    }
    // Brings the menu into a state the way play does.
    void put_in(State state) {
        // Expects the menu to be OFF, as each state is reached through the ones before it. No
        // frame is stepped here, so no timed change can carry the menu past the state asked for.
        if (state == State::OFF)
            return;
        menu->open();
        if (state == State::OPENING)
            return;
        menu->set_on();
        if (state == State::CLOSING)
            menu->close();
    }
    eng::Control* focused() { return eng::Gui::of(&tree)->get_focus_owner(); }

    TempUserDirs dirs;
    eng::SceneTree tree;
    FakeHost host;
    GameMenu* menu = nullptr;
    std::vector<std::string> events;
};

} // namespace

TEST_F(GameMenuFixture, ToggleFollowsTheStateTableBlockedOrNot) {
    struct Case {
        State from;
        bool blocked;
        State to;
        bool handled;
    };
    // Blocking holds back the way to open but not the way to close: OFF and OPENING stay as they
    // are and leave the input unhandled, while ON and CLOSING move on as usual. Toggling in the
    // middle of a transition completes it at once, OPENING to ON and CLOSING to OFF.
    const Case cases[] = {
        {State::OFF, false, State::OPENING, true}, {State::OFF, true, State::OFF, false},
        {State::OPENING, false, State::ON, true},  {State::OPENING, true, State::OPENING, false},
        {State::CLOSING, false, State::OFF, true}, {State::CLOSING, true, State::OFF, true},
        {State::ON, false, State::CLOSING, true},  {State::ON, true, State::CLOSING, true},
    };
    for (const Case& c : cases) {
        menu->set_off();
        // The block is lifted while the start state is set up, so that it bears on try_toggle
        // alone.
        host.blocked = false;
        put_in(c.from);
        ASSERT_EQ(menu->get_state(), c.from);
        host.blocked = c.blocked;
        EXPECT_EQ(menu->try_toggle(true), c.handled) << int(c.from) << " blocked " << c.blocked;
        EXPECT_EQ(menu->get_state(), c.to) << int(c.from) << " blocked " << c.blocked;
        EXPECT_EQ(menu->is_visible(), c.to != State::OFF);
    }
}

TEST_F(GameMenuFixture, TryCloseClosesWhenOpenOrOpeningAndEndsAClosing) {
    // Differs from the toggle in one row: a menu that is still OPENING turns round to CLOSING
    // instead of jumping to ON.
    const std::pair<State, State> cases[] = {{State::OFF, State::OFF},
                                             {State::OPENING, State::CLOSING},
                                             {State::CLOSING, State::OFF},
                                             {State::ON, State::CLOSING}};
    for (const auto& [from, to] : cases) {
        menu->set_off();
        put_in(from);
        menu->try_close();
        EXPECT_EQ(menu->get_state(), to) << int(from);
    }
}

TEST_F(GameMenuFixture, CancelTwiceFinishesTheOpeningAndAThirdStartsClosing) {
    // Sends the key through the tree rather than calling the menu, so the handled flag shows
    // whether the menu took it.
    auto cancel = [this] {
        eng::InputEvent event("ui_cancel", true);
        tree.push_input(event);
        return event.is_handled();
    };
    // Off, the menu does not hear the key: the screen asks it through toggle_game_menu.
    menu->try_toggle();
    EXPECT_EQ(menu->get_state(), State::OPENING);
    EXPECT_TRUE(cancel());
    EXPECT_EQ(menu->get_state(), State::ON);
    // Finishing early by key still gives opened once, just as running out the time would.
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "opened"}));
    EXPECT_TRUE(cancel());
    EXPECT_EQ(menu->get_state(), State::CLOSING);
    step(GameMenu::CLOSE_SECONDS + 0.05);
    EXPECT_EQ(menu->get_state(), State::OFF);
    EXPECT_FALSE(menu->is_visible());
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "opened", "closing", "closed"}));
    EXPECT_EQ(focused(), nullptr) << "no focus is left in the hidden menu";
}

TEST_F(GameMenuFixture, OpeningTurnsOnAfterHalfASecondOnTheSecondTab) {
    menu->try_toggle();
    // Stops short of the full opening time, and the next 0.15 s carries it across, so the change
    // is pinned from both sides.
    step(GameMenu::OPEN_SECONDS - 0.1);
    EXPECT_EQ(menu->get_state(), State::OPENING);
    step(0.15);
    EXPECT_EQ(menu->get_state(), State::ON);
    GameMenuControl* panel = menu->get_panel();
    const std::vector<eng::Button*> tabs = panel->get_tab_buttons();
    EXPECT_EQ(focused(), tabs[GameMenu::FIRST_PAGE]);
    EXPECT_EQ(panel->last_menu_index, GameMenu::FIRST_PAGE);
    EXPECT_EQ(tabs.back()->get_name(), "Return");
    // Each tab with a page shows its page alone and names it in the title.
    const std::vector<eng::Control*> pages = panel->get_pages();
    // Tab i belongs to page i. The loop runs over the pages and not the tabs, because the last
    // tab, Return, has no page.
    for (size_t i = 0; i < pages.size(); ++i) {
        tabs[i]->grab_focus();
        for (size_t j = 0; j < pages.size(); ++j)
            EXPECT_EQ(pages[j]->is_visible(), i == j) << i << " " << j;
        EXPECT_EQ(panel->last_menu_index, int(i));
        EXPECT_EQ(panel->get_title()->get_text(), tabs[i]->get_text());
    }
    // The last page was shown by the loop above and no frame has run since, so its fade has not
    // finished yet.
    EXPECT_LT(pages.back()->get_modulate().a, 1) << "a page fades in";
    step(GameMenuControl::PAGE_FADE_SECONDS + 0.05);
    EXPECT_EQ(pages.back()->get_modulate().a, 1);
    tabs.back()->grab_focus();
    EXPECT_TRUE(pages.back()->is_visible()) << "Return has no page: the last one stays";
    tabs.back()->set_pressed(true);
    tabs.back()->pressed.emit();
    EXPECT_EQ(menu->get_state(), State::CLOSING);
}

TEST_F(GameMenuFixture, BlockedMenuStaysOffAndLeavesTheKey) {
    host.blocked = true;
    EXPECT_FALSE(menu->try_toggle(true));
    EXPECT_EQ(menu->get_state(), State::OFF);
    EXPECT_TRUE(events.empty());
}

TEST(ButtonHighlighter, GlideTimeIsTheSineOfTheTravelledShare) {
    struct Case {
        double distance, width, seconds;
    };
    // The time is sin(share * pi / 2) with share = distance * 1.5 / width. A distance of 2560 /
    // 1.5 gives share 1 and the longest time, 1 s; a third of the width gives share 0.5 and about
    // 0.707 s. The full width gives share 1.5, past the peak of the sine, so it also takes about
    // 0.707 s. A width of 0 gives 0 instead of a division by zero.
    const Case cases[] = {
        {0, 2560, 0},
        {2560.0 / 1.5, 2560, 1.0},
        {2560.0 / 3, 2560, std::sin(0.5 * std::numbers::pi / 2)},
        {2560, 2560, std::sin(1.5 * std::numbers::pi / 2)},
        {100, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ButtonHighlighter::glide_duration(c.distance, c.width), c.seconds, 1e-9) << c.distance;
}

TEST_F(GameMenuFixture, HighlightGlidesToTheFocusedTabAndTakesItsSizePlusTheMargin) {
    menu->try_toggle();
    step(0.1);
    GameMenuControl* panel = menu->get_panel();
    ButtonHighlighter* highlight = panel->get_highlighter();
    const std::vector<eng::Button*> tabs = panel->get_tab_buttons();
    EXPECT_EQ(highlight->get_rect(), highlight->target_of(tabs[GameMenu::FIRST_PAGE]));
    tabs[4]->grab_focus();
    EXPECT_TRUE(highlight->is_gliding());
    const eng::Rect2 target = highlight->target_of(tabs[4]);
    EXPECT_EQ(target.size.x, tabs[4]->get_size().x + 16);
    // A glide time is a sine and so at most 1 s; 1.2 s outlasts whatever distance lies between the
    // two tabs.
    step(1.2);
    EXPECT_FALSE(highlight->is_gliding());
    EXPECT_EQ(highlight->get_rect(), target);
    EXPECT_NEAR(highlight->get_x1(), (highlight->get_global_rect().position.x + target.position.x) / 2560,
                1e-9);
    EXPECT_GT(highlight->get_x2(), highlight->get_x1());
}

// The tabs light where the highlight stands and nowhere else: mid-glide a tab it passes is lit only over
// the highlight's part, and once it arrived the focused tab alone is lit. They show the game behind
// them, made small; on touch screens they draw plain.
TEST_F(GameMenuFixture, TheTabsLightUnderTheGlidingHighlightOnly) {
    menu->try_toggle();
    step(0.6);
    GameMenuControl* panel = menu->get_panel();
    const std::vector<TabButton*>& tabs = panel->get_tabs();
    // The lit part of a tab's width: 0 is dark, 1 is lit from edge to edge.
    auto lit_share = [](const TabButton* tab) { return tab->get_lit_rect().size.x / tab->get_size().x; };
    tabs[5]->grab_focus();
    bool partly = false;
    // Here step(1.0 / 60) runs two frames, at t = 0 and t = 1/60, so 90 rounds cover 3 s. That is
    // well beyond the longest glide, and the checks after the loop can expect it to have arrived.
    for (int frame = 0; frame < 90; ++frame) {
        step(1.0 / 60);
        for (const TabButton* tab : tabs) {
            const double share = lit_share(tab);
            partly = partly || (share > 0.05 && share < 0.95);
            // The lit part is the highlight's edges seen in the tab.
            const double left = tab->get_x1() * 2560 - tab->get_global_rect().position.x;
            // get_x1() is a fraction of the 2560 px screen, and left is that edge measured from
            // the tab's own left side. It is negative when the highlight begins before the tab;
            // the lit part then starts at 0.
            if (share > 0) {
                EXPECT_NEAR(tab->get_lit_rect().position.x, std::max(0.0, left), 1e-6);
            }
        }
    }
    EXPECT_TRUE(partly) << "a glide lights part of the tabs it passes";
    for (size_t i = 0; i < tabs.size(); ++i)
        EXPECT_EQ(lit_share(tabs[i]), i == 5 ? 1.0 : 0.0) << i;

    auto screenshot = std::make_shared<eng::Image>(2560, 1440, eng::Image::Pixel{40, 60, 90, 255});
    panel->opened(screenshot);
    ASSERT_NE(tabs[0]->get_back(), nullptr);
    EXPECT_EQ(tabs[0]->get_back()->get_width(), 2560 / GameMenuControl::BACK_DIVISOR);
    // Compares the pointers, not the pixels: the screenshot is scaled down once and shared.
    EXPECT_EQ(tabs[0]->get_back(), tabs[5]->get_back()) << "one small picture for all the tabs";

    FakeHost touch_host;
    // Set before the menu is created, so the answer already holds while the tabs are being built.
    touch_host.touch = true;
    auto* touch_menu = tree.get_root()->create_child<GameMenu>(ScreenContext{.main = &touch_host});
    step(0);
    touch_menu->get_panel()->opened(screenshot);
    for (const TabButton* tab : touch_menu->get_panel()->get_tabs()) {
        EXPECT_FALSE(tab->is_effect_enabled());
        EXPECT_EQ(tab->get_back(), nullptr);
    }
}
