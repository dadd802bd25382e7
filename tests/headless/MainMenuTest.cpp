// The main menu in the whole game: every button does what it says by mouse, keyboard and gamepad; the
// pages slide in and out and are kept or let go as they should; the mode follows the setting; a new
// game of either kind starts from the initial city; City plays the opening and lands on the map, and a
// save made in the city continues there.
#include "Main/MainMenu.h"
#include "Global/GameSettings/GameSettings.h"
#include "Global/Persistent/Persistent.h"
#include "Global/RichTextLabelTr.h"
#include "Global/SaveManager/SaveManager.h"
#include "Main/Game.h"
#include "Main/Main.h"
#include "MainMenu/FloatingUIPQuad.h"
#include "MainMenu/LanguageRow.h"
#include "MainMenu/LoadGame.h"
#include "MainMenu/MainMenuContent.h"
#include "MainMenu/MaskButton.h"
#include "MainMenu/Navigation.h"
#include "MainMenu/Navigation2D.h"
#include "MainMenu/SaveButtons.h"
#include "MainMenu/SaveInfoPanel.h"
#include "MainMenu/SlideAnimation.h"
#include "MainMenu/SubMenu.h"
#include "MainMenu/UpdateNotes.h"
#include "SimLogic/Club/Funds.h"
#include "SimLogic/SimGame/Sim.h"
#include "SimLogic/Time/Time.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/Story.h"
#include "engine/input/InputEvent.h"
#include "engine/io/TranslationServer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckButton.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"
#include "support/StartedGame.h"
#include "support/TempUserDirs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Starts the whole game for each test and drives it with real input events and fixed frames. Its
// members are public because the tests' lambdas reach them through a MainMenuGame reference, which
// protected members would not allow from a derived test class.
class MainMenuGame : public ::testing::Test {
public:
    // Leaves every test on the main menu with the update notes closed, which the tests take for
    // granted.
    void SetUp() override {
        std::vector<std::string> errors;
        game = started_game(errors);
        ASSERT_TRUE(game) << (errors.empty() ? "" : errors.front());
        advance(4);
        ASSERT_NE(menu(), nullptr);
        // A first run shows the update notes over the menu: they go with cancel.
        key("Escape");
        advance(0.5);
    }
    // Runs whole frames until at least the time asked for has gone by: advance(1.0 / 60) runs
    // exactly one. Slides and fades move only here, so a test that does not advance sees the state
    // right after a call.
    void advance(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60)
            game->frame(1.0 / 60);
    }
    // Takes a copy, because parsing marks an event as handled; the caller's own event stays as it
    // was made.
    void send(eng::InputEvent e) { game->get_input().parse_input_event(e); }
    // Press and release arrive with no frame between them, then a few frames let the game answer
    // before the test looks.
    void key(const char* name) {
        for (bool pressed : {true, false}) {
            eng::InputEvent e(eng::InputEvent::Kind::KEY);
            e.set_key(name);
            e.set_pressed(pressed);
            send(e);
        }
        advance(0.05);
    }
    void pad(const char* button) {
        for (bool pressed : {true, false}) {
            eng::InputEvent e(eng::InputEvent::Kind::GAMEPAD_BUTTON);
            e.set_control(button);
            e.set_pressed(pressed);
            send(e);
        }
        advance(0.05);
    }
    // The pointer moves to the place before it presses there, as a real mouse does, so the press
    // does not come from a pointer that was last seen elsewhere.
    void click(eng::Vector2 at) {
        eng::InputEvent motion(eng::InputEvent::Kind::MOUSE_MOTION);
        motion.set_position(at);
        send(motion);
        for (bool pressed : {true, false}) {
            eng::InputEvent e(eng::InputEvent::Kind::MOUSE_BUTTON);
            e.set_position(at);
            e.set_button(eng::InputEvent::LEFT);
            e.set_pressed(pressed);
            send(e);
        }
        advance(0.05);
    }
    // Where a navigation button is drawn now: on the quad in 3D, on its own place in 2D.
    eng::Vector2 on_screen(const std::string& name) {
        const eng::Rect2 r = menu()->get_navigation()->get_button(name)->get_global_rect();
        // The middle of the button in the flat layout. In 2D this is already the place on screen.
        const eng::Vector2 mid = r.position + r.size / 2;
        if (!menu()->is_3d())
            return mid;
        const eng::ProjectedQuad& quad = menu()->get_quad()->get_quad();
        // The layout is 2560x1440, so the division gives fractions of the quad's surface: (1280,
        // 720) becomes (0.5, 0.5), its middle. Projecting that point gives where the tilted quad
        // shows it. The result is dereferenced unchecked, so the button must be in view.
        return *quad.project(quad.surface_point(mid.x / 2560, mid.y / 1440));
    }
    // Looked up at each call, since leaving the menu discards its content and coming back makes
    // another. It is null while another screen is shown, and a pointer kept from before is no
    // longer valid then.
    MainMenuContent* menu() const {
        return dynamic_cast<MainMenuContent*>(game->get_main()->main_menu->get_content());
    }
    Main& main() const { return *game->get_main(); }
    Sim& sim() const { return *game->get_sim(); }
    // An empty name means that nothing has the focus.
    std::string focused_name() const {
        const eng::Control* c = eng::Gui::of(&game->get_tree())->get_focus_owner();
        return c ? c->get_name() : std::string();
    }
    // The name of the event whose story is loaded, such as ec_1 for the opening, or an empty
    // string when there is none.
    std::string current_event() const {
        const auto& root = game->get_story()->get_current_root();
        return root ? std::string(root->name.view()) : std::string();
    }
    // For controls drawn in their own place; the buttons on the 3D quad need on_screen instead.
    static eng::Vector2 center_of(const eng::Control& c) {
        const eng::Rect2 r = c.get_global_rect();
        return r.position + r.size / 2;
    }
    // Two seconds let the change of screen finish. A test that wants the screen reached at the
    // very moment of the end calls end() on the story itself.
    void end_story() {
        game->get_story()->end();
        advance(2);
    }

    // Declared before the game, so the temporary folders exist when SetUp starts it and are
    // removed only after it is gone.
    TempUserDirs dirs;
    std::unique_ptr<Game> game;
};

} // namespace

// Three ways to press in two modes make six rounds in one running game. Each round opens and
// closes three pages, plays a new game and comes back to the menu, so a round also shows that the
// one before left the menu usable.
TEST_F(MainMenuGame, EveryButtonDoesWhatItsRowSaysByMouseKeyboardAndGamepad) {
    struct Way {
        const char* what;
        // Presses the button of that name in the menu as it is.
        std::function<void(MainMenuGame&, const std::string&)> press;
    };
    // Makes the press for keyboard and gamepad alike. The first letter tells them apart: the D of
    // Down and the R of Return go to the keyboard, while dpdown and a go to the gamepad. Other
    // names need these tests changed.
    auto by_keys = [](const char* down, const char* accept) {
        return [down, accept](MainMenuGame& t, const std::string& name) {
            // Walks down from wherever the focus is, at most 8 steps, so a button that cannot be
            // reached fails the assertion below instead of looping for ever.
            for (int i = 0; i < 8 && t.focused_name() != name; ++i)
                down[0] == 'D' ? t.key(down) : t.pad(down);
            ASSERT_EQ(t.focused_name(), name);
            accept[0] == 'R' ? t.key(accept) : t.pad(accept);
        };
    };
    const std::vector<Way> ways = {
        {"mouse", [](MainMenuGame& t, const std::string& name) { t.click(t.on_screen(name)); }},
        {"keyboard", by_keys("Down", "Return")},
        {"gamepad", by_keys("dpdown", "a")},
    };
    for (bool use_3d : {true, false}) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(way.what) + (use_3d ? " in 3D" : " in 2D"));
            game->get_settings()->set_setting("Use3dMainMenu", use_3d);
            advance(0.5);
            ASSERT_EQ(menu()->is_3d(), use_3d);
            // The pages: each slides in over the navigation and its Back slides it out.
            for (const char* page : {"LoadGame", "Settings", "About"}) {
                way.press(*this, page);
                // A little longer than the slide, so the page is at rest when it is checked.
                advance(SlideAnimation::SECONDS + 0.1);
                ASSERT_NE(menu()->get_open_page(), nullptr) << page;
                EXPECT_EQ(menu()->get_open_page()->get_name(), page);
                // Both navigations are checked whatever the mode, since the one not in use must
                // not appear behind the page either.
                EXPECT_FALSE(menu()->get_quad()->is_visible() || menu()->get_navigation_2d()->is_visible())
                    << "the navigation slid out";
                EXPECT_EQ(focused_name(), "Back");
                // The mouse round clicks the page's Back button; the keyboard and the gamepad
                // rounds both close the page with Escape.
                way.what[0] == 'm' ? click(center_of(*menu()->get_open_page()->get_back())) : key("Escape");
                advance(SlideAnimation::SECONDS + 0.1);
                EXPECT_EQ(menu()->get_open_page(), nullptr);
            }
            // New Game plays the opening as a replay; back in the menu the next way goes on.
            sim().funds().add_funds(500);
            way.press(*this, "NewGame");
            advance(2);
            EXPECT_EQ(main().current_screen, "VN");
            EXPECT_EQ(current_event(), "ec_1");
            EXPECT_EQ(sim().funds().funds, sim().funds().initial_funds)
                << "the new game's city is the initial one";
            end_story();
            ASSERT_EQ(main().current_screen, "MainMenu");
        }
    }
}

TEST_F(MainMenuGame, TheLoadPageIsKeptTheOthersComeAndGoAndLeavingDiscardsThemAll) {
    // This pointer is good until new_game() below leaves the screen; after that the test asks the
    // screen for its content again.
    MainMenuContent* m = menu();
    LoadGame* load = m->get_load_game();
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->get_parent(), m->get_menu()) << "made with the menu, hidden";
    EXPECT_FALSE(load->is_visible());
    EXPECT_EQ(m->get_settings_page(), nullptr) << "made and added only when opened";
    // The second round finds the pages as the first left them, which shows that closing them
    // allows another opening.
    for (int round = 0; round < 2; ++round) {
        m->open_page("LoadGame");
        advance(SlideAnimation::SECONDS + 0.1);
        EXPECT_EQ(m->get_open_page(), load) << "the same page object each time";
        m->close_page();
        advance(SlideAnimation::SECONDS + 0.1);
        EXPECT_EQ(load->get_parent(), m->get_menu());
        EXPECT_FALSE(load->is_visible());
        m->open_page("Settings");
        // A page gets its parent as soon as it is opened, with no frame in between. It is then
        // closed before its slide has begun.
        EXPECT_EQ(m->get_settings_page()->get_parent(), m->get_menu());
        m->close_page();
        advance(SlideAnimation::SECONDS + 0.1);
        // The page object is still there to be asked, but it is out of the tree, unlike the load
        // page, which stays under the menu hidden.
        EXPECT_EQ(m->get_settings_page()->get_parent(), nullptr) << "taken out after its closing";
    }
    // A page closed while it slides in slides back from where it was.
    m->open_page("About");
    advance(SlideAnimation::SECONDS / 4);
    // The progress a quarter of the way in. One frame after closing it must be smaller, so the
    // slide turns round where it is and does not first run to its end.
    const double part = m->get_menu_ap()->get_progress();
    m->close_page();
    advance(1.0 / 60);
    EXPECT_LT(m->get_menu_ap()->get_progress(), part);
    advance(SlideAnimation::SECONDS);
    EXPECT_EQ(m->get_open_page(), nullptr);

    main().new_game();
    advance(2);
    EXPECT_EQ(main().main_menu->get_content(), nullptr)
        << "leaving the screen discards the menu and its pages";
}

TEST_F(MainMenuGame, TheLoadPageShowsThePressedSavesDetailsAndLoadsIt) {
    Save& save = *game->get_save();
    // A save needs a game in progress. This one is in the opening, which is why loading it at the
    // end must lead back to ec_1 on the visual novel.
    main().new_game();
    advance(2);
    eng::IniFile file = save.new_save();
    const std::string path = Save::get_save_dir() + "/" + Save::slot_file_name(1);
    ASSERT_EQ(save.save(path, nullptr, file), eng::OK);
    main().return_to_main_menu();
    advance(2);
    ASSERT_EQ(main().current_screen, "MainMenu");
    MainMenuContent* m = menu();
    m->open_page("LoadGame");
    advance(SlideAnimation::SECONDS + 0.1);
    SaveInfoPanel* panel = m->get_load_game()->get_info_panel();
    EXPECT_FALSE(panel->is_visible()) << "nothing selected yet";
    // Selects the save by its path without going through a click on the list; the panel then fades
    // in, so the test waits for the fade.
    panel->select(path);
    advance(SaveInfoPanel::FADE_SECONDS + 0.1);
    EXPECT_TRUE(panel->is_visible());
    EXPECT_FALSE(panel->get_buttons()->get_node_as<eng::Button>("Overwrite")->is_visible())
        << "the main menu has no picture of a game to store";
    panel->get_buttons()->load();
    advance(2);
    EXPECT_EQ(main().current_screen, "VN");
    EXPECT_EQ(current_event(), "ec_1");
}

TEST_F(MainMenuGame, TheModeFollowsTheSettingAtOnceAndTouchScreensKeepThePictureMenu) {
    GameSettings& settings = *game->get_settings();
    EXPECT_TRUE(menu()->is_3d()) << "3D by default on the desktop";
    EXPECT_TRUE(menu()->get_quad()->is_visible());
    EXPECT_EQ(menu()->get_navigation_2d()->get_picture(), nullptr) << "the 3D menu holds no button pictures";
    // No frame runs between the setting and the checks: the menu must change its mode within the
    // call.
    settings.set_setting("Use3dMainMenu", false);
    EXPECT_FALSE(menu()->get_quad()->is_visible());
    EXPECT_TRUE(menu()->get_navigation_2d()->is_visible());
    EXPECT_NE(menu()->get_navigation_2d()->get_picture(), nullptr);
    EXPECT_EQ(menu()->get_navigation_2d()->get_shown(), "NewGame") << "the focused button is lit";
    settings.set_setting("Use3dMainMenu", true);
    EXPECT_TRUE(menu()->get_quad()->is_visible());
    EXPECT_FALSE(menu()->get_navigation_2d()->is_visible());

    // The menu is left and entered again after this, so that its content is made anew with a touch
    // screen present. The setting is still true from above, so only the touch screen can be what
    // keeps the menu in 2D.
    main().fake_touch_screen = true;
    main().new_game();
    advance(2);
    main().return_to_main_menu();
    advance(2);
    EXPECT_FALSE(menu()->is_3d()) << "a touch screen uses the picture menu whatever the setting";
    settings.set_setting("Use3dMainMenu", true);
    EXPECT_FALSE(menu()->is_3d());
}

TEST_F(MainMenuGame, SwitchingTheLanguageRepaintsTheLabelsAndTheButtonPictures) {
    // Only the 2D menu holds button pictures, so there would be nothing to compare in 3D.
    game->get_settings()->set_setting("Use3dMainMenu", false);
    advance(0.1);
    Navigation2D& pictures = *menu()->get_navigation_2d();
    const auto english = pictures.get_picture();
    // Through the row of language buttons, as a player does.
    menu()->get_language_row()->get_node_as<eng::Button>("zh_CN")->pressed.emit();
    advance(0.1);
    EXPECT_EQ(game->get_translations().get_locale(), "zh_CN");
    EXPECT_EQ(pictures.get_locale(), "zh_CN");
    EXPECT_NE(pictures.get_picture(), english);
    EXPECT_EQ(Navigation2D::picture_path("Buttons", "zh_CN"),
              "res://src/MainMenu/PreRender/Buttons-zh_CN.png");
    // A locale that has no picture of its own takes the English one, so the path always names one
    // to load.
    EXPECT_EQ(Navigation2D::picture_path("Buttons", "xx_XX"),
              "res://src/MainMenu/PreRender/Buttons-en_US.png");
    eng::Gui::of(&game->get_tree())->update_layout();
    // Every label of the menu is a key shown in the game's language (the version is no text to translate).
    auto shown = [this](const eng::Button* b) {
        return b->is_auto_translate() ? game->get_translations().tr(b->get_text()) : b->get_text();
    };
    for (const Navigation::Entry& entry : Navigation::BUTTONS)
        EXPECT_TRUE(game->get_translations().has_translation(entry.text, "zh_CN")) << entry.text;
    EXPECT_EQ(shown(menu()->get_navigation()->get_button("City")), "城市");
    EXPECT_EQ(shown(menu()->get_side_button("GalleryButton")), "回想");
    EXPECT_EQ(menu()->get_update_notes()->get_text()->get_locale(), "zh_CN");
    EXPECT_TRUE(menu()->get_update_notes()->get_language_button("zh_CN")->is_pressed());
    EXPECT_EQ(menu()->get_version()->get_text(), "version 0.0.1.0");
}

// Each start is tried from a city that was played on and again right after loading that city,
// since a load writes the old values into the same Sim the new game uses.
TEST_F(MainMenuGame, EitherNewGameStartsFromTheInitialCityAfterAnotherGameOrALoad) {
    Save& save = *game->get_save();
    const int64_t initial_funds = sim().funds().initial_funds;
    const int64_t initial_time = sim().time().initial_time;
    // A game played on: funds spent and time gone by, saved.
    main().new_city_game();
    advance(2);
    // 777 funds and the time passed next take the city off both initial values, so that the save
    // holds something a new game has to undo.
    sim().funds().add_funds(777);
    sim().time().pass_time(3);
    eng::IniFile file = save.new_save();
    const std::string path = Save::get_save_dir() + "/" + Save::slot_file_name(1);
    ASSERT_EQ(save.save(path, nullptr, file), eng::OK);
    for (const char* start : {"NewGame", "City", "NewGame-after-load", "City-after-load"}) {
        SCOPED_TRACE(start);
        const std::string name = start;
        // The suffix decides whether the old save is loaded first, and the beginning of the name
        // decides which kind of game starts: City-after-load loads the save and then starts a city
        // game.
        if (name.ends_with("after-load")) {
            main().return_to_main_menu();
            advance(2);
            main().load_save(path);
            advance(2);
            // Makes sure there is an old city to get rid of; otherwise the checks below would
            // compare the initial city with itself.
            ASSERT_EQ(sim().funds().funds, initial_funds + 777) << "the load brought the old city back";
        }
        main().return_to_main_menu();
        advance(2);
        name.starts_with("City") ? main().new_city_game() : main().new_game();
        advance(2);
        EXPECT_EQ(sim().funds().funds, initial_funds);
        EXPECT_EQ(sim().time().time, initial_time);
        EXPECT_EQ(current_event(), "ec_1");
        // A save made now carries the new city, not the old one.
        eng::IniFile fresh = save.new_save();
        // A missing key reads as -1, so a save without the funds does not pass for one with the
        // right funds.
        EXPECT_EQ(fresh.get_value("Funds", "funds").as_int(-1), initial_funds);
    }
}

TEST_F(MainMenuGame, CityPlaysTheOpeningLandsOnTheMapAndASaveThereContinuesOnTheMap) {
    Save& save = *game->get_save();
    click(on_screen("City"));
    advance(2);
    ASSERT_EQ(main().current_screen, "VN");
    ASSERT_EQ(current_event(), "ec_1");
    // The default is true, so the check passes only if the flag was really set to false. The
    // save's own copy of the flag is read below with the same default.
    EXPECT_FALSE(main().get_flag(Main::IS_REPLAY_MODE, true));
    // Ends the story without advancing: the map is shown only for a moment, and after two more
    // seconds the city's first event has already taken the screen back to the visual novel.
    game->get_story()->end();
    EXPECT_EQ(main().current_screen, "Map") << "the opening's end lands on the map";
    advance(2);
    // The city has begun: its first automatic event follows on the visual novel.
    ASSERT_EQ(current_event(), "d1_1");
    eng::IniFile file = save.new_save();
    EXPECT_FALSE(file.get_value("Main", Main::IS_REPLAY_MODE).as_bool(true)) << "the save records the mode";
    const std::string path = Save::get_save_dir() + "/" + Save::slot_file_name(1);
    ASSERT_EQ(save.save(path, nullptr, file), eng::OK);

    // A replay's event ends on the main menu; Continue of the city save ends on the map again.
    main().return_to_main_menu();
    advance(2);
    // The replay in between leaves the game in the other mode. Continue must therefore take the
    // mode from the save, or d1_1 would end on the main menu as the replay did.
    main().new_game();
    advance(2);
    end_story();
    ASSERT_EQ(main().current_screen, "MainMenu");
    click(on_screen("Continue"));
    advance(2);
    ASSERT_EQ(current_event(), "d1_1");
    game->get_story()->end();
    EXPECT_EQ(main().current_screen, "Map");
}

TEST_F(MainMenuGame, TheUpdateNotesShowOncePerVersionUnlessTickedAndTheButtonAlwaysOpensThem) {
    UpdateNotes* notes = menu()->get_update_notes();
    EXPECT_FALSE(notes->is_showing()) << "closed in SetUp";
    // Ticking the box is recorded in the persistent data at once, with no frame and no closing of
    // the notes needed.
    notes->get_do_not_show_again()->set_pressed(true);
    EXPECT_TRUE(game->get_persistent()->get_value(UpdateNotes::SECTION, UpdateNotes::KEY, false).as_bool());
    // open() respects the tick and does nothing here, while the side button and popup_notes() show
    // the notes all the same.
    notes->open();
    advance(0.1);
    EXPECT_FALSE(notes->is_showing()) << "ticked: they do not pop up by themselves";
    menu()->get_side_button("UpdateNotesButton")->pressed.emit();
    // Shorter than the fade, so the first click below still falls within it.
    advance(0.05);
    EXPECT_TRUE(notes->is_showing()) << "the button opens them whatever the box says";
    // While they fade in a click beside them does not close them; afterwards it fades them out.
    click({60, 60});
    EXPECT_TRUE(notes->is_showing());
    advance(UpdateNotes::FADE_SECONDS);
    EXPECT_DOUBLE_EQ(notes->get_modulate().a, 1.0) << "opaque once faded in";
    click({60, 60});
    // is_showing() turns false as soon as the closing begins, while is_visible() stays true until
    // the fade has ended, so the two differ in between.
    EXPECT_FALSE(notes->is_showing());
    EXPECT_TRUE(notes->is_visible()) << "still fading out";
    advance(UpdateNotes::FADE_SECONDS + 0.1);
    EXPECT_FALSE(notes->is_visible());

    // A language picked in the notes is the game's language and the notes' own.
    notes->popup_notes();
    advance(UpdateNotes::FADE_SECONDS + 0.1);
    // With no frame in between, both the game and the notes must already have the new language.
    notes->get_language_button("zh_TW")->pressed.emit();
    EXPECT_EQ(game->get_translations().get_locale(), "zh_TW");
    EXPECT_EQ(notes->get_text()->get_locale(), "zh_TW");
}
