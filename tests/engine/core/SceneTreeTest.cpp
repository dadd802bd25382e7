/*
 * Checks what a SceneTree does for its nodes: groups and group calls, the order of work within a
 * frame, deferred calls and frees, pause, timers and metadata. The tests build a few nodes under
 * the root, run frames by hand with step and compare the names logged with the expected order.
 * Listener is reached through group calls, Ticker through frame processing.
 */
#include "engine/core/SceneTree.h"
#include "engine/core/Console.h"
#include "engine/core/MethodCache.h"
#include "engine/core/SceneTreeTimer.h"
#include "engine/core/WeakPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

using Log = std::vector<std::string>;

// A listener that answers "hear" and writes what it heard.
class Listener : public Node {
    ENG_CLASS(Listener, Node)
public:
    Listener(std::string name, Log* log) : Node(std::move(name)), log_(log) {}
    static void bind_methods(MethodTable& t) { t.bind<&Listener::hear>("hear"); }
    void hear(const std::string& what) {
        log_->push_back(get_name() + ":" + what);
        // Has to stay the last thing done here: a handler may remove and free this very node,
        // after which no member may be used.
        if (on_hear)
            on_hear();
    }
    std::function<void()> on_hear;
    Log* log_;
};

// Writes every frame it processes.
class Ticker : public Node {
    ENG_CLASS(Ticker, Node)
public:
    Ticker(std::string name, Log* log) : Node(std::move(name)), log_(log) { set_process(true); }
    Log* log_;

protected:
    void on_process(double) override { log_->push_back(get_name()); }
};

std::string names(const std::vector<Node*>& nodes) {
    std::string out;
    for (Node* n : nodes)
        out += (out.empty() ? "" : " ") + n->get_name();
    return out;
}

} // namespace

TEST(SceneTree, GroupsInJoinOrderAndInTreeOrder) {
    SceneTree tree;
    Node* root = tree.get_root();
    Node* a = root->create_child<Node>("a");
    Node* b = root->create_child<Node>("b");
    Node* a1 = a->create_child<Node>("a1");
    for (Node* n : {b, a1, a})
        n->add_to_group("g");
    // Joining a second time adds nothing: the count below stays at 3.
    a->add_to_group("g");
    EXPECT_EQ(names(tree.get_nodes_in_group("g")), "b a1 a");
    // Tree order puts a parent before its children and follows the order of siblings, whatever the
    // order of joining.
    EXPECT_EQ(names(tree.get_nodes_in_group_tree_order("g")), "a a1 b");
    EXPECT_EQ(tree.get_first_node_in_group("g"), b);
    EXPECT_EQ(tree.get_node_count_in_group("g"), 3);
    EXPECT_TRUE(a->is_in_group("g"));

    // Groups live on the node: leaving the tree takes it out, coming back puts it at the end.
    std::unique_ptr<Node> taken = root->remove_child(b);
    EXPECT_EQ(names(tree.get_nodes_in_group("g")), "a1 a");
    root->add_child(std::move(taken));
    EXPECT_EQ(names(tree.get_nodes_in_group("g")), "a1 a b");
    root->move_child(b, 0);
    // Moving a child changes the tree order at once, without joining the group again.
    EXPECT_EQ(names(tree.get_nodes_in_group_tree_order("g")), "b a a1");

    a1->remove_from_group("g");
    a->remove_from_group("g");
    b->remove_from_group("g");
    // A group ends with its last member.
    EXPECT_FALSE(tree.has_group("g"));
    EXPECT_EQ(tree.get_first_node_in_group("g"), nullptr);
    EXPECT_TRUE(tree.get_nodes_in_group("none").empty());
}

TEST(SceneTree, CallGroupSkipsMembersWithoutTheMethod) {
    Log log;
    SceneTree tree;
    Node* root = tree.get_root();
    root->create_child<Listener>("one", &log)->add_to_group("g");
    root->create_child<Node>("plain")->add_to_group("g");
    root->create_child<Listener>("two", &log)->add_to_group("g");
    tree.call_group("g", "hear", {"x"});
    MethodCache hear("hear");
    // A call through a MethodCache reaches the same members as one by name. An unknown method or
    // group is passed over without a call.
    tree.call_group("g", hear, {"y"});
    tree.call_group("g", "missing", {});
    tree.call_group("nobody", "hear", {"z"});
    EXPECT_EQ(log, (Log{"one:x", "two:x", "one:y", "two:y"}));
}

TEST(SceneTree, CallGroupSurvivesMembersThatLeaveJoinOrFree) {
    Log log;
    SceneTree tree;
    Node* root = tree.get_root();
    std::vector<Listener*> ls;
    for (const char* n : {"a", "b", "c", "d", "e"}) {
        ls.push_back(root->create_child<Listener>(n, &log));
        ls.back()->add_to_group("g");
    }
    // a frees itself at once, b frees d, c leaves the group and brings in a newcomer.
    ls[0]->on_hear = [&] { root->remove_child(ls[0]); };
    ls[1]->on_hear = [&] { root->remove_child(ls[3]); };
    ls[2]->on_hear = [&] {
        ls[2]->remove_from_group("g");
        root->create_child<Listener>("late", &log)->add_to_group("g");
    };
    MethodCache hear("hear");
    tree.call_group("g", hear, {"1"});
    // d is missing because b freed it before its turn, and "late" because it joined while the call
    // was running. c left the group only after it had heard.
    EXPECT_EQ(log, (Log{"a:1", "b:1", "c:1", "e:1"}));
    log.clear();
    ls[1]->on_hear = nullptr;
    // Nested calls on the same group see the same members.
    ls[4]->on_hear = [&] {
        // Cleared before the nested call, which reaches this listener again and would otherwise
        // nest without end.
        ls[4]->on_hear = nullptr;
        tree.call_group("g", "hear", {"inner"});
    };
    tree.call_group("g", "hear", {"2"});
    // The inner call runs to its end, "late" included, before the outer one moves on from e to
    // "late".
    EXPECT_EQ(log, (Log{"b:2", "e:2", "b:inner", "e:inner", "late:inner", "late:2"}));
    EXPECT_EQ(names(tree.get_nodes_in_group("g")), "b e late");
}

TEST(SceneTree, FrameOrderDeferredCallsAndFrees) {
    Log log;
    SceneTree tree;
    Node* root = tree.get_root();
    root->create_child<Ticker>("tick", &log);
    Node* doomed = root->create_child<Node>("doomed");
    WeakPtr<Node> weak(doomed);
    tree.process_frame.connect([&] { log.push_back("frame " + std::to_string(tree.get_frame())); });
    tree.process_frame_end.connect([&] { log.push_back("end"); });
    tree.create_timer(0.05)->timeout.connect([&] { log.push_back("timer"); });
    tree.call_deferred([&] {
        log.push_back("deferred");
        EXPECT_TRUE(weak); // frees come after deferred calls
        tree.call_deferred([&] { log.push_back("deferred again"); });
    });
    doomed->queue_free();
    EXPECT_TRUE(weak);
    tree.step(0.1);
    EXPECT_FALSE(weak);
    // The order within one step: the frame signal, node processing, timers, deferred calls, the
    // end signal. The 0.05 s timer is already due in a step of 0.1 s, and a call deferred by a
    // deferred call still runs in the same frame.
    EXPECT_EQ(log, (Log{"frame 1", "tick", "timer", "deferred", "deferred again", "end"}));
    EXPECT_DOUBLE_EQ(tree.get_time(), 0.1);
}

TEST(SceneTree, EndlessDeferredCallsAreCutOffEachFrame) {
    ConsoleCapture capture;
    SceneTree tree;
    int calls = 0;
    // Queues itself again each time it runs, so a flush that waited for an empty queue would never
    // return.
    std::function<void()> again = [&] {
        ++calls;
        tree.call_deferred(again);
    };
    tree.call_deferred(again);
    tree.step(0.1);
    EXPECT_GT(calls, 1);
    EXPECT_TRUE(capture.contains("deferred calls keep queueing"));
    int first = calls;
    tree.step(0.1);
    // Nothing but the function itself queues calls, so a rise in the second frame shows that the
    // call left over from the first was kept.
    EXPECT_GT(calls, first);
}

TEST(SceneTree, ProcessOrderPriorityAndToggle) {
    Log log;
    SceneTree tree;
    Node* root = tree.get_root();
    Node* a = root->create_child<Ticker>("a", &log);
    a->create_child<Ticker>("a1", &log);
    Node* b = root->create_child<Ticker>("b", &log);
    tree.step(0.1);
    EXPECT_EQ(log, (Log{"a", "a1", "b"}));
    log.clear();
    // A lower priority goes first, which puts b ahead of a1 although it comes later in the tree.
    b->set_process_priority(-1);
    // Switching processing off counts for this node alone: its child a1 still runs.
    a->set_process(false);
    tree.step(0.1);
    EXPECT_EQ(log, (Log{"b", "a1"}));
}

TEST(SceneTree, PauseStopsPausableNodes) {
    Log log;
    SceneTree tree;
    Node* root = tree.get_root();
    struct Case {
        const char* name;
        Node::ProcessMode mode;
    };
    const Case cases[] = {{"inherit", Node::ProcessMode::INHERIT},
                          {"pausable", Node::ProcessMode::PAUSABLE},
                          {"when_paused", Node::ProcessMode::WHEN_PAUSED},
                          {"always", Node::ProcessMode::ALWAYS},
                          {"disabled", Node::ProcessMode::DISABLED}};
    for (const Case& c : cases) {
        // The mode is set on a holder and the ticker sits below it, so each case also tests that a
        // mode is handed down.
        Node* holder = root->create_child<Node>(std::string("holder_") + c.name);
        holder->set_process_mode(c.mode);
        holder->create_child<Ticker>(c.name, &log); // inherits the holder's mode
    }
    tree.step(0.1);
    EXPECT_EQ(log, (Log{"inherit", "pausable", "always"}));
    log.clear();
    tree.set_pause(true);
    tree.step(0.1);
    // Pause swaps the sets: "when_paused" starts, "inherit" and "pausable" stop, "always" runs in
    // both states and "disabled" in neither. With no other mode set above it, "inherit" behaves as
    // "pausable".
    EXPECT_EQ(log, (Log{"when_paused", "always"}));
    EXPECT_TRUE(root->get_node("holder_always/always")->can_process());
    EXPECT_FALSE(root->get_node("holder_inherit/inherit")->can_process());
}

TEST(SceneTree, TimersOnTheTreeClockAndPause) {
    SceneTree tree;
    int fired = 0, fired_pausable = 0;
    std::shared_ptr<SceneTreeTimer> t = tree.create_timer(0.3);
    t->timeout.connect([&] { ++fired; });
    // With false the timer stands still during a pause; the one above, made without that argument,
    // keeps running.
    tree.create_timer(0.3, false)->timeout.connect([&] { ++fired_pausable; });
    tree.set_pause(true);
    for (int i = 0; i < 3; ++i)
        tree.step(0.1);
    EXPECT_EQ(fired, 1); // 0.1 * 3 reaches 0.3 despite rounding
    EXPECT_EQ(fired_pausable, 0);
    tree.set_pause(false);
    for (int i = 0; i < 5; ++i)
        tree.step(0.1);
    // Five more steps are 0.5 s, enough for the timer that was held back. The first one does not
    // fire again.
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(fired_pausable, 1);
}

TEST(SceneTree, MetaQuitAndCounts) {
    SceneTree tree;
    // The second argument is returned only while the key is missing; after set_meta the stored
    // value wins.
    EXPECT_EQ(tree.get_meta("is_replay_mode", false), Variant(false));
    tree.set_meta("is_replay_mode", true);
    EXPECT_TRUE(tree.has_meta("is_replay_mode"));
    EXPECT_EQ(tree.get_meta("is_replay_mode", false), Variant(true));
    tree.remove_meta("is_replay_mode");
    EXPECT_FALSE(tree.has_meta("is_replay_mode"));
    EXPECT_FALSE(tree.is_quit_requested());
    // Only records the request and the exit code: the tree can still be used afterwards.
    tree.quit(3);
    EXPECT_TRUE(tree.is_quit_requested());
    EXPECT_EQ(tree.get_exit_code(), 3);
    EXPECT_EQ(tree.get_root()->get_name(), "root");
    EXPECT_EQ(tree.get_node_count(), 1);
}
