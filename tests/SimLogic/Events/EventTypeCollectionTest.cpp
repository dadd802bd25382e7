/*
 * Builds small trees by hand and checks what happens to events when they enter the scene tree: a
 * collection merges or assigns type bits or replaces involvers, and an event's kind decides its
 * groups and start limit. Each test sets up its nodes while they are detached and adds the root
 * last, because entering the tree sets this work off. The expectations then read the results
 * through raw pointers, group lookups or node paths.
 */
#include "SimLogic/Events/EventTypeCollection.h"
#include "SimLogic/Characters/Character.h"
#include "SimLogic/Characters/Characters.h"
#include "SimLogic/Events/CharacterEventCollection.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/Events/Events.h"
#include "SimLogic/Events/Interaction.h"
#include "SimLogic/Events/Mission.h"
#include "SimLogic/Events/Support.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/core/SceneTree.h"

#include "support/NamedChild.h"

#include <gtest/gtest.h>

namespace {

// Keeps the order in which the tree returns the group's nodes, so the expectations on the result
// check order as well as membership.
std::vector<std::string> names_in(eng::SceneTree& tree, const char* group) {
    std::vector<std::string> out;
    for (eng::Node* n : tree.get_nodes_in_group(group))
        out.push_back(n->get_name());
    return out;
}

TEST(EventTypeCollection, MergesOrAssignsTypeBitsAfterTheEventsJoinedTheirGroups) {
    eng::SceneTree tree;
    auto root = std::make_unique<Sim>();
    auto* merge = add_named<EventTypeCollection>(root->event(), "Scavs");
    merge->mode = EventTypeCollection::MERGE_TYPE;
    merge->type = Event::LOCATION_EVENT;
    // The type is left at its default, which the merged value below shows to be AUTO_EPISODE.
    Event* auto_episode = add_named<Event>(*merge, "m1");
    // Nested groupings are visited too.
    Event* nested = add_named<Event>(*add_named<eng::Node>(*merge, "Inner"), "m2");
    nested->type = Event::BUTTON_EVENT;
    auto* assign = add_named<EventTypeCollection>(root->event(), "Playlets");
    assign->mode = EventTypeCollection::ASSIGN_TYPE;
    assign->type = Event::PLAYLET;
    Event* overwritten = add_named<Event>(*assign, "p1");
    overwritten->type = Event::AUTO_EPISODE;
    // Ownership moves to the tree here, so the raw pointers taken above stay usable while the tree
    // lives.
    tree.get_root()->add_child(std::move(root));

    // Merging keeps the event's own bit and adds the collection's, while assigning drops the old
    // type altogether.
    EXPECT_EQ(auto_episode->type, int64_t{Event::AUTO_EPISODE} | Event::LOCATION_EVENT);
    EXPECT_EQ(nested->type, Event::BUTTON_EVENT | Event::LOCATION_EVENT);
    EXPECT_EQ(overwritten->type, Event::PLAYLET);
    // Groups follow the type an event had on entry. p1 ends up as a PLAYLET but sits in the
    // AutoEpisode group, so a group lookup and the type field can disagree.
    EXPECT_EQ(names_in(tree, "AutoEpisode"), (std::vector<std::string>{"m1", "p1"}));
    EXPECT_EQ(names_in(tree, "ButtonEvent"), (std::vector<std::string>{"m2"}));
}

TEST(CharacterEventCollection, ReplacesTheInvolversOfItsEvents) {
    eng::SceneTree tree;
    auto root = std::make_unique<Sim>();
    Character* a = add_named<Character>(root->character(), "A");
    Character* b = add_named<Character>(root->character(), "B");
    auto* collection = add_named<CharacterEventCollection>(root->event(), "ForB");
    // Plain paths are relative to the collection.
    collection->characters_paths = {"%B", "../../Characters/A", "%Ghost"};
    Event* e = add_named<Event>(*collection, "b_talk");
    e->involvers_paths = {"%A"};
    // A collection without characters leaves the involvers of its events alone instead of emptying
    // them.
    auto* empty = add_named<CharacterEventCollection>(root->event(), "Nobody");
    Event* kept = add_named<Event>(*empty, "kept");
    kept->involvers_paths = {"%A"};
    tree.get_root()->add_child(std::move(root));

    // The collection's list takes the place of the event's own and keeps its order. The relative
    // path to A comes out as %A, and %Ghost, which matches no character in this tree, is dropped
    // from both lists.
    EXPECT_EQ(e->involvers_paths, (std::vector<std::string>{"%B", "%A"}));
    EXPECT_EQ(e->involvers, (std::vector<Character*>{b, a}));
    EXPECT_EQ(kept->involvers_paths, (std::vector<std::string>{"%A"}));
    EXPECT_EQ(names_in(tree, "event_collections"), (std::vector<std::string>{"ForB", "Nobody"}));
}

TEST(EventKinds, GroupsAndStartLimits) {
    eng::SceneTree tree;
    auto root = std::make_unique<Sim>();
    Event* playlet = add_named<Event>(root->event(), "p");
    playlet->type = Event::PLAYLET;
    Event* episode = add_named<Event>(root->event(), "ep");
    add_named<Mission>(root->event(), "mi");
    add_named<Support>(root->event(), "su");
    add_named<Interaction>(root->event(), "in");
    tree.get_root()->add_child(std::move(root));

    // The interaction is absent here: it joins its own group but not the general one, unlike
    // missions and supports.
    EXPECT_EQ(names_in(tree, "Event"), (std::vector<std::string>{"p", "ep", "mi", "su"}));
    EXPECT_EQ(names_in(tree, "Mission"), (std::vector<std::string>{"mi"}));
    EXPECT_EQ(names_in(tree, "Support"), (std::vector<std::string>{"su"}));
    EXPECT_EQ(names_in(tree, "Interaction"), (std::vector<std::string>{"in"}));
    EXPECT_EQ(names_in(tree, "Playlet"), (std::vector<std::string>{"p"}));
    // Playlets, scavs and missions have no start limit; other kinds keep theirs.
    EXPECT_EQ(playlet->max_count, 0);
    EXPECT_EQ(dynamic_cast<Event*>(tree.get_root()->get_node("Sim/Events/mi"))->max_count, 0);
    EXPECT_EQ(episode->max_count, 1);
    EXPECT_EQ(dynamic_cast<Event*>(tree.get_root()->get_node("Sim/Events/su"))->max_count, 1);
}

} // namespace
