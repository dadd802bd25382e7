#pragma once

#include "Global/Notifier/Notifier.h"
#include "Global/SaveManager/SaveManager.h"
#include "Global/ScreenHost.h"
#include "MainGame/LocationControl/LocationBaseControl.h"
#include "MainGame/MainGame.h"
#include "MainGame/MapLayout.h"
#include "MainGame/MapViewport.h"
#include "SimLogic/Characters/Character.h"
#include "SimLogic/Characters/Characters.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/Events/Events.h"
#include "SimLogic/Events/Mission.h"
#include "SimLogic/Locations/Location.h"
#include "SimLogic/Locations/Locations.h"
#include "SimLogic/Sequence/Sequence.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/core/SceneTree.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/res/ResourceLoader.h"

#include "support/IdleHost.h"
#include "support/NamedChild.h"
#include "support/TempUserDirs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The root as the map sees it: it only counts and forwards the screen signals.
using FakeHost = IdleHost;

// A small city on the map: the district Dock with five slots (scav, playlet, mission, support, scav) and
// the stories dock_day and dock_night; the buildings Shop (one scav slot), MyRoom (the home) and
// ClubHall (the club); character A with the chibi picture chibi_a; events of every badge kind at Dock
// and the episode ep1. The map is made from its layout once the city is in the tree; stories "play" by
// being recorded in `stories` until end_story() ends them.
class MapFixture : public ::testing::Test {
protected:
    MapFixture() {
        eng::ResourceLoader::global().set_root(LANTRENS_RESOURCE_ROOT);
        eng::ImageCodec::register_decoders(eng::ResourceLoader::global());
        auto root = std::make_unique<Sim>();
        a = add_named<Character>(root->character(), "A");
        a->chibi = "chibi_a";
        dock = add_named<Location>(root->location(), "Dock");
        dock->type = Location::DISTRICT;
        dock->slots_setup = {Event::SCAV, Event::PLAYLET, Event::MISSION, Event::SUPPORT, Event::SCAV};
        dock->day_story_event_name = "dock_day";
        dock->night_story_event_name = "dock_night";
        shop = add_named<Location>(root->location(), "Shop");
        shop->slots_setup = {Event::SCAV};
        room = add_named<Location>(root->location(), "MyRoom");
        room->slots_setup = {};
        hall = add_named<Location>(root->location(), "ClubHall");
        hall->slots_setup = {};
        auto event = [&](const char* name, int64_t type) {
            Event* e = add_named<Event>(root->event(), name);
            e->type = type;
            e->max_count = 0;
            return e;
        };
        scav1 = event("scav1", Event::SCAV);
        scav2 = event("scav2", Event::SCAV);
        playlet1 = event("playlet1", Event::PLAYLET);
        mission1 = add_named<Mission>(root->event(), "mission1");
        support1 = event("support1", Event::SUPPORT);
        ep1 = event("ep1", Event::LOCATION_EPISODE);
        plain1 = event("plain1", Event::LOCATION_EVENT);
        root->create_child<Sequence>();
        root->start_story = [this](const std::string& name) {
            stories.push_back(name);
            return true;
        };
        root->is_story_playing = [this] { return playing; };
        sim = tree.get_root()->add_child(std::move(root));
        sim->reset();
        playlet1->involvers = {a};
        notifier = tree.get_root()->create_child<Notifier>();
        save = tree.get_root()->create_child<Save>(nullptr);
        layout.parse("Dock district 1000 800\nShop building 600 600\nMyRoom home 300 1100\n"
                     "ClubHall club 1300 1000\n",
                     "test.places");
        layout.check(*sim);
    }

    void make_map() {
        ScreenContext context;
        context.main = &host;
        context.sim = sim;
        context.notifier = notifier;
        context.save = save;
        map = tree.get_root()->add_child(std::make_unique<MainGame>(context, layout));
    }
    LocationBaseControl* control(const char* name) const {
        return map->get_map_viewport()->get_location_control(name);
    }
    // Frames of 1/60 s on the tree's clock.
    void advance(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
            tree.step(1.0 / 60);
    }

    TempUserDirs dirs;
    FakeHost host;
    eng::SceneTree tree;
    Sim* sim = nullptr;
    Notifier* notifier = nullptr;
    Save* save = nullptr;
    MapLayout layout;
    MainGame* map = nullptr;
    Character* a = nullptr;
    Location *dock = nullptr, *shop = nullptr, *room = nullptr, *hall = nullptr;
    Event *scav1 = nullptr, *scav2 = nullptr, *playlet1 = nullptr, *mission1 = nullptr, *support1 = nullptr,
          *ep1 = nullptr, *plain1 = nullptr;
    std::vector<std::string> stories;
    bool playing = false;
};
