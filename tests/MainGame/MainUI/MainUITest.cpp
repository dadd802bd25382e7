/*
 * Builds the HUD in its pointer or touch variant inside a small simulation and drives it as a
 * player would, by button signals, injected clicks and frames of the tree clock. The tests then
 * read back what the HUD shows: its menu button, the toolbox menu and its entries, the panels the
 * story unlocks, the time displays and the tutorial highlights. Simulation, story, notifier and
 * host come from the fixture through one shared context. Layout and animations move only with
 * frames, so most checks come after an advance() that is just long enough.
 */
#include "MainGame/MainUI/MainUI.h"
#include "MainGame/MainUI/MainUITouch.h"

#include "Global/Notifier/MessagePanel.h"
#include "MainGame/MainPlans/MainPlans.h"
#include "MainGame/MainUI/APPanel.h"
#include "MainGame/MainUI/Clock.h"
#include "MainGame/MainUI/Fame.h"
#include "MainGame/MainUI/GameMenuButton.h"
#include "MainGame/MainUI/GameMenuButtonMobile.h"
#include "MainGame/MainUI/MapButtonMenuButtonMobile.h"
#include "MainGame/MainUI/MapPanelButton.h"
#include "MainGame/MainUI/PassTime.h"
#include "MainGame/MainUI/TimeTree.h"
#include "MainGame/MainUI/ToolboxButton.h"
#include "MainGame/MainUI/ToolboxMenu.h"
#include "MainGame/RecordBook/RecordBook.h"
#include "MainGame/Stats/Stats.h"
#include "MainGame/Tools/ChangeClubNamePopup.h"
#include "MainGame/TutorialAnchor.h"
#include "engine/gfx/NullRenderer.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Label.h"
#include "engine/ui/LineEdit.h"
#include "engine/ui/PanelContainer.h"

#include "HudFixture.h"

namespace {

class MainUITest : public HudFixture {
protected:
    // Makes a HUD in the tree's root and keeps it in `hud`. The tree owns it, so `hud` is valid
    // only while the HUD stays in the tree or someone holds what remove_child returned.
    MainUI* make(bool touch) {
        // Set before the HUD is made, because the mobile menu button removes itself when the host
        // reports no touch screen.
        host.touch = touch;
        hud = touch ? tree.get_root()->create_child<MainUITouch>(context)
                    : tree.get_root()->create_child<MainUI>(context);
        // Exactly one drawn frame: the loop in advance() stops at FRAME - 1e-9, so rounding cannot
        // add a second.
        advance(FRAME, true);
        return hud;
    }
    eng::Gui& gui() { return *eng::Gui::of(&tree); }
    // Sends a press and then a release of button 1 at the same point, straight into the Gui. No
    // frame passes between them, so whatever a click defers is still pending when this returns.
    void click_at(eng::Vector2 at) {
        for (bool down : {true, false}) {
            eng::InputEvent e(eng::InputEvent::Kind::MOUSE_BUTTON);
            e.set_button(1);
            e.set_pressed(down);
            e.set_position(at);
            gui().input(e);
        }
    }
    MainUI* hud = nullptr;
};

} // namespace

TEST_F(MainUITest, ThePointerAndTouchVariantsDifferInTheirMenuButtonAndWhereTheToolboxOpens) {
    struct Case {
        bool touch;
        const char* name;
        const char* menu_button;
    };
    for (const Case& c :
         {Case{false, "MainUI", "GameMenuButton"}, Case{true, "MainUITouch", "GameMenuButtonMobile"}}) {
        SCOPED_TRACE(c.name);
        make(c.touch);
        EXPECT_EQ(hud->get_name(), c.name);
        ASSERT_NE(hud->get_game_menu_button(), nullptr);
        EXPECT_EQ(hud->get_game_menu_button()->get_name(), c.menu_button);
        hud->get_game_menu_button()->pressed.emit();
        EXPECT_EQ(host.toggles, 1);
        // The host outlives both cases, so the count goes back to 0 for the second one to find 1
        // again.
        host.toggles = 0;

        ToolboxButton* toolbox = hud->get_toolbox_button();
        toolbox->set_pressed(true);
        advance(FRAME, true);
        ToolboxMenu* menu = toolbox->get_menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->get_parent(), hud) << "the menu goes into the HUD";
        const eng::Rect2 button = toolbox->get_global_rect();
        const eng::Rect2 panel = menu->get_panel()->get_global_rect();
        // With a button whose top is at y = 600, the panel must end at y = 580, give or take one
        // pixel. Both variants share this; only the horizontal side differs.
        EXPECT_NEAR(panel.bottom(), button.top() - 20, 1) << "above the button, moved up by 20";
        if (c.touch)
            EXPECT_NEAR(panel.left(), button.right() - 10, 1) << "to its right";
        else
            EXPECT_NEAR(panel.right(), button.right() - 10, 1) << "ending at its right edge";
        toolbox->set_pressed(false);
        // The menu outlives the release of the button until its close animation is over; the extra
        // 0.1 s takes the clock past that end.
        advance(ToolboxMenu::CLOSE_TIME + 0.1, true);
        EXPECT_EQ(toolbox->get_menu(), nullptr);
        // The owner returned by remove_child is dropped here, which destroys this HUD before the
        // next case makes its own under the same root.
        tree.get_root()->remove_child(hud);
    }
}

TEST_F(MainUITest, TheMobileMenuButtonRemovesItselfOffTouchScreens) {
    auto* mobile = tree.get_root()->create_child<GameMenuButtonMobile>(context);
    // The button is expected to delete itself, so it is watched through a reference that turns
    // null; the raw pointer must not be used after the frame.
    eng::ObjectRef ref(mobile);
    advance(FRAME);
    EXPECT_EQ(ref.get(), nullptr);
    host.touch = true;
    eng::ObjectRef kept(tree.get_root()->create_child<GameMenuButtonMobile>(context));
    advance(FRAME);
    EXPECT_NE(kept.get(), nullptr);
}

TEST_F(MainUITest, ThePanelButtonsAppearOnceTheStoryEnablesThemAndOpenTheirPanelsInTheHud) {
    make(false);
    // The paths name the events that unlock each button. Neither event has been seen yet, so both
    // buttons must still be hidden.
    sim->update_ui().show_main_plans_event_path = "%d3_1";
    sim->update_ui().show_record_book_event_path = "%e2";
    MapPanelButton* plans = hud->get_main_plans_button();
    MapPanelButton* book = hud->get_record_book_button();
    EXPECT_FALSE(plans->is_visible());
    EXPECT_TRUE(plans->is_disabled());
    // `seen` is a plain field and tells nobody of a change; the `updated` signal after it is what
    // makes the buttons look again.
    event("d3_1")->seen = true;
    sim->event().updated.emit();
    EXPECT_TRUE(plans->is_visible());
    EXPECT_FALSE(plans->is_disabled());
    EXPECT_FALSE(book->is_visible()) << "each follows its own flag";

    // The second press comes while the first panel is still open and must not stack another one,
    // which the count of MainPlans children below proves.
    plans->pressed.emit();
    plans->pressed.emit();
    ASSERT_NE(dynamic_cast<MainPlans*>(plans->get_panel()), nullptr);
    EXPECT_EQ(plans->get_panel()->get_parent(), hud);
    int panels = 0;
    for (eng::Node* child : hud->get_children())
        panels += dynamic_cast<MainPlans*>(child) != nullptr;
    EXPECT_EQ(panels, 1) << "one at a time";
    // Closing takes time as well: the button lets go of its panel only after the animation, so
    // get_panel() is read after OPEN_SECONDS and a margin.
    plans->get_panel()->play("close");
    advance(PanelPopup::OPEN_SECONDS + 0.1, true);
    EXPECT_EQ(plans->get_panel(), nullptr);

    event("e2")->seen = true;
    sim->event().updated.emit();
    book->pressed.emit();
    EXPECT_NE(dynamic_cast<RecordBook*>(book->get_panel()), nullptr);
}

TEST_F(MainUITest, TheToolboxMenuLeavesThroughItsCloseAnimationHoweverItIsClosed) {
    make(false);
    ToolboxButton* toolbox = hud->get_toolbox_button();
    toolbox->set_pressed(true);
    ToolboxMenu* menu = toolbox->get_menu();
    EXPECT_EQ(menu->get_animation(), "open");
    // The entries arrive one after another.
    advance(MapButtonMenuButtonMobile::STAGGER / 2, true);
    // Half a stagger in, the first entry is already opaque while the next has not begun to appear.
    EXPECT_EQ(menu->get_entry("PlayletTracker")->get_modulate().a, 1.0);
    EXPECT_EQ(menu->get_entry("ChangeClubName")->get_modulate().a, 0.0);
    // Long enough for the later entry to finish its slide, so its offset can be compared with
    // exactly 0.
    advance(MapButtonMenuButtonMobile::SLIDE_TIME + 0.2, true);
    EXPECT_EQ(menu->get_entry("ChangeClubName")->get_transform_offset().x, 0.0);

    // A click outside it closes it; the button is up again at the end of that frame.
    click_at({1280, 700});
    // Closing is not yet removal: `menu` may still be read here because the object lives on until
    // CLOSE_TIME has passed.
    EXPECT_EQ(menu->get_animation(), "close");
    EXPECT_TRUE(menu->is_visible());
    EXPECT_LT(menu->get_entry("ChangeClubName")->get_transform_offset().x, 1e-9);
    advance(FRAME, true);
    EXPECT_FALSE(toolbox->is_pressed());
    advance(ToolboxMenu::CLOSE_TIME + 0.1, true);
    EXPECT_EQ(toolbox->get_menu(), nullptr);
}

TEST_F(MainUITest, TheToolboxRenamesTheClubThroughItsDialogAndOpensThePlayletTracker) {
    make(false);
    hud->get_toolbox_button()->set_pressed(true);
    hud->get_toolbox_button()->get_menu()->press("ChangeClubName");
    auto* popup = hud->get_node_as<ChangeClubNamePopup>("ChangeClubNamePopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->is_open());
    popup->get_field()->set_text("Lantern Keepers");
    popup->confirm();
    EXPECT_EQ(sim->club().club_name, "Lantern Keepers");
    EXPECT_EQ(notifier->get_texts(), (std::vector<std::string>{"Club name changed to Lantern Keepers"}));

    // Choosing an entry closes the menu too. The button must be up again before the next step,
    // which opens a new menu by pressing it.
    advance(ToolboxMenu::CLOSE_TIME + 0.1, true);
    ASSERT_FALSE(hud->get_toolbox_button()->is_pressed());
    hud->get_toolbox_button()->set_pressed(true);
    hud->get_toolbox_button()->get_menu()->press("PlayletTracker");
    EXPECT_NE(hud->find_child("Stats"), nullptr) << "the playlet tracker beside the menu";
}

// A HUD that shows the same thing builds no list: the triangle's glow is a live value of the list,
// replayed alone; a change of what it shows builds again.
TEST_F(MainUITest, AStillHudBuildsNothing) {
    make(false);
    // Lets the opening frames settle, and the play below takes up the current picture, so that the
    // count starts from a HUD at rest.
    advance(1.0, true);
    eng::NullRenderer renderer;
    gui().play(renderer);
    const uint64_t built = gui().get_list_build_count();
    int replays = 0, whole = 0;
    for (int frame = 0; frame < 120; ++frame) {
        tree.step(FRAME);
        gui().draw();
        if (!gui().has_new_picture())
            continue;
        // A picture with a replay area redraws only that part and counts as a replay; one without
        // it is a whole redraw, which a still HUD must not cause in these 120 frames (2 s).
        ++(gui().get_replay_area() ? replays : whole);
        gui().play(renderer);
    }
    EXPECT_EQ(gui().get_list_build_count(), built);
    EXPECT_EQ(whole, 0);
    EXPECT_GT(replays, 0) << "the glow replays";
    // The counterpart: a passed period changes what the HUD shows, so the build count must now
    // rise. Without this, a HUD that never rebuilt would pass.
    sim->time().pass_time(1);
    advance(FRAME, true);
    EXPECT_GT(gui().get_list_build_count(), built);
}

TEST_F(MainUITest, EveryDisplayRefreshesWhenTheMapIsEnteredAgain) {
    make(false);
    // Holding the returned owner keeps the HUD alive outside the tree, so `hud` stays valid until
    // it is added back.
    std::unique_ptr<eng::Node> away = tree.get_root()->remove_child(hud);
    // A load changes the state behind the signals' back.
    sim->time().time = 6;
    sim->funds().funds = 5;
    tree.get_root()->add_child(std::move(away));
    sim->update_ui().on_screen_entering("Map");
    EXPECT_EQ(hud->get_clock()->get_dayperiod_label()->get_text(), "Evening");
    EXPECT_EQ(hud->get_clock()->get_weekday_label()->get_text(), "Tuesday");
    EXPECT_EQ(hud->get_time_tree()->get_current_node(), "Evening");
}

// The tutorial moves its highlight of an element (a control of the element's name in its group) onto
// the middle of the HUD's element of that name.
TEST_F(MainUITest, TheTutorialsHighlightsLandOnTheHudsElements) {
    make(false);
    tree.set_meta("enable_main_plans", true);
    hud->get_main_plans_button()->refresh();
    auto* overlay = tree.get_root()->create_child<eng::Control>("Overlay");
    overlay->set_anchors_and_offsets_preset(eng::Control::Preset::FULL_RECT);
    std::vector<std::pair<eng::Control*, eng::Control*>> pairs;
    for (eng::Control* element :
         std::initializer_list<eng::Control*>{hud->get_clock(), hud->get_pass_time(), hud->get_ap(),
                                              hud->get_fame(), hud->get_main_plans_button()}) {
        // The highlight is matched by name and group, so it takes the element's own name. Its 40
        // by 40 size differs from the element's, which is why centres are compared and not
        // corners.
        auto* highlight = overlay->create_child<eng::Control>(element->get_name());
        highlight->set_custom_minimum_size({40, 40});
        highlight->add_to_group(TutorialAnchor::NODES_GROUP);
        pairs.emplace_back(element, highlight);
    }
    // Its anchors place the highlights at the end of a frame in which the HUD's layout changed.
    hud->get_clock()->update_minimum_size();
    advance(3 * FRAME, true);
    for (const auto& [element, highlight] : pairs) {
        SCOPED_TRACE(element->get_name());
        const eng::Rect2 e = element->get_global_rect(), h = highlight->get_global_rect();
        // For example, an element at x = 20 and 100 wide has its middle at 70, so the 40 wide
        // highlight must start at 50.
        EXPECT_NEAR(h.position.x + h.size.x / 2, e.position.x + e.size.x / 2, 1.0);
        EXPECT_NEAR(h.position.y + h.size.y / 2, e.position.y + e.size.y / 2, 1.0);
    }
}
