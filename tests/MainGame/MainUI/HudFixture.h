#pragma once

#include "Global/Notifier/Notifier.h"
#include "Global/ScreenContext.h"
#include "Global/ScreenHost.h"
#include "SimLogic/Club/AP.h"
#include "SimLogic/Club/Funds.h"
#include "SimLogic/Sequence/UpdateUI.h"
#include "SimLogic/Time/Time.h"
#include "StoryMachine/FFParser.h"
#include "StoryMachine/Story.h"
#include "engine/core/Console.h"
#include "engine/ui/Gui.h"

#include "SimLogic/SimFixture.h"

#include <memory>
#include <string>

// The small simulation with what the HUD is made with: a story runner whose every event is a story of
// two lines (wired to the simulation as the game wires it), the notifier and a root that counts its
// game-menu toggles. Location L1 has the day story "walk", so a visit plays a story that is no event.
class HudFixture : public SimFixture {
protected:
    class FakeHost : public ScreenHost {
    public:
        bool touch = false;
        int toggles = 0;
        bool is_debug_build() const override { return false; }
        std::string get_display_version() const override { return "0"; }
        bool is_touch_screen() const override { return touch; }
        void new_game() override {}
        void new_city_game() override {}
        void continue_game() override {}
        void toggle_game_menu() override { ++toggles; }
        bool is_game_menu_blocked() const override { return false; }
        void load_save(const std::string&) override {}
        void return_to_main_menu() override {}
        bool is_screen_input_blocked() const override { return false; }
    };

    HudFixture() {
        story = tree.get_root()->create_child<Story>();
        notifier = tree.get_root()->create_child<Notifier>();
        Story* s = story;
        sim->start_story = [s](const std::string& name) {
            FFParser parser;
            std::shared_ptr<FFEvent> made(parser.to_event("One.\nTwo.\n", name + ".flfl").event.release());
            return s->start_from_event(made);
        };
        Sim* game = sim;
        sim->connect(story->event_ended, [game](const FFEvent* e) {
            game->story_event_ended.emit(e ? e->name.str() : std::string());
        });
        sim->translate = [](const std::string& key) { return key; };
        Notifier* n = notifier;
        sim->new_message = [n](const std::string& text) { n->new_message(text); };
        sim->get_node_as<Location>("%L1")->day_story_event_name = "walk";
        context = ScreenContext{.main = &host, .story = story, .sim = sim, .notifier = notifier};
    }

    // Frames of the tree clock (and of the tree's controls when `draw`).
    void advance(double seconds, bool draw = false) {
        for (double t = 0; t < seconds - 1e-9; t += FRAME) {
            tree.step(FRAME);
            if (draw)
                eng::Gui::of(&tree)->draw();
        }
    }
    void set_period(int period) {
        sim->time().time = sim->time().total_day() * 4 + period;
        sim->time().time_passed.emit(0);
    }

    static constexpr double FRAME = 1.0 / 60;
    FakeHost host;
    Story* story = nullptr;
    Notifier* notifier = nullptr;
    ScreenContext context;
};
