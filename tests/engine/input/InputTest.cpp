/*
 * Checks in which order Input hands an action to the nodes of a scene tree and which nodes it
 * passes over. Recorder nodes append each call to one shared log, so a single comparison covers
 * who was called, in which phase and when. A node is called only for the phases it has switched
 * on.
 */
#include "engine/input/Input.h"
#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// With handle set, the node marks a press as handled but lets a release pass.
struct Recorder : Node {
    Recorder(std::string name, std::vector<std::string>& log, bool handle = false)
        : Node(std::move(name)), log_(log), handle_(handle) {}
    void on_input(InputEvent& e) override { log_.push_back(get_name() + ".input." + e.get_action()); }
    void on_unhandled_input(InputEvent& e) override {
        log_.push_back(get_name() + ".unhandled." + e.get_action());
        if (handle_ && e.is_pressed())
            e.set_handled();
    }
    // Shared by the recorders of a test, so calls on different nodes fall into one sequence.
    std::vector<std::string>& log_;
    bool handle_;
};

} // namespace

TEST(Input, DeliveryOrderAndHandling) {
    SceneTree tree;
    std::vector<std::string> log;
    auto* a = tree.get_root()->create_child<Recorder>("A", log);
    auto* b = a->create_child<Recorder>("B", log, true);
    auto* c = tree.get_root()->create_child<Recorder>("C", log);
    a->set_process_input(true);
    b->set_process_unhandled_input(true);
    c->set_process_unhandled_input(true);

    Input input(tree);
    input.action_press("quick_save");
    EXPECT_TRUE(input.is_action_pressed("quick_save"));
    // The input phase comes before the unhandled one, which runs against tree order: C, the later
    // sibling, is called before B, the child of A.
    EXPECT_EQ(log, (std::vector<std::string>{"A.input.quick_save", "C.unhandled.quick_save",
                                             "B.unhandled.quick_save"}));
    log.clear();
    input.action_release("quick_save");
    EXPECT_FALSE(input.is_action_pressed("quick_save"));
    // B handles presses only, so the release goes on to every node.
    EXPECT_EQ(log, (std::vector<std::string>{"A.input.quick_save", "C.unhandled.quick_save",
                                             "B.unhandled.quick_save"}));
}

TEST(Input, PausedNodesGetNothing) {
    SceneTree tree;
    std::vector<std::string> log;
    auto* a = tree.get_root()->create_child<Recorder>("A", log);
    auto* keep = tree.get_root()->create_child<Recorder>("Keep", log);
    a->set_process_unhandled_input(true);
    keep->set_process_unhandled_input(true);
    keep->set_process_mode(Node::ProcessMode::ALWAYS);
    tree.set_pause(true);
    // A tap is a press and a release, hence two entries for the node that is processed during the
    // pause.
    Input(tree).action_tap("ui_accept");
    EXPECT_EQ(log, (std::vector<std::string>{"Keep.unhandled.ui_accept", "Keep.unhandled.ui_accept"}));
}
