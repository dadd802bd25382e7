/*
 * Checks what dismisses the splash, what gets past it, and when. Each test starts with make, which
 * adds a splash, counts its closing signal and steps the tree; send then pushes an event through
 * the tree and tells whether it stayed unhandled. show_text is the turning point: input before it
 * is swallowed and can close the splash later, input after it can close it directly. A test that
 * makes a second splash removes the first one beforehand.
 */
#include "MainMenu/Splash.h"

#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputMap.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Kind = eng::InputEvent::Kind;

// The splash in a tree with the game's input map; what closed it and what got past it are recorded.
class SplashFixture : public ::testing::Test {
protected:
    void make(bool touch = false, bool skip = false) {
        splash = tree.get_root()->create_child<Splash>(touch, skip);
        // Connected before the first step, so that a closing sent too early would be counted as
        // well.
        splash->closing.connect([this] { ++closings; });
        eng::Gui::of(&tree)->set_viewport({{0, 0}, {2560, 1440}});
        tree.step(0);
    }
    // Sends the event; true when it went on past the splash.
    bool send(eng::InputEvent event) {
        // The event is taken by value, so handling it here leaves the one in a case table
        // untouched. It is annotated before the push, so that the splash sees it with what the map
        // adds.
        map.annotate(event);
        tree.push_input(event);
        return !event.is_handled();
    }
    static eng::InputEvent key(const char* name, bool pressed) {
        eng::InputEvent e(Kind::KEY);
        e.set_key(name);
        e.set_pressed(pressed);
        return e;
    }
    static eng::InputEvent mouse(int button, bool pressed) {
        eng::InputEvent e(Kind::MOUSE_BUTTON);
        e.set_button(button);
        e.set_position({1280, 720});
        e.set_pressed(pressed);
        return e;
    }
    static eng::InputEvent of_kind(Kind kind, const char* control = "a") {
        eng::InputEvent e(kind);
        e.set_control(control);
        e.set_pressed(true);
        return e;
    }

    eng::SceneTree tree;
    eng::InputMap map = eng::InputMap::with_defaults();
    Splash* splash = nullptr;
    int closings = 0;
};

} // namespace

TEST_F(SplashFixture, EachDeviceDismissesItOnceItsTextShows) {
    struct Case {
        const char* what;
        std::vector<eng::InputEvent> events;
        // After which event (by index) it closes; nullopt: it stays.
        std::optional<size_t> closes_after;
    };
    const std::vector<Case> cases = {
        {"a key closes on its release, not its press", {key("Space", true), key("Space", false)}, 1},
        {"a release without its press (held from before) does nothing", {key("Return", false)}, std::nullopt},
        {"the screenshot key", {key("F12", true), key("F12", false)}, std::nullopt},
        {"the full-screen key", {key("F11", true), key("F11", false)}, std::nullopt},
        {"a service's key goes on to the service and closes it too", {key("F5", true), key("F5", false)}, 1},
        {"a left click", {mouse(eng::InputEvent::LEFT, true)}, 0},
        {"a right click",
         {mouse(eng::InputEvent::RIGHT, true), mouse(eng::InputEvent::RIGHT, false)},
         std::nullopt},
        {"a touch", {of_kind(Kind::TOUCH)}, 0},
        {"a gamepad button", {of_kind(Kind::GAMEPAD_BUTTON)}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with a fresh count and a splash of its own, or the closing of the case
        // before would show up in this one.
        closings = 0;
        make();
        splash->show_text();
        for (size_t i = 0; i < c.events.size(); ++i) {
            const bool passed = send(c.events[i]);
            const std::string k = c.events[i].get_kind() == Kind::KEY ? c.events[i].get_key() : "";
            // These keys pass on both press and release. In the other rows the splash swallows the
            // event even when it does not close on it, as with the right click.
            const bool own_key = k == "F12" || k == "F11" || k == "F5";
            EXPECT_EQ(passed, own_key)
                << "event " << i << ": only the screenshot, full-screen and service keys get past";
            // With closes_after 1 the count must be 0 after event 0 and 1 after event 1; an index
            // of 0 expects 1 from the first event on. For nullopt the && stops before the empty
            // optional is read.
            EXPECT_EQ(closings, c.closes_after && i >= *c.closes_after ? 1 : 0) << "after event " << i;
        }
        EXPECT_EQ(splash->is_closing, c.closes_after.has_value());
        tree.get_root()->remove_child(splash);
    }
}

TEST_F(SplashFixture, InputBeforeTheTextShowsIsSwallowedAndClosesItOnceTheMenuIsWired) {
    make();
    // The start-up has not wired the menu yet: nothing gets through and nothing closes.
    EXPECT_FALSE(send(key("Return", true)));
    EXPECT_FALSE(send(key("Return", false)));
    EXPECT_FALSE(send(of_kind(Kind::GAMEPAD_BUTTON)));
    EXPECT_EQ(closings, 0);
    // A key and a gamepad button both came early, yet there is one closing, sent from within
    // show_text without a further event or step.
    splash->show_text();
    EXPECT_EQ(closings, 1) << "the early key closes it as soon as the menu below is wired";
    // Closed, it lets input through to the menu and does not close twice.
    EXPECT_TRUE(send(mouse(eng::InputEvent::LEFT, true)));
    EXPECT_EQ(closings, 1);

    tree.get_root()->remove_child(splash);
    closings = 0;
    make();
    // A key held from before the start: its release alone is no dismissal.
    EXPECT_FALSE(send(key("Return", false)));
    splash->show_text();
    EXPECT_EQ(closings, 0);
}

TEST_F(SplashFixture, SkipSplashClosesItAsSoonAsTheMenuIsWiredAndTheTimerStillEndsIt) {
    make(false, true);
    EXPECT_EQ(closings, 0) << "nothing is wired before show_text";
    splash->show_text();
    EXPECT_EQ(closings, 1);

    tree.get_root()->remove_child(splash);
    closings = 0;
    make();
    splash->show_text();
    // Runs a tenth of a second past SHOW_TIME, so that rounding in the sum of many 1/60 steps
    // cannot leave the timer just short.
    for (double t = 0; t < Splash::SHOW_TIME + 0.1; t += 1.0 / 60)
        tree.step(1.0 / 60);
    EXPECT_EQ(closings, 1);
    // Closing and leaving are two moments: the signal has already come, and the splash still needs
    // HIDE_TIME to fade before its node goes.
    for (double t = 0; t < Splash::HIDE_TIME + 0.1; t += 1.0 / 60)
        tree.step(1.0 / 60);
    // Looked up by name, since the splash pointer must not be used once its node may be gone.
    EXPECT_EQ(tree.get_root()->get_node("Splash"), nullptr) << "gone once it faded";
}

TEST_F(SplashFixture, TheSkipLineSaysHowToGoOnForTheDevice) {
    // The first argument is the touch flag, and it alone differs between the two texts.
    make(true);
    EXPECT_EQ(splash->get_node_as<eng::Label>("Skip")->get_text(), "Touch to Continue");
    tree.get_root()->remove_child(splash);
    make(false);
    EXPECT_EQ(splash->get_node_as<eng::Label>("Skip")->get_text(), "Press Any Key or Click to Continue");
}
