#pragma once

#include "SimLogic/Characters/Character.h"
#include "SimLogic/Characters/Characters.h"
#include "SimLogic/Characters/Faction.h"
#include "SimLogic/Characters/Factions.h"
#include "SimLogic/Club/Club.h"
#include "SimLogic/Club/ClubUpgrade.h"
#include "SimLogic/Club/ClubUpgrades.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/Events/Events.h"
#include "SimLogic/Locations/Location.h"
#include "SimLogic/Locations/Locations.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/core/SceneTree.h"

#include "support/NamedChild.h"

#include <gtest/gtest.h>

#include <memory>

// A small simulation: factions F1 and F2; characters A (default faction F1, love events a_inti_1 and
// a_inti_2) and B (no love events); location episodes d3_1 and e2; club upgrade Gym (price 100); location L1;
// club levels 0 to 3 with the bases 1, 10, 25, 40. The root enters the tree fully built and reset.
class SimFixture : public ::testing::Test {
protected:
    SimFixture() {
        auto root = std::make_unique<Sim>();
        f1 = add_named<Faction>(root->faction(), "F1");
        f2 = add_named<Faction>(root->faction(), "F2");
        a = add_named<Character>(root->character(), "A");
        a->default_faction = "%F1";
        b = add_named<Character>(root->character(), "B");
        // Location episodes: not automatic, so no refresh starts them on its own.
        for (const char* name : {"d3_1", "e2", "a_inti_1", "a_inti_2"})
            add_named<Event>(root->event(), name)->type = Event::LOCATION_EPISODE;
        gym = add_named<ClubUpgrade>(root->club_upgrades(), "Gym");
        gym->price = 100;
        add_named<Location>(root->location(), "L1");
        root->club().fame_base_per_level = {1, 10, 25, 40};
        root->club().set_max_level(3);
        sim = tree.get_root()->add_child(std::move(root));
        sim->reset();
    }

    Event* event(const char* name) const { return sim->get_node_as<Event>(std::string("%") + name); }

    eng::SceneTree tree;
    Sim* sim = nullptr;
    Faction *f1 = nullptr, *f2 = nullptr;
    Character *a = nullptr, *b = nullptr;
    ClubUpgrade* gym = nullptr;
};
