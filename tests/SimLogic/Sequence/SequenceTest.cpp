/*
 * Plays through the turn cycle on a tiny city: offering events in location slots, starting them,
 * ending them, spending points and passing periods. The fixture builds the whole node tree first,
 * then puts it into the scene tree, hooks the story callback and resets the game. No story really
 * runs: the callback only records the name, and a test reports the end itself through the
 * simulation's signal. From there the event applies its results, spends its point and may push the
 * clock on, which refills the points and deals new events to the slots.
 */
#include "SimLogic/Sequence/Sequence.h"
#include "SimLogic/Characters/Character.h"
#include "SimLogic/Characters/Characters.h"
#include "SimLogic/Club/AP.h"
#include "SimLogic/Club/ClubUpgrade.h"
#include "SimLogic/Club/ClubUpgrades.h"
#include "SimLogic/Club/Funds.h"
#include "SimLogic/ConditionParser/ConditionParser.h"
#include "SimLogic/ConditionParser/Preconds.h"
#include "SimLogic/ConditionParser/Results.h"
#include "SimLogic/Events/Episodes.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/Events/Events.h"
#include "SimLogic/Events/Interactions.h"
#include "SimLogic/Events/Mission.h"
#include "SimLogic/Events/Missions.h"
#include "SimLogic/Events/Playlets.h"
#include "SimLogic/Events/Scavs.h"
#include "SimLogic/Events/Supports.h"
#include "SimLogic/Locations/Location.h"
#include "SimLogic/Locations/Locations.h"
#include "SimLogic/SimGame/Sim.h"
#include "SimLogic/Time/Time.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"

#include "support/NamedChild.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Turns a line of condition or result code into calls checked against the given library. A parse
// error fails the test with the source text but does not stop it, so the caller still gets
// whatever was parsed.
std::vector<FuncCall> calls(const char* source, const FuncLibrary& library) {
    ConditionParser::Result r = ConditionParser().parse_code_and_validate(source, library);
    EXPECT_EQ(r.errors, "") << source;
    return r.conditions;
}

// A city of two locations: L1 (visible; slots scav, playlet, mission) and Hidden (never visible).
// Character A is in the main plans. Every collection offers with certainty unless a test lowers
// its chance; missions need the upgrade Gym.
class SequenceTest : public ::testing::Test {
protected:
    SequenceTest() {
        auto root = std::make_unique<Sim>();
        a = add_named<Character>(root->character(), "A");
        l1 = add_named<Location>(root->location(), "L1");
        hidden = add_named<Location>(root->location(), "Hidden");
        // No event called nothing exists in this city, so the condition does not hold and the
        // location stays hidden.
        hidden->display_preconds = calls("has_seen nothing", Preconds::instance());
        gym = add_named<ClubUpgrade>(root->club_upgrades(), "Gym");

        Events& events = root->event();
        episodes = add_named<Episodes>(events, "Episodes");
        // Both episodes sit at L1 and differ only in their order, which is what decides between
        // them when one is offered.
        ep1 = episode(*episodes, "ep1");
        ep2 = episode(*episodes, "ep2");
        playlets = add_named<Playlets>(events, "Playlets");
        playlets->mode = EventTypeCollection::ASSIGN_TYPE;
        playlets->type = Event::PLAYLET;
        playlet = at(*add_named<Event>(*playlets, "p1"), "%L1");
        playlet->type = Event::PLAYLET;
        playlet->involvers_paths = {"%A"};
        hidden_playlet = at(*add_named<Event>(*playlets, "p2"), "%Hidden");
        hidden_playlet->type = Event::PLAYLET;
        hidden_playlet->involvers_paths = {"%A"};
        scavs = add_named<Scavs>(events, "Scavs");
        scavs->chance_per_location = 1.0;
        scav = at(*add_named<Event>(*scavs, "s1"), "%L1");
        scav->type = Event::SCAV;
        missions = add_named<Missions>(events, "Missions");
        missions->chance_per_location = 1.0;
        // The leading % looks the upgrade up by its unique name, so the path does not depend on
        // where the node stands.
        missions->enabler_upgrade_path = "%Gym";
        mission = at(*add_named<Mission>(*missions, "m1"), "%L1");
        mission->results = calls("add_funds 10", Results::instance());
        add_named<Supports>(events, "Supports");
        add_named<Interactions>(events, "Interactions");
        auto_event = add_named<Event>(events, "auto1");
        // The game starts in the forenoon, so this event cannot start until a period has passed.
        auto_event->preconds = calls("is_dayperiod [ afternoon ]", Preconds::instance());

        // The tree takes ownership here. The raw pointers gathered above stay valid because the
        // nodes themselves do not move.
        sim = tree.get_root()->add_child(std::move(root));
        sim->set_random(&random);
        // Returning true reports the story as started. The event then waits until a test calls
        // story_ends.
        sim->start_story = [this](const std::string& name) {
            stories.push_back(name);
            return true;
        };
        sim->reset();
        sim->character().add_character_to_mp(a);
    }
    // Members are destroyed in reverse order, so random goes before the tree that owns the
    // simulation. Taking the pointer back first keeps the simulation from holding a dangling one
    // while it is torn down.
    ~SequenceTest() override { sim->set_random(nullptr); }

    Event* episode(eng::Node& parent, const char* name) {
        Event* e = at(*add_named<Event>(parent, name), "%L1");
        e->type = Event::LOCATION_EPISODE;
        return e;
    }
    // Returns the same type it was given, so a Mission can be placed and still be stored as a
    // Mission.
    template <class T>
    T* at(T& e, const char* location) {
        e.location_path = location;
        return &e;
    }
    Sequence& sequence() { return *sim->get_node_as<Sequence>("Sequence"); }
    // A story's end, as the story runner reports it.
    void story_ends(const char* name) { sim->story_event_ended.emit(name); }

    // Declared before the generator and the console capture, so it is destroyed after them,
    // together with the nodes it owns.
    eng::SceneTree tree;
    // A fixed seed makes the draws repeat from run to run.
    eng::Random random{7};
    eng::ConsoleCapture console;
    Sim* sim = nullptr;
    Character* a = nullptr;
    Location *l1 = nullptr, *hidden = nullptr;
    ClubUpgrade* gym = nullptr;
    Episodes* episodes = nullptr;
    Playlets* playlets = nullptr;
    Scavs* scavs = nullptr;
    Missions* missions = nullptr;
    Event *ep1 = nullptr, *ep2 = nullptr, *playlet = nullptr, *hidden_playlet = nullptr, *scav = nullptr;
    Event* auto_event = nullptr;
    Mission* mission = nullptr;
    std::vector<std::string> stories;
};

TEST_F(SequenceTest, StartingAGameFillsTheMap) {
    sim->start_game();
    EXPECT_TRUE(l1->visible);
    EXPECT_FALSE(hidden->visible);
    // The later of two triggerable episodes is offered; the mission waits for its upgrade, and the
    // playlet of the hidden location is never offered.
    EXPECT_EQ(l1->episode, ep2);
    EXPECT_EQ(l1->slots, (std::vector<Event*>{scav, playlet, nullptr}));
    EXPECT_EQ(hidden->slots, (std::vector<Event*>(3, nullptr)));

    // Unlocking Gym lets the mission in and a chance of zero keeps the scav out. The second update
    // deals all slots anew: the first one is emptied and the third one filled, while the playlet
    // keeps its place.
    gym->unlocked = true;
    scavs->chance_per_location = 0.0;
    sequence().update();
    EXPECT_EQ(l1->slots, (std::vector<Event*>{nullptr, playlet, mission}));
}

TEST_F(SequenceTest, PlayletChanceFallsWithTheMainPlans) {
    struct Case {
        int characters;
        double chance;
    };
    const Case cases[] = {{1, 0.883}, {5, 0.715}, {10, 0.505}, {11, 0.463}, {23, -0.041}};
    for (const Case& c : cases) {
        // The same character is repeated to fill the list, because only its length matters to the
        // formula.
        sim->character().mp_characters.assign(static_cast<size_t>(c.characters), a);
        EXPECT_NEAR(playlets->get_chance_per_character(), c.chance, 1e-9) << c.characters;
    }
    // An expression that cannot be parsed gives a chance of 0 and logs one error instead of
    // stopping the game.
    playlets->expression_str = "1 +* known_characters_count";
    EXPECT_EQ(playlets->get_chance_per_character(), 0.0);
    EXPECT_EQ(console.errors().size(), 1u);
}

TEST_F(SequenceTest, SlotEventPlaysItsStoryThenEndsAndSpendsAPoint) {
    sim->start_game();
    std::vector<std::string> persistent;
    sim->persistent_set = [&](const std::string& section, const std::string& key, const eng::Variant& v) {
        persistent.push_back(section + "/" + key + "=" + v.to_string());
        // Runs inside the callback, so it proves the order: the persistent mark is written before
        // the event itself counts as seen.
        EXPECT_FALSE(scav->seen);
    };
    std::vector<int64_t> culled;
    l1->slot_culled.connect([&](int64_t i) { culled.push_back(i); });
    scav->results = calls("add_funds 5", Results::instance());
    // Kept to compare against later, so the test does not depend on the starting sum.
    const int64_t funds = sim->funds().funds;

    // Starting already takes the event out of slot 0 and makes it current, but its results and the
    // spent point wait for the end of the story.
    scav->start();
    EXPECT_EQ(persistent, (std::vector<std::string>{"s1/seen=true"}));
    EXPECT_EQ(stories, (std::vector<std::string>{"s1"}));
    EXPECT_TRUE(scav->playing);
    EXPECT_EQ(scav->count, 1);
    EXPECT_EQ(sim->event().current_event, scav);
    EXPECT_EQ(culled, (std::vector<int64_t>{0}));
    EXPECT_EQ(l1->slots[0], nullptr);

    // The first story end the runner reports is the only one the event listens to.
    story_ends("s1");
    EXPECT_FALSE(scav->playing);
    EXPECT_TRUE(scav->seen);
    EXPECT_EQ(scav->end_time, sim->time().time);
    EXPECT_EQ(sim->event().current_event, nullptr);
    EXPECT_EQ(sim->funds().funds, funds + 5);
    EXPECT_EQ(sim->ap().ap, 1);
    EXPECT_TRUE(console.contains("\t[Event: s1] results:"));
}

TEST_F(SequenceTest, AnotherStoryEndLeavesTheEventPlaying) {
    scav->start();
    // The event stops listening at the first end reported, even one with another name. It
    // therefore stays marked as playing, and a later end would not finish it.
    story_ends("something_else");
    EXPECT_TRUE(scav->playing);
    EXPECT_FALSE(scav->is_waiting_for_story_end());
}

TEST_F(SequenceTest, MissionEndsAtOnceAndIsOfferedAgain) {
    gym->unlocked = true;
    sim->start_game();
    // Sending A on the mission makes A unavailable for another one, as checked below.
    mission->team = {a};
    const int64_t funds = sim->funds().funds;
    // A mission has no story to wait for, so this one call starts it, applies the results and
    // spends the point.
    mission->start();
    EXPECT_TRUE(stories.empty());
    EXPECT_TRUE(mission->seen);
    EXPECT_FALSE(mission->playing);
    EXPECT_TRUE(mission->triggerable);
    EXPECT_EQ(sim->funds().funds, funds + 10);
    EXPECT_EQ(sim->ap().ap, 1);
    EXPECT_FALSE(a->available_for_mission);
    // Missions have no start limit.
    EXPECT_EQ(mission->max_count, 0);
}

TEST_F(SequenceTest, SpendingTheLastPointPassesAPeriodExceptAtNight) {
    // Set before the game starts, so that two spent points lead from evening into night.
    sim->time().time = GTime::EVENING;
    sim->start_game();
    sim->ap().consume_ap(1);
    sim->ap().consume_ap(1);
    EXPECT_EQ(sim->time().dayperiod(), GTime::NIGHT);
    EXPECT_EQ(sim->ap().ap, 2);
    // The new period has also dealt the slots again, so the scav is back on offer.
    EXPECT_EQ(l1->slots[0], scav);
    // At night the last point does not move the clock, so nothing refills the points and they stay
    // at 0.
    sim->ap().consume_ap(1);
    sim->ap().consume_ap(1);
    EXPECT_EQ(sim->time().dayperiod(), GTime::NIGHT);
    EXPECT_EQ(sim->ap().ap, 0);
    // A result that does not move the clock still refills the points.
    Results::pass_time_to(*sim, 0, GTime::NIGHT);
    EXPECT_EQ(sim->ap().ap, 2);
}

TEST_F(SequenceTest, AutomaticEventsStartOnlyWithFullPoints) {
    sim->start_game();
    EXPECT_TRUE(stories.empty());
    // One point is spent on purpose: the event can start below only if the refill comes before the
    // check for full points.
    sim->ap().consume_ap(1);
    // Afternoon now, and the forenoon's spending is refilled: the automatic event starts.
    sim->time().pass_time(1);
    EXPECT_EQ(stories, (std::vector<std::string>{"auto1"}));
    EXPECT_TRUE(console.contains("[Events] start auto1 from auto event queue."));
    story_ends("auto1");
    EXPECT_TRUE(auto_event->seen);
    // An automatic episode spends no point.
    EXPECT_EQ(sim->ap().ap, 2);
}

TEST_F(SequenceTest, AutomaticEventWaitsWhileAPointIsSpent) {
    sim->time().time = GTime::AFTERNOON;
    // One point short of the full two. The event's condition holds in the afternoon, so it gets
    // into the queue, but it is not started from there, not even when asked directly.
    sim->ap().ap = 1;
    sim->start_game();
    EXPECT_TRUE(stories.empty());
    EXPECT_EQ(sim->event().auto_event_queue, (std::vector<Event*>{auto_event}));
    EXPECT_FALSE(sim->event().start_queued_auto_event());
}

TEST_F(SequenceTest, ResultsThatPassAPeriodEndInTheNewPeriod) {
    sim->start_game();
    scav->results = calls("pass_time 1", Results::instance());
    // Ends without a story being reported. The results run before the end time is written, so an
    // event started in the forenoon records the afternoon.
    scav->start(false);
    EXPECT_EQ(scav->end_time, GTime::AFTERNOON);
}

} // namespace
