/*
 * Checks the two halves of a repair for saved games: before corrects the saved screen in the file
 * itself, and after resets events in a live tree that the file wrongly has as playing. Both take
 * the story's saved event path as the truth.
 */
#include "Global/SaveManager/Fix300.h"

#include "engine/core/SceneTree.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// Only remembers that reset was called. Binding the method lets it be called by its name.
class Event : public Node {
    ENG_CLASS(Event, Node)
public:
    using Node::Node;
    static void bind_methods(MethodTable& t) { t.bind<&Event::reset>("reset"); }
    void reset() { was_reset = true; }
    bool was_reset = false;
};

} // namespace

TEST(Fix300, TheScreenFollowsTheStoryPosition) {
    struct Case {
        const char* event_path;
        const char* screen;
    };
    // A path means that the story was under way, so the screen becomes VN; an empty path gives
    // Map. The saved MainMenu must be replaced either way.
    for (const Case& c : {Case{"stories/en_US/Episode/d1_1.flfl", "VN"}, Case{"", "Map"}}) {
        IniFile save;
        save.set_value("Story", "current_event_path", c.event_path);
        save.set_value("Main", "current_screen", "MainMenu");
        Fix300::before(save);
        EXPECT_EQ(save.get_value("Main", "current_screen"), Variant(c.screen)) << c.event_path;
    }
}

TEST(Fix300, StalePlayingEventsAreResetButNotTheCurrentOne) {
    SceneTree tree;
    Node* events = tree.get_root()->create_child<Node>("Events");
    Event* current = events->create_child<Event>("d1_1");
    Event* stale = events->create_child<Event>("d2_1");
    Event* idle = events->create_child<Event>("d3_1");
    for (Event* e : {current, stale, idle})
        e->add_to_group("Event");
    IniFile save;
    // The current event is d1_1, the file name without folder and extension. It may go on playing,
    // d2_1 is reset, and d3_1 was not playing and is left alone.
    save.set_value("Story", "current_event_path", "stories/en_US/Episode/d1_1.flfl");
    save.set_value("d1_1", "playing", true);
    save.set_value("d2_1", "playing", true);
    save.set_value("d3_1", "playing", false);
    Fix300::after(tree, save);
    EXPECT_FALSE(current->was_reset);
    EXPECT_TRUE(stale->was_reset);
    EXPECT_FALSE(idle->was_reset);
}
