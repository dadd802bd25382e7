/*
 * Loads sim content from YAML text, files and folders and checks the tree of nodes built from it
 * or the faults reported instead. A fault is told as file, line and message, and most expected
 * texts are compared word for word. Text cases go through load_text, while includes and file kinds
 * need files on disk. To look at nodes, a test hands the result to Loaded, which puts the sim into
 * a scene tree so that names can be looked up. The last test loads the content of the project
 * itself.
 */
#include "SimLogic/Content/SimContentLoader.h"

#include "SimLogic/Characters/Character.h"
#include "SimLogic/Club/Club.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/Events/Events.h"
#include "SimLogic/Events/Mission.h"
#include "SimLogic/Events/Missions.h"
#include "SimLogic/Locations/Location.h"
#include "SimLogic/SimGame/Sim.h"
#include "StoryMachine/Story.h"
#include "engine/core/SceneTree.h"
#include "support/TempUserDirs.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Names the text t.yaml, which the reports repeat in front of the line number; the tree in the
// result is thrown away.
std::string faults(std::string_view yaml) {
    return SimContentLoader::report(SimContentLoader::load_text(yaml, "t.yaml").diagnostics);
}

// Gives null both for an unknown name and for a node of another class, so a test for null checks
// the class as well.
template <class T>
T* find(Sim& sim, const std::string& name) {
    return dynamic_cast<T*>(sim.find_sim_node(name));
}

// The sim nodes register their names when they enter a tree.
struct Loaded {
    // Owns the sim once it has been added, so nodes found through it are valid as long as this
    // object lives.
    eng::SceneTree tree;
    // Stays null when the load gave no sim, so a test has to make sure of the load before using
    // it.
    Sim* sim = nullptr;
    explicit Loaded(SimContentLoader::Result r) {
        if (r.sim)
            sim = tree.get_root()->add_child(std::move(r.sim));
    }
};

} // namespace

TEST(SimContentLoaderTest, FaultsNameFileAndLine) {
    struct Case {
        // Line breaks are written out, so the line numbers in expected can be counted from them.
        const char* yaml;
        const char* expected;
    };
    const Case cases[] = {
        {"Funds:\n  initial_funds: lots\n", "t.yaml:2: setting initial_funds should be an integer\n"},
        {"Funds:\n  wealth: 3\n", "t.yaml:2: unknown setting wealth of Funds\n"},
        {"Bank: {}\n", "t.yaml:1: unknown node Bank of Sim\n"},
        {"Characters:\n  children:\n    - class: Wizard\n      name: W\n",
         "t.yaml:3: unknown class Wizard\n"},
        {"Characters:\n  children:\n    - class: Faction\n      name: F\n",
         "t.yaml:3: a Faction cannot stand under Characters\n"},
        {"Characters:\n  children:\n    - class: Character\n      name: A\n    - class: Character\n      "
         "name: A\n",
         "t.yaml:6: duplicate name A (first at t.yaml:4)\n"},
        // A save keeps each sim node under its name: the club manager's section is [Club].
        {"Locations:\n  children:\n    - class: Location\n      name: Club\n",
         "t.yaml:4: the name Club is taken by the game's own Club, whose save section [Club] a sim node of "
         "that name would share\n"},
        {"Characters:\n  children:\n    - {class: Character, name: Story}\n",
         "t.yaml:3: the name Story is taken by the game's own Story, whose save section [Story] a sim node "
         "of that name would share\n"},
        {"Characters:\n  children:\n    - class: Character\n      name: a.b\n",
         "t.yaml:4: invalid name a.b: names hold none of . : @ / \\ \" %\n"},
        {"Characters:\n  children:\n    - class: Character\n      name: A\n      color: blue\n",
         "t.yaml:5: setting color should be a colour \"#rrggbb\"\n"},
        {"Characters:\n  children:\n    - class: Character\n      name: A\n      default_faction: "
         "\"%Nobody\"\n",
         "t.yaml:5: setting default_faction: path %Nobody resolves to nothing\n"},
        {"Factions:\n  children:\n    - {class: Faction, name: F}\nMC:\n  mc_path: Factions/F\n",
         "t.yaml:5: setting mc_path: path Factions/F names a Faction, not a Character\n"},
        {"Locations:\n  children:\n    - class: Location\n      name: L\n      type: CASTLE\n",
         "t.yaml:5: setting type should be one of [BUILDING, DISTRICT] or its number, not CASTLE\n"},
        {"Funds: 3\n", "t.yaml:1: Funds is written as a map of its settings\n"},
        {"Funds:\n  initial_funds: 1\n  initial_funds: 2\n", "t.yaml:3: duplicate key initial_funds\n"},
        {"Events:\n  children: []\n",
         "t.yaml:2: the children of Events are its collections, written under their names\n"},
        {"Events:\n  Scavs:\n    children:\n      - class: Event\n        name: e\n        children: []\n",
         "t.yaml:6: a Event takes no children\n"},
        // An unclosed list or map is noticed at the next key: told at its own line.
        {"Time: [\n", "t.yaml:1: the list opened with \"[\" on this line is not closed with \"]\"\n"},
        {"Funds:\n  initial_funds: {a: 1\n\n  # why\nClub:\n  max_level: 3\n",
         "t.yaml:2: the map opened with \"{\" on this line is not closed with \"}\"\n"},
        {"Locations:\n  children:\n    - class: Location\n      slots_setup: [SCAV\n      name: L\n",
         "t.yaml:4: the list opened with \"[\" on this line is not closed with \"]\"\n"},
        // Other faults stay where the parser finds them.
        {"Time:\n  initial_time: 0\n Funds:\n", "t.yaml:3: end of map not found\n"},
        {"Characters:\n  children:\n    - {include: other.yaml}\n",
         "t.yaml:3: includes are not available here\n"},
        // Condition faults keep their "#n: " text and point at the line inside the text block.
        // A gallery replay's setup is result calls too, never code.
        {"Events:\n  Scavs:\n    children:\n      - class: Event\n        name: e\n        pre_replay_code: "
         "|\n"
         "          add_funds 5\n          system rm\n",
         "t.yaml:8: #1: Function system doesn't exist.\n"},
        {"Events:\n  Scavs:\n    children:\n      - class: Event\n        name: e\n        results_source: "
         "|\n"
         "          add_funds 5\n\n          add_funds x\n",
         "t.yaml:9: #1: In function add_funds, arg #0(value) should be of type integer, but is of type "
         "string.\n"},
        {"Events:\n  Scavs:\n    children:\n      - class: Event\n        name: e\n        preconds_source: "
         "\"has_seen ghost\"\n",
         "t.yaml:6: #0: In function has_seen, arg #0(event) names no Event: ghost\n"},
        // A setting written without its value, of every kind.
        {"MC:\n  mc_path:\n", "t.yaml:2: setting mc_path has no value\n"},
        {"Funds:\n  initial_funds: ~\n", "t.yaml:2: setting initial_funds has no value\n"},
        {"Events:\n  Scavs:\n    children:\n      - class: Event\n        name: e\n        location_path: ~\n"
         "        involvers_paths:\n        results_source:\n",
         "t.yaml:6: setting location_path has no value\nt.yaml:7: setting involvers_paths has no value\n"
         "t.yaml:8: setting results_source has no value\n"},
        {"UpdateUI:\n  show_fame_event_path: null\n",
         "t.yaml:2: setting show_fame_event_path has no value\n"},
        // A count too small to work; max_count 0 is the way to write "no limit".
        {"Events:\n  Missions:\n    children:\n      - {class: Mission, name: m, team_size: 0}\n",
         "t.yaml:4: setting team_size is how many characters the team sends: 0 is too few; write 1 or "
         "more\n"},
        {"Club:\n  max_level: -2\n  initial_level: 0\n",
         "t.yaml:2: setting max_level is how many levels the club has: -2 is too few; write 1 or more\n"
         "t.yaml:3: setting initial_level is the club's level at the start, counted from 1: 0 is too few; "
         "write 1 or more\n"},
        {"Events:\n  Scavs:\n    children:\n      - class: Event\n        name: e\n        max_count: -1\n"
         "      - {class: Event, name: f, max_count: 0}\n",
         "t.yaml:6: setting max_count is how often the event may happen, 0 for no limit: -1 is too few; "
         "write 0 "
         "or more\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(faults(c.yaml), c.expected) << c.yaml;
}

TEST(SimContentLoaderTest, AliasesAndOversizedContentAreRefusedBeforeTheyAreBuilt) {
    // A few hundred bytes that would stand for 10^9 values once copied out.
    std::string bomb =
        "Events:\n  Scavs:\n    children:\n      - class: Event\n        name: e\n        meta:\n"
        "          l0: &l0 [x, x, x, x, x, x, x, x, x, x]\n";
    for (int level = 1; level < 9; ++level) {
        bomb += fmt::format("          l{}: &l{} [", level, level);
        for (int i = 0; i < 10; ++i)
            bomb += fmt::format("{}*l{}", i ? ", " : "", level - 1);
        bomb += "]\n";
    }
    EXPECT_EQ(faults(bomb), "t.yaml:8: aliases (*name) are not read: write the value out\n");

    // The list holds MAX_VALUES + 1 zeros, so it breaks the limit by itself, whatever else is
    // counted.
    std::string many = "Funds:\n  initial_funds: 1\nRewardInfo: [";
    for (size_t i = 0; i < SimContentLoader::MAX_VALUES; ++i)
        many += "0,";
    many += "0]\n";
    EXPECT_EQ(faults(many),
              fmt::format("t.yaml:3: the content holds more than {} values\n", SimContentLoader::MAX_VALUES));

    // One byte too many, and all of it a YAML comment, so size is the only thing to refuse. No
    // line applies, and the report gives 0.
    const std::string large(SimContentLoader::MAX_CONTENT_BYTES + 1, '#');
    EXPECT_EQ(faults(large), fmt::format("t.yaml:0: cannot read: the content is larger than {} bytes\n",
                                         SimContentLoader::MAX_CONTENT_BYTES));
}

TEST(SimContentLoaderTest, WhatIsNotARegularFileIsRefusedWithItsPath) {
    TempUserDirs dirs;
    const fs::path root = fs::path(dirs.root()) / "content";
    // Makes a folder with the name of the expected file, so the path exists and its kind alone is
    // wrong.
    fs::create_directories(root / "sim" / "sim.yaml");
    EXPECT_EQ(SimContentLoader::report(SimContentLoader::load_content(root.string()).diagnostics),
              (root / "sim" / "sim.yaml").string() + ":0: cannot read: not a regular file\n");
    // This device has no end, so its kind has to be tested before reading, as reading to the end
    // would not finish.
    EXPECT_EQ(SimContentLoader::report(SimContentLoader::load_file("/dev/zero", "/dev").diagnostics),
              "/dev/zero:0: cannot read: not a regular file\n");

    // The folder has to go before a real file can take its name; the next fault is then an include
    // that names a folder.
    fs::remove(root / "sim" / "sim.yaml");
    fs::create_directories(root / "sim" / "people");
    // The stream is a temporary, closed at the end of the statement, so the text is written out
    // before the loader reads it.
    std::ofstream(root / "sim" / "sim.yaml") << "Characters:\n  children:\n    - {include: people}\n";
    EXPECT_EQ(SimContentLoader::report(SimContentLoader::load_content(root.string()).diagnostics),
              (root / "sim" / "people").string() + ":0: cannot read: not a regular file\n");
}

TEST(SimContentLoaderTest, EveryFaultIsReportedAndNoTreeIsGiven) {
    // Two faults in separate sections: the load goes on past the first, so both are seen in one
    // run.
    SimContentLoader::Result r =
        SimContentLoader::load_text("Funds:\n  initial_funds: x\nTime:\n  initial_time: y\n", "t");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.diagnostics.size(), 2u);
}

TEST(SimContentLoaderTest, SettingsEnumerationsAndPathsReachTheNodes) {
    // The text mixes the accepted ways to write a value: enumerations by name and by number, nodes
    // by plain path and by % name, and nodes in block and in flow style.
    Loaded l(SimContentLoader::load_text(R"(
Club:
  max_level: 3
  fame_base_per_level: [5, 3]
Factions:
  children:
    - {class: Faction, name: Police, color: "#102030"}
Characters:
  children:
    - {class: Character, name: A, default_faction: Factions/Police, romanceable: true}
Locations:
  children:
    - {class: Location, name: Dock, type: 1, slots_setup: [SCAV, 18, SUPPORT]}
ClubUpgrades:
  children:
    - {class: ClubUpgrade, name: Duty, price: 10}
Events:
  Missions:
    enabler_upgrade_path: ClubUpgrades/Duty
    chance_per_location: 0.5
    children:
      - class: Group
        name: Harbour
        children:
          - {class: Mission, name: m, location_path: "%Dock", team_size: 3, meta: {stage: 2, tags: [a, 1]}}
)",
                                         "t"));
    ASSERT_NE(l.sim, nullptr);
    Sim& sim = *l.sim;
    // The two entries given are filled up for a maximum level of 3: 3 is not above 5 and becomes
    // 6, then 7 and 8 follow.
    EXPECT_EQ(sim.club().fame_base_per_level, (std::vector<int64_t>{5, 6, 7, 8}));
    auto* a = find<Character>(sim, "A");
    ASSERT_NE(a, nullptr);
    // Plain paths from the root are stored as unique-name paths.
    EXPECT_EQ(a->default_faction, "%Police");
    EXPECT_TRUE(a->romanceable);
    auto* dock = find<Location>(sim, "Dock");
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->type, Location::DISTRICT);
    // Names and numbers may be mixed in one list: 18 is PLAYLET.
    EXPECT_EQ(dock->slots_setup, (std::vector<int64_t>{Event::SCAV, Event::PLAYLET, Event::SUPPORT}));
    auto* m = find<Mission>(sim, "m");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->team_size, 3);
    EXPECT_EQ(m->location, dock);
    EXPECT_EQ(m->meta.get("stage").as_int(), 2);
    EXPECT_EQ(m->meta.get("tags").as_array().size(), 2u);
    auto* missions = sim.event().get_node_as<Missions>("Missions");
    ASSERT_NE(missions, nullptr);
    EXPECT_EQ(missions->enabler_upgrade_path, "%Duty");
    EXPECT_DOUBLE_EQ(missions->chance_per_location, 0.5);
    // The Group between them is a node of its own, so the mission stands two steps below Missions.
    EXPECT_EQ(m->get_parent()->get_parent(), missions);
}

TEST(SimContentLoaderTest, IncludesAreRelativeAndStayInsideTheContent) {
    TempUserDirs dirs;
    const fs::path root = fs::path(dirs.root()) / "content";
    fs::create_directories(root / "sim" / "people");
    // Opening the stream empties an existing file, so the test can rewrite more.yaml for each case
    // while the other files stay as they are.
    auto write = [](const fs::path& p, const std::string& text) { std::ofstream(p) << text; };
    // people/all.yaml is found from sim, and more.yaml from people: an include counts from the
    // folder of the file that holds it.
    write(root / "sim" / "sim.yaml", "Characters:\n  children:\n    - {include: people/all.yaml}\n");
    write(root / "sim" / "people" / "all.yaml", "- {class: Character, name: A}\n- {include: more.yaml}\n");
    write(root / "sim" / "people" / "more.yaml", "- {class: Character, name: B}\n");
    Loaded ok(SimContentLoader::load_content(root.string()));
    ASSERT_NE(ok.sim, nullptr);
    EXPECT_NE(find<Character>(*ok.sim, "B"), nullptr);

    // all.yaml includes more.yaml, which now includes all.yaml again; the fault is told in the
    // file that closes the circle. Without such a check the load would go round without end.
    write(root / "sim" / "people" / "more.yaml", "- {include: all.yaml}\n");
    SimContentLoader::Result cycle = SimContentLoader::load_content(root.string());
    ASSERT_FALSE(cycle.ok());
    EXPECT_EQ(cycle.diagnostics.front().text(),
              (root / "sim" / "people" / "more.yaml").string() + ":1: include all.yaml includes itself");

    // The three steps lead from people to sim, to content and to the folder above it. The file is
    // then really written there, so that its place, not its absence, is the fault.
    write(root / "sim" / "people" / "more.yaml", "- {include: ../../../outside.yaml}\n");
    write(fs::path(dirs.root()) / "outside.yaml", "[]\n");
    SimContentLoader::Result escape = SimContentLoader::load_content(root.string());
    ASSERT_FALSE(escape.ok());
    EXPECT_NE(escape.diagnostics.front().message.find("lies outside the content folder"), std::string::npos);

    // A map where a list belongs: even a single node needs its dash in an included file.
    write(root / "sim" / "people" / "more.yaml", "class: Character\n");
    SimContentLoader::Result not_list = SimContentLoader::load_content(root.string());
    ASSERT_FALSE(not_list.ok());
    EXPECT_EQ(not_list.diagnostics.front().message, "an included file is a list of nodes");
}

TEST(SimContentLoaderTest, TheDemoCityLoadsCleanWithEveryStoryInBothLanguages) {
    // Reads the project's own content, so an edit to it that the loader refuses fails this test;
    // the report in the message tells where.
    const std::string content = std::string(LANTRENS_SOURCE_DIR) + "/content";
    SimContentLoader::Result r = SimContentLoader::load_content(content);
    ASSERT_TRUE(r.ok()) << SimContentLoader::report(r.diagnostics);
    // Moves r away, so its report has to be used before this line.
    Loaded l(std::move(r));
    int events = 0;
    // Holds the nodes still to visit. A node is taken off before its children are put on, and the
    // order of the visits does not matter for the checks.
    std::vector<const eng::Node*> pending{&l.sim->event()};
    while (!pending.empty()) {
        const eng::Node* node = pending.back();
        pending.pop_back();
        pending.insert(pending.end(), node->get_children().begin(), node->get_children().end());
        // Other nodes are passed over only after their children have been queued, or the events
        // below them would go unchecked.
        if (!dynamic_cast<const Event*>(node))
            continue;
        ++events;
        for (const char* locale : {"en_US", "zh_CN"}) {
            bool found = false;
            // One hit in any of the type folders is enough, but each language needs its own.
            for (const char* type : Story::TYPE_FOLDERS)
                found = found || fs::exists(fs::path(content) / "stories" / locale / type /
                                            (node->get_name() + ".flfl"));
            EXPECT_TRUE(found) << node->get_name() << " has no story in " << locale;
        }
    }
    // Guards against an empty walk: without events the checks above would pass without testing
    // anything.
    EXPECT_GT(events, 20);
    for (const char* name : {"A", "B", "C", "E", "J", "L"})
        EXPECT_NE(find<Character>(*l.sim, name), nullptr) << name;
    for (const char* name :
         {"d1_1", "d2_1", "d3_1", "d3_2", "d12_1", "d13_1", "club_up_2", "club_up_3", "j_inti_1"})
        EXPECT_NE(find<Event>(*l.sim, name), nullptr) << name;
}
