/*
 * Covers the simulation as a whole: finding nodes by name or path, joining groups, resetting for a
 * new game, and saving and loading. Two helpers stand in for the save system. One asks every node
 * in the serializable group for its data and files it under the node's name, the other hands each
 * section back to the nodes of that name. References between nodes are saved as paths, so loading
 * needs the tree to be built already and looks each one up again.
 */
#include "SimLogic/Characters/Jail.h"
#include "SimLogic/Club/AP.h"
#include "SimLogic/Club/Funds.h"
#include "SimLogic/Club/Home.h"
#include "SimLogic/Club/MC.h"
#include "SimLogic/SimFixture.h"
#include "SimLogic/Time/Time.h"

namespace {

using SimTest = SimFixture;

// What a save holds: one section per member of "serializable", named after the node.
eng::Dictionary save_of(eng::SceneTree& tree) {
    eng::Dictionary sections;
    for (eng::Node* n : tree.get_nodes_in_group_tree_order("serializable")) {
        // Starts from what is already stored under this name, so two nodes that share a name add
        // to one section instead of the later one replacing the earlier.
        eng::Dictionary section = sections.get(n->get_name()).as_dictionary();
        for (const auto& [key, value] : n->call("serialize").as_dictionary())
            section.set(key, value);
        sections.set(n->get_name(), section);
    }
    return sections;
}

void load(eng::SceneTree& tree, const eng::Dictionary& save) {
    for (eng::Node* n : tree.get_nodes_in_group_tree_order("serializable"))
        if (const eng::Variant* section = save.find(n->get_name()))
            n->call("deserialize", {*section});
}

TEST_F(SimTest, LooksUpByUniqueNameAndPath) {
    EXPECT_EQ(sim->get_node("%A"), a);
    EXPECT_EQ(sim->get_node("Characters/A"), a);
    EXPECT_EQ(sim->get_node("Home"), &sim->home());
    // The full path of a node works as well as a short one, so a stored path leads back to the
    // same node.
    EXPECT_EQ(sim->get_node(a->get_path()), a);
    EXPECT_EQ(sim->get_node("%nobody"), nullptr);
    // A bare % or a path that goes wrong halfway gives null, not the last node found.
    EXPECT_EQ(sim->get_node("%"), nullptr);
    EXPECT_EQ(sim->get_node("%A/nothing"), nullptr);
    // The node exists but has another type, and that also gives null.
    EXPECT_EQ(sim->get_node_as<Faction>("%A"), nullptr);
    // A plain name is looked up below the node given, while a name with % is found across the
    // simulation.
    EXPECT_EQ(sim->get_node_from(sim->faction(), "F2"), f2);
    EXPECT_EQ(sim->get_node_from(sim->faction(), "%F2"), f2);
    EXPECT_EQ(sim->find_sim_node("Gym"), gym);
}

TEST_F(SimTest, LateNodesRegisterAndLeavingOnesUnregister) {
    Character* late = add_named<Character>(sim->character(), "Late");
    EXPECT_EQ(sim->get_node("%Late"), late);
    // The returned pointer keeps the node alive, so the failed lookup below shows that leaving the
    // tree is enough to drop the name.
    std::unique_ptr<eng::Node> gone = sim->character().remove_child(late);
    EXPECT_EQ(sim->get_node("%Late"), nullptr);
}

// Uses its own tree instead of the fixture, because it deletes the simulation while the tree still
// stands.
TEST(Sim, DeletedInsideTheTree) {
    eng::SceneTree tree;
    auto* sim = tree.get_root()->create_child<Sim>();
    sim->character().create_child<Character>()->set_name("A");
    ASSERT_NE(sim->get_node("%A"), nullptr);
    // The node must detach itself from the root as it dies. Otherwise the root would keep a
    // dangling child and delete it a second time.
    delete sim;
    EXPECT_EQ(tree.get_root()->get_child_count(), 0);
}

TEST_F(SimTest, NamesAndClassWords) {
    EXPECT_EQ(event("d3_1")->trname(), "d3_1:name");
    EXPECT_EQ(a->get_tr_property("desc"), "A:desc");
    // The qualified call picks the base version even if Character has its own.
    EXPECT_EQ(a->SimNode::to_string(), "(Character: A)");
    EXPECT_STREQ(a->get_class(), Character::static_get_class());
    EXPECT_STREQ(gym->get_class(), "ClubUpgrade");
    EXPECT_TRUE(a->is_in_group("Character"));
    EXPECT_TRUE(event("e2")->is_in_group("Event"));
    // This group comes from the event's type, which the fixture sets before the node enters the
    // tree.
    EXPECT_TRUE(event("e2")->is_in_group("LocationEpisode"));
}

TEST_F(SimTest, GroupsJoinChildrenBeforeManagers) {
    std::vector<std::string> order;
    // This call lists nodes in the order they joined, not in tree order. Children enter before
    // their manager finishes, so F1, F2, A and B come before Characters, and Gym comes before
    // Home.
    for (eng::Node* n : tree.get_nodes_in_group("reset_on_new_game"))
        order.push_back(n->get_name());
    EXPECT_EQ(order, (std::vector<std::string>{"Time", "AP", "Funds", "MC", "Club", "Jail", "F1", "F2", "A",
                                               "B", "Characters", "L1", "d3_1", "e2", "a_inti_1", "a_inti_2",
                                               "Events", "Gym", "Home"}));
    std::vector<std::string> saved;
    for (eng::Node* n : tree.get_nodes_in_group("serializable"))
        if (!dynamic_cast<SimNode*>(n))
            saved.push_back(n->get_name());
    EXPECT_EQ(saved, (std::vector<std::string>{"Time", "AP", "Funds", "MC", "Club", "Jail", "Factions",
                                               "Characters", "Locations", "Events", "ClubUpgrades", "Home"}));
}

TEST_F(SimTest, ResetTwiceListsEachCharacterOnceInItsDefaultFaction) {
    sim->character().change_character_faction(a, f2);
    sim->reset();
    // The second reset is the point of the test: if joining the default faction did not clear the
    // old list first, A would be listed twice.
    sim->reset();
    EXPECT_EQ(f1->members, (std::vector<Character*>{a}));
    EXPECT_TRUE(f2->members.empty());
    EXPECT_EQ(a->faction, f1);
    // B has no default faction, so a reset leaves it with none.
    EXPECT_EQ(b->faction, nullptr);
}

TEST_F(SimTest, ResetRestoresNewGameState) {
    sim->time().time = 50;
    sim->funds().funds = 3;
    sim->ap().ap = 0;
    sim->mc().mc_name = "Kai";
    sim->club().club_name = "Lanterns";
    sim->club().level = 3;
    sim->club().add_character(a);
    sim->jail().add_character_to_ip(a);
    sim->home().next_home = "Room2";
    sim->character().add_character_to_rb(a);
    gym->unlocked = true;
    a->inti = 4;
    event("e2")->seen = true;
    sim->reset();
    EXPECT_EQ(sim->time().time, 0);
    EXPECT_EQ(sim->funds().funds, 1000);
    EXPECT_EQ(sim->ap().ap, 2);
    EXPECT_EQ(sim->mc().mc_name, "");
    // The club's name is the one value here that outlives a reset, while the name of the MC is
    // emptied.
    EXPECT_EQ(sim->club().club_name, "Lanterns");
    EXPECT_EQ(sim->club().level, 1);
    EXPECT_TRUE(sim->club().members.empty());
    EXPECT_TRUE(sim->jail().ip.empty());
    EXPECT_EQ(sim->home().next_home, "MCRoom");
    EXPECT_TRUE(sim->character().rb_characters.empty());
    EXPECT_FALSE(gym->unlocked);
    EXPECT_EQ(a->inti, 0);
    EXPECT_FALSE(event("e2")->seen);
}

TEST_F(SimTest, SavedKeys) {
    // Lists the keys of each section exactly as spelled and in the order they were written.
    // Changing one in the code means that saves written earlier no longer match it.
    eng::Dictionary save = save_of(tree);
    auto keys = [&](const char* section) {
        std::vector<std::string> out;
        for (const eng::Variant& k : save.get(section).as_dictionary().keys())
            out.push_back(k.as_string());
        return out;
    };
    using K = std::vector<std::string>;
    EXPECT_EQ(keys("Time"), (K{"time"}));
    EXPECT_EQ(keys("AP"), (K{"max_ap", "ap"}));
    EXPECT_EQ(keys("Funds"), (K{"funds"}));
    EXPECT_EQ(keys("MC"), (K{"mc_name"}));
    EXPECT_EQ(keys("Club"), (K{"club_name", "fame", "level", "members_paths", "squad_paths"}));
    EXPECT_EQ(keys("Jail"), (K{"ip_paths", "td_paths", "td_count_left_dict_nodepath_as_key"}));
    EXPECT_EQ(keys("Characters"), (K{"rb_characters", "mp_characters"}));
    EXPECT_EQ(keys("Events"), (K{"current_event_path"}));
    EXPECT_EQ(keys("Home"), (K{"next_home"}));
    EXPECT_EQ(keys("A"), (K{"inti", "subm", "hare", "known", "faction_path", "available_for_mission"}));
    EXPECT_EQ(keys("F1"), (K{"members_paths"}));
    EXPECT_EQ(keys("L1"), (K{"visit_count", "visit_cound_today", "slots_paths", "episode_path"}));
    EXPECT_EQ(keys("Gym"), (K{"unlocked"}));
    EXPECT_EQ(keys("e2"), (K{"playing", "seen", "missed", "start_time", "end_time", "count", "count_of_day",
                             "triggerable", "triggerable_in_week"}));
    // The manager is in the group but adds no keys, as each faction saves its own members.
    EXPECT_EQ(keys("Factions"), K{});
}

TEST_F(SimTest, SaveAndLoadRoundTrip) {
    sim->time().time = 17;
    sim->ap().ap = 1;
    sim->funds().funds = 420;
    sim->mc().mc_name = "Kai";
    sim->club().club_name = "Lanterns";
    sim->club().add_fame(3);
    sim->club().add_character(a);
    sim->club().add_character(b);
    sim->club().add_character_to_squad(b);
    sim->jail().add_character_to_ip(b);
    sim->jail().add_character_to_td(a);
    sim->jail().set_td_left_count(a, 2);
    sim->character().add_character_to_rb(b);
    sim->character().add_character_to_mp(a);
    sim->character().change_character_faction(a, f2);
    sim->event().current_event = event("e2");
    sim->home().next_home = "Room2";
    a->inti = 4;
    a->known = true;
    gym->unlocked = true;
    // Gives three fields values that differ from a new game, so a field lost on the way would show
    // up in the comparison.
    Event* e = event("d3_1");
    e->seen = true;
    e->count = 2;
    e->end_time = 9;
    const eng::Dictionary save = save_of(tree);

    sim->reset();
    sim->event().current_event = nullptr;
    // Guards the test itself: if the reset left the state equal to the save, the comparison after
    // loading would prove nothing.
    ASSERT_NE(save_of(tree), save);
    load(tree, save);
    EXPECT_EQ(save_of(tree), save);
    EXPECT_EQ(sim->club().squad, (std::vector<Character*>{b}));
    EXPECT_EQ(sim->jail().get_td_left_count(a), 2);
    // The reset had put A back into F1. Loading must set the faction of A and correct the member
    // lists of both factions, or the two sides would disagree.
    EXPECT_EQ(a->faction, f2);
    EXPECT_EQ(f2->members, (std::vector<Character*>{a}));
    EXPECT_TRUE(f1->members.empty());
    EXPECT_EQ(sim->event().current_event, event("e2"));
}

TEST_F(SimTest, LoadSkipsReferencesThatNameNothing) {
    // Names are accepted with or without %, and Ghost matches no node. Each section holds only the
    // key under test, so loading must also cope with missing keys.
    load(tree, eng::Dictionary{
                   {"Club", eng::Dictionary{{"members_paths", eng::Array{"Ghost", "B", "A"}}}},
                   {"Characters", eng::Dictionary{{"rb_characters", eng::Array{"%A", "%Ghost"}}}},
                   {"Events", eng::Dictionary{{"current_event_path", "%Ghost"}}},
                   {"A", eng::Dictionary{{"faction_path", "Ghost"}}},
               });
    // Ghost is dropped without leaving a null in the list, and the others keep the order of the
    // save: B before A.
    EXPECT_EQ(sim->club().members, (std::vector<Character*>{b, a}));
    EXPECT_EQ(sim->character().rb_characters, (std::vector<Character*>{a}));
    EXPECT_EQ(sim->event().current_event, nullptr);
    // The default faction F1 is not kept as a fallback: an unknown name leaves A with none.
    EXPECT_EQ(a->faction, nullptr);
}

TEST_F(SimTest, ClubManagerAndClubLocationShareASection) {
    // Has the same name as the club manager, so both write to the section Club.
    auto* building = add_named<Location>(sim->location(), "Club");
    building->visit_count = 4;
    sim->club().club_name = "Lanterns";
    const eng::Dictionary save = save_of(tree);
    // Five keys from the manager and four from the location make nine. A shared key would lower
    // the count, and one value would be lost.
    EXPECT_EQ(save.get("Club").as_dictionary().size(), 9u);
    building->visit_count = 0;
    sim->club().club_name = "";
    // Both nodes receive the whole merged section and take only their own keys from it.
    load(tree, save);
    EXPECT_EQ(building->visit_count, 4);
    EXPECT_EQ(sim->club().club_name, "Lanterns");
}

TEST_F(SimTest, StartAndEndAnnounce) {
    // Counters rather than flags, so a signal sent twice would fail the test too.
    int started = 0, ended = 0;
    sim->started.connect([&] { ++started; });
    sim->ended.connect([&] { ++ended; });
    sim->start_game();
    sim->end_game();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 1);
}

} // namespace
