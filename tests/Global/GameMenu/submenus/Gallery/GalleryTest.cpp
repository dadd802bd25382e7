/*
 * Checks which events the Gallery lists under each filter, which of them are locked, how a click
 * differs from a drag, and how a replay starts or is refused. The fixture loads a small city into
 * a Sim and sends the sim's persistent values to the Persistent store that the gallery is given.
 * Tests usually set the seen flags in that store and then open the gallery. In replay mode they
 * read the outcome from the host's list of replayed names, the replay_started signal and the
 * notifier's texts.
 */
#include "Global/GameMenu/submenus/Gallery/Gallery.h"

#include "Global/GameMenu/submenus/Gallery/Album.h"
#include "Global/GameMenu/submenus/Gallery/EventButton.h"
#include "Global/GameMenu/submenus/Gallery/EventGrid.h"
#include "Global/Notifier/Notifier.h"
#include "Global/Persistent/Persistent.h"
#include "Global/ScreenHost.h"
#include "SimLogic/Club/Funds.h"
#include "SimLogic/Content/SimContentLoader.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/Events/RewardInfo.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"
#include "support/IdleHost.h"
#include "support/TempUserDirs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Answers true, meaning that the story could start, and keeps the names in the order they were
// asked for.
class ReplayHost : public IdleHost {
public:
    bool replay(const std::string& event_name) override {
        replayed.push_back(event_name);
        return true;
    }
    std::vector<std::string> replayed;
};

// A city of two romanceable characters (A with a portrait, B without) and a third who is no love
// interest, and gallery events: a_1 (A), ab (A and B), c_1 (C), lone (nobody), setup (nobody, with a
// pre-replay setup) and hidden, which the gallery does not list.
constexpr const char* CITY = R"(Characters:
  children:
    - {class: Character, name: A, romanceable: true, chibi: chibi_a}
    - {class: Character, name: B, romanceable: true}
    - {class: Character, name: C, chibi: chibi_c}
Events:
  Episodes:
    children:
      - {class: Event, name: a_1, should_show_in_gallery: true, involvers_paths: ["%A"]}
      - {class: Event, name: ab, should_show_in_gallery: true, involvers_paths: ["%A", "%B"]}
      - {class: Event, name: c_1, should_show_in_gallery: true, involvers_paths: ["%C"]}
      - {class: Event, name: lone, should_show_in_gallery: true}
      - class: Event
        name: setup
        should_show_in_gallery: true
        pre_replay_code: |
          add_funds 250
      - {class: Event, name: hidden, involvers_paths: ["%A"]}
)";

class GalleryFixture : public ::testing::Test {
protected:
    GalleryFixture() {
        gui->set_viewport({{0, 0}, {2560, 1440}});
        SimContentLoader::Result loaded = SimContentLoader::load_text(CITY, "city.yaml");
        EXPECT_TRUE(loaded.ok()) << SimContentLoader::report(loaded.diagnostics);
        // The tree takes over the loaded sim, and the fixture keeps a plain pointer for access.
        sim = tree.get_root()->add_child(std::move(loaded.sim));
        sim->reset();
        store = tree.get_root()->create_child<Persistent>(dirs.game_dir() + "/Persistent");
        notifier = tree.get_root()->create_child<Notifier>();
        // Joins the sim to the store: what unlock_all_albums marks as seen goes through here, and
        // without it the flags would never reach the gallery.
        sim->persistent_set = [this](const std::string& s, const std::string& k, const eng::Variant& v) {
            store->set_value(s, k, v);
        };
    }
    // Set the seen flags a test needs before calling this. Position and size are given by hand,
    // and the second of stepping lets the opening animation end and the layout settle, which
    // centre_of relies on.
    Gallery* open() {
        gallery = tree.get_root()->create_child<Gallery>(
            ScreenContext{.main = &host, .sim = sim, .notifier = notifier, .persistent = store});
        gallery->set_position({0, 0});
        gallery->set_size({2560, 1440});
        step(1);
        return gallery;
    }
    void step(double seconds) {
        // The end is not included: step(0.1) runs one frame of 0.1 s and step(0) runs none.
        for (double t = 0; t < seconds; t += 0.1) {
            tree.step(0.1);
            gui->update_layout();
        }
    }
    std::vector<std::string> shown() const {
        std::vector<std::string> names;
        for (const EventButton* b : gallery->get_grid()->get_buttons())
            names.push_back(b->get_name());
        return names;
    }
    void send(eng::InputEvent& e) { tree.push_input(e); }
    void mouse(eng::Vector2 p, bool pressed) {
        eng::InputEvent e(eng::InputEvent::Kind::MOUSE_BUTTON);
        e.set_button(eng::InputEvent::LEFT);
        e.set_pressed(pressed);
        e.set_position(p);
        send(e);
    }
    void move(eng::Vector2 p, eng::Vector2 relative) {
        eng::InputEvent e(eng::InputEvent::Kind::MOUSE_MOTION);
        e.set_position(p);
        e.set_relative(relative);
        send(e);
    }
    // The centre of a shown button on the screen.
    eng::Vector2 centre_of(int index) const {
        // The index must belong to a button that is shown, as the result is dereferenced
        // unchecked. The rectangle is relative to the grid, so the grid's place on the screen is
        // added.
        const eng::Rect2 r = *gallery->get_grid()->get_button_rect(index);
        const eng::Vector2 at = gallery->get_grid()->get_global_position();
        return {at.x + r.position.x + r.size.x / 2, at.y + r.position.y + r.size.y / 2};
    }

    TempUserDirs dirs;
    eng::SceneTree tree;
    eng::Gui* gui = eng::Gui::of(&tree);
    Sim* sim = nullptr;
    Persistent* store = nullptr;
    Notifier* notifier = nullptr;
    ReplayHost host;
    Gallery* gallery = nullptr;
};

} // namespace

TEST_F(GalleryFixture, TheFiltersShowTheirCharactersEventsAndOtherShowsThoseOfNobody) {
    open();
    struct Case {
        const char* filter;
        std::vector<std::string> shown;
    };
    // The event ab involves two characters and appears under both. c_1 appears under All alone: C
    // has no filter of its own, but the event is not one of nobody's either. hidden lacks the
    // gallery flag and is in no list.
    for (const Case& c : std::vector<Case>{{"All", {"a_1", "ab", "c_1", "lone", "setup"}},
                                           {"A", {"a_1", "ab"}},
                                           {"B", {"ab"}},
                                           {"Other", {"lone", "setup"}}}) {
        gallery->filter(c.filter);
        EXPECT_EQ(shown(), c.shown) << c.filter;
    }
    // A romanceable character with a portrait has a button; one without, or no love interest, has none.
    EXPECT_NE(gallery->get_filter_button("A"), nullptr);
    // The portrait decides about the button only; the call filter("B") above works without one.
    EXPECT_EQ(gallery->get_filter_button("B"), nullptr);
    EXPECT_EQ(gallery->get_filter_button("C"), nullptr);
    // The buttons filter as the calls do.
    gallery->get_filter_button("Other")->pressed.emit();
    EXPECT_EQ(shown(), (std::vector<std::string>{"lone", "setup"}));
    gallery->get_filter_button("All")->pressed.emit();
    EXPECT_EQ(shown().size(), 5u);
}

TEST_F(GalleryFixture, SeenEventsAreEnabledLockedOnesPixelatedAndUnlockAllOpensEveryOneAtOnce) {
    store->set_value("a_1", "seen", true);
    // A flag that is not true counts as unseen.
    store->set_value("ab", "seen", false);
    open();
    for (const auto& b : gallery->get_event_buttons()) {
        const bool seen = b->get_name() == "a_1";
        EXPECT_EQ(b->is_enabled(), seen) << b->get_name();
        // A seen event has 0 on both axes, a locked one 32 by 18, the same 16:9 shape as the
        // screen.
        EXPECT_EQ(b->get_pixelate_x(), seen ? 0 : 32) << b->get_name();
        EXPECT_EQ(b->get_pixelate_y(), seen ? 0 : 18) << b->get_name();
    }
    // A locked button picks nothing.
    gallery->pick(*gallery->find_button("ab"));
    EXPECT_EQ(gallery->get_album(), nullptr);
    // No step and no reopening follows: the buttons must pick up the new flags while the gallery
    // is open.
    sim->reward().unlock_all_albums();
    for (const auto& b : gallery->get_event_buttons())
        EXPECT_TRUE(b->is_enabled()) << b->get_name();
    EXPECT_TRUE(store->get_value("hidden", "seen", false).truthy()) << "every event, listed or not";
}

// The press starts on the first button; the pointer travels down by the steps, then lets go.
TEST_F(GalleryFixture, APressThatEndsADragOfMoreThanFortyPixelsPicksNothing) {
    struct Case {
        std::vector<double> steps;
        bool picks;
    };
    // The limit itself still picks: 40 px in one step or in two is a click, 41 px in either
    // direction is a drag. The row 30, 30, -30 ends just 30 px from the press but has been 60 px
    // away, so coming back does not turn a drag into a click again.
    for (const Case& c : std::vector<Case>{{{}, true},
                                           {{20, 20}, true},
                                           {{40}, true},
                                           {{41}, false},
                                           {{30, 30, -30}, false},
                                           {{-41}, false}}) {
        store->set_value("a_1", "seen", true);
        open();
        // In replay mode an accepted pick shows up in host.replayed, which makes it easy to tell
        // from a dropped one.
        gallery->set_mode(Gallery::MODE_REPLAY);
        host.replayed.clear();
        eng::Vector2 at = centre_of(0);
        mouse(at, true);
        for (double dy : c.steps) {
            at.y += dy;
            move(at, {0, dy});
            step(0.1);
        }
        mouse(at, false);
        EXPECT_EQ(host.replayed, c.picks ? std::vector<std::string>{"a_1"} : std::vector<std::string>{})
            << c.steps.size() << " steps, last " << (c.steps.empty() ? 0 : c.steps.back());
        EXPECT_FALSE(gallery->get_grid()->do_not_activate_button) << "a release clears it";
        // Each case opens a gallery of its own; the old one leaves the tree so that the next press
        // meets a single grid.
        tree.get_root()->remove_child(gallery);
    }
}

TEST_F(GalleryFixture, AReplayRunsItsCheckedSetupThenAsksForTheStory) {
    store->set_value("setup", "seen", true);
    open();
    gallery->set_mode(Gallery::MODE_REPLAY);
    std::vector<std::string> started;
    gallery->replay_started.connect([&](const std::string& name) { started.push_back(name); });
    // Compared with the amount before the pick, so the city's starting funds do not matter. A gain
    // of exactly 250 also shows that the setup ran once.
    const int64_t before = sim->funds().funds;
    gallery->pick(*gallery->find_button("setup"));
    EXPECT_EQ(sim->funds().funds, before + 250);
    EXPECT_EQ(host.replayed, std::vector<std::string>{"setup"});
    EXPECT_EQ(started, std::vector<std::string>{"setup"});
    EXPECT_EQ(gallery->get_album(), nullptr) << "a replay opens no album";
}

// The setup is content: a line that is no checked result call stops the whole replay before anything
// of it runs, and the player is told.
TEST_F(GalleryFixture, ASetupThatDoesNotCheckIsAMessageAndNoReplay) {
    store->set_value("setup", "seen", true);
    open();
    gallery->set_mode(Gallery::MODE_REPLAY);
    Event* setup = sim->get_node_as<Event>("%setup");
    // The third text is the telling one: its first line, add_funds 5, is valid by itself, so
    // unchanged funds prove that all the lines are checked before the first one runs.
    for (const char* code : {"add_funds lots", "system(\"rm -rf /\")", "add_funds 5\nno_such_call 1",
                             "add_funds 5 6", "has_funds 5"}) {
        setup->pre_replay_code = code;
        const int64_t before = sim->funds().funds;
        gallery->pick(*gallery->find_button("setup"));
        EXPECT_EQ(sim->funds().funds, before) << code;
        EXPECT_TRUE(host.replayed.empty()) << code;
        // The same refusal stays on screen once.
        EXPECT_EQ(notifier->get_texts(), std::vector<std::string>{"Gallery-ReplayRefused"}) << code;
    }
}

TEST_F(GalleryFixture, AStoryThatCannotStartIsAMessage) {
    // A host that turns down each story, as opposed to setup code that the gallery itself refuses.
    class NoStories : public ReplayHost {
        bool replay(const std::string&) override { return false; }
    } refusing;
    store->set_value("lone", "seen", true);
    // Built by hand because open() passes the fixture's own host, which accepts what it is asked.
    gallery = tree.get_root()->create_child<Gallery>(
        ScreenContext{.main = &refusing, .sim = sim, .notifier = notifier, .persistent = store});
    step(0.5);
    std::vector<std::string> started;
    gallery->replay_started.connect([&](const std::string& name) { started.push_back(name); });
    gallery->set_mode(Gallery::MODE_REPLAY);
    gallery->pick(*gallery->find_button("lone"));
    // replay_started has to wait for the host's answer, or its listeners would hear of a replay
    // that never began.
    EXPECT_TRUE(started.empty());
    EXPECT_FALSE(notifier->get_texts().empty());
}

TEST_F(GalleryFixture, TheOpeningPlaysOnThirteenButtonsOneAfterTheOther) {
    open();
    const auto& all = gallery->get_event_buttons();
    // The animation is over after a second.
    for (const auto& b : all)
        EXPECT_FALSE(b->is_animating()) << b->get_name();
    gallery->play_opening();
    // The opening hides the buttons at once, before a frame has run, so they do not flash up fully
    // drawn first.
    EXPECT_DOUBLE_EQ(all[0]->get_alpha(), 0);
    step(0.1);
    // After one frame of 0.1 s the first button is ahead of the fifth, which is possible only if
    // their starts are staggered.
    EXPECT_GT(all[0]->get_alpha(), all[4]->get_alpha()) << "the first starts first";
    EXPECT_GT(all[0]->get_rise(), 0) << "the full animation slides";
}
