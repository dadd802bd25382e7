/*
 * Checks the life of nodes in a tree: entering and leaving, names, paths, owners, order among
 * siblings and deletion. Probe nodes write their hooks and signals into one log, so a single
 * comparison fixes a whole order of events. Ownership moves through std::unique_ptr: add_child
 * takes the node and returns a raw pointer, and remove_child hands the node back, so dropping its
 * result frees the node.
 */
#include "engine/core/Node.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/core/WeakPtr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace eng;

namespace {

using Log = std::vector<std::string>;

// Writes its lifecycle hooks and signals into a shared log.
class Probe : public Node {
    ENG_CLASS(Probe, Node)
public:
    Probe(std::string name, Log* log) : Node(std::move(name)), log_(log) {
        // Leaving is logged twice: "exit" comes from the virtual hook below and "exited" from this
        // signal, which follows later.
        exited_ = tree_exited.connect([this] { log_->push_back("exited " + get_name()); });
    }
    // The handler uses this class's members: it must not outlive them.
    ~Probe() override { exited_.disconnect(); }
    Log* log_;
    Connection exited_;

protected:
    void on_enter_tree() override { log_->push_back("enter " + get_name()); }
    void on_ready() override { log_->push_back("ready " + get_name()); }
    void on_exit_tree() override { log_->push_back("exit " + get_name()); }
};

// A -> (B -> C, D), built outside the tree.
std::unique_ptr<Node> make_branch(Log& log) {
    // Nodes joined outside a tree neither enter nor become ready, so the log is still empty when
    // the branch is returned.
    auto a = std::make_unique<Probe>("A", &log);
    Node* b = a->create_child<Probe>("B", &log);
    b->create_child<Probe>("C", &log);
    a->create_child<Probe>("D", &log);
    return a;
}

} // namespace

TEST(Node, EnterTopDownReadyBottomUpExitBottomUp) {
    Log log; // outlives the tree, whose nodes write into it
    SceneTree tree;
    Node* a = tree.get_root()->add_child(make_branch(log));
    // The whole branch enters, parents first, before any node is ready. Ready then runs children
    // first, so a node's on_ready finds its children ready.
    EXPECT_EQ(log,
              (Log{"enter A", "enter B", "enter C", "enter D", "ready C", "ready B", "ready D", "ready A"}));
    EXPECT_TRUE(a->get_node("B/C")->is_inside_tree());

    log.clear();
    std::unique_ptr<Node> taken = tree.get_root()->remove_child(a);
    // Leaving goes in reverse, last child and deepest node first. The exited signals form a second
    // pass, after every node of the branch has had its exit hook.
    EXPECT_EQ(log,
              (Log{"exit D", "exit C", "exit B", "exit A", "exited D", "exited C", "exited B", "exited A"}));
    EXPECT_FALSE(taken->get_node("B/C")->is_inside_tree());
    EXPECT_EQ(taken->get_tree(), nullptr);

    // Ready comes only once unless asked for again.
    log.clear();
    taken->get_node("B")->request_ready();
    tree.get_root()->add_child(std::move(taken));
    // The request counts for B alone: its child C enters again without a second ready.
    EXPECT_EQ(log, (Log{"enter A", "enter B", "enter C", "enter D", "ready B"}));
}

TEST(Node, SignalsComeAfterTheHooksAndTellTheParent) {
    Log log; // outlives the tree, whose nodes write into it
    SceneTree tree;
    auto p = std::make_unique<Probe>("P", &log);
    p->tree_entered.connect([&] { log.push_back("tree_entered P"); });
    p->ready.connect([&] { log.push_back("ready_signal P"); });
    p->tree_exiting.connect([&] { log.push_back("tree_exiting P"); });
    tree.get_root()->child_entered_tree.connect(
        [&](Node* n) { log.push_back("child_entered " + n->get_name()); });
    tree.get_root()->child_exiting_tree.connect(
        [&](Node* n) { log.push_back("child_exiting " + n->get_name()); });
    tree.node_added.connect([&](Node* n) { log.push_back("node_added " + n->get_name()); });
    tree.node_removed.connect([&](Node* n) { log.push_back("node_removed " + n->get_name()); });
    Node* added = tree.get_root()->add_child(std::move(p));
    tree.get_root()->remove_child(added);
    // Each event goes outwards: the node's hook, its own signal, the tree's signal, then the
    // parent's. Ready comes after all of the entering, and exited after all of the leaving.
    EXPECT_EQ(
        log, (Log{"enter P", "tree_entered P", "node_added P", "child_entered P", "ready P", "ready_signal P",
                  "exit P", "tree_exiting P", "node_removed P", "child_exiting P", "exited P"}));
}

TEST(Node, SiblingNamesStayUnique) {
    Node parent("parent");
    struct Case {
        std::string wanted, expected;
    };
    // The cases build on each other, as each adds a child. A taken name loses its number and gets
    // the first free one from 2 on: "Item2" becomes "Item4", because "Item", "Item2" and "Item3"
    // exist. An empty name falls back to "Node", and '/', ':' and '.' become '_'.
    const Case cases[] = {
        {"Item", "Item"}, {"Item", "Item2"}, {"Item", "Item3"},  {"Item2", "Item4"},
        {"", "Node"},     {"", "Node2"},     {"a/b:c", "a_b_c"}, {"v1.0", "v1_0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parent.create_child<Node>(c.wanted)->get_name(), c.expected) << c.wanted;

    Node* renamed = parent.get_child(0);
    // Child 2 holds "Item3" and keeps it. The renamed node gets the next free number, which is 5
    // because "Item4" is taken too.
    renamed->set_name("Item3");
    EXPECT_EQ(renamed->get_name(), "Item5");
    EXPECT_EQ(parent.get_node("Item3"), parent.get_child(2));
}

TEST(Node, NameLookUpsFollowRenamesAmongManyChildren) {
    Node parent("parent");
    for (int i = 0; i < 40; ++i)
        parent.create_child<Node>("N");
    // The first child is plain "N" and the numbers start at 2, so the fortieth is "N40".
    EXPECT_EQ(parent.get_child(39)->get_name(), "N40");
    Node* n17 = parent.get_node("N17");
    ASSERT_NE(n17, nullptr);
    int renames = 0;
    n17->renamed.connect([&] { ++renames; });
    n17->set_name("X");
    EXPECT_EQ(parent.get_node("X"), n17);
    EXPECT_EQ(parent.get_node("N17"), nullptr);
    EXPECT_EQ(renames, 1);
    // The freed name can be taken again.
    EXPECT_EQ(parent.create_child<Node>("N17")->get_name(), "N17");
    // Holding the result keeps the node alive, so the look-up below must miss because the node
    // left, not because it was deleted.
    std::unique_ptr<Node> gone = parent.remove_child(n17);
    EXPECT_EQ(parent.get_node("X"), nullptr);
}

namespace {
// root / Main (owns its subtree) / VN / Textbox, Main / UI / Button (unique) / Icon
struct NodePaths : ::testing::Test {
    SceneTree tree;
    Node* main = nullptr;
    Node* vn = nullptr;
    Node* textbox = nullptr;
    Node* ui = nullptr;
    Node* button = nullptr;
    Node* icon = nullptr;
    void SetUp() override {
        main = tree.get_root()->create_child<Node>("Main");
        vn = main->create_child<Node>("VN");
        textbox = vn->create_child<Node>("Textbox");
        ui = main->create_child<Node>("UI");
        button = ui->create_child<Node>("Button");
        icon = button->create_child<Node>("Icon");
        // Main itself gets no owner. The unique name is kept with the owner, so the owner is set
        // before Button is marked.
        for (Node* n : {vn, textbox, ui, button, icon})
            n->set_owner(main);
        button->set_unique_name_in_owner(true);
    }
};
} // namespace

TEST_F(NodePaths, LookUpsByPath) {
    struct Case {
        Node* from;
        const char* path;
        Node* expected;
    };
    // Relative paths start at the given node: from Textbox, "../.." climbs over VN to Main. A
    // leading '/' starts at the root and has to name it, so "/other/Main" finds nothing. Each miss
    // gives nullptr, including the empty path and a step above the root.
    const Case cases[] = {
        {main, "VN", vn},
        {main, "VN/Textbox", textbox},
        {main, ".", main},
        {main, "..", tree.get_root()},
        {textbox, "../../UI/Button", button},
        {main, "%Button", button},
        {main, "%Button/Icon", icon},
        {textbox, "%Button", button}, // owned nodes share their owner's unique names
        {icon, "/root/Main/VN/Textbox", textbox},
        {icon, "/root", tree.get_root()},
        {main, "Missing", nullptr},
        {main, "VN/Missing", nullptr},
        {main, "%Missing", nullptr},
        {main, "/other/Main", nullptr},
        {main, "", nullptr},
        {tree.get_root(), "..", nullptr},
        {tree.get_root(), "%Button", nullptr}, // the root owns nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.from->get_node(c.path), c.expected) << c.from->get_name() << " -> " << c.path;
    EXPECT_EQ(vn->get_node_as<Node>("Textbox"), textbox);
    EXPECT_TRUE(main->has_node("UI/Button/Icon"));
}

TEST_F(NodePaths, PathsAndAncestry) {
    EXPECT_EQ(textbox->get_path(), "/root/Main/VN/Textbox");
    EXPECT_EQ(tree.get_root()->get_path(), "/root");
    // The route climbs to the nearest common ancestor and goes down from there: two steps from
    // Textbox to Main, then UI/Button/Icon.
    EXPECT_EQ(textbox->get_path_to(icon), "../../UI/Button/Icon");
    EXPECT_EQ(icon->get_path_to(main), "../../..");
    EXPECT_EQ(main->get_path_to(main), ".");
    EXPECT_EQ(textbox->get_node(textbox->get_path_to(icon)), icon);
    EXPECT_TRUE(main->is_ancestor_of(icon));
    EXPECT_FALSE(icon->is_ancestor_of(main));
    EXPECT_FALSE(main->is_ancestor_of(main));
    EXPECT_EQ(main->find_child("Text*"), textbox);
    // With false only direct children are searched, and Textbox is a child of VN.
    EXPECT_EQ(main->find_child("Text*", false), nullptr);
    EXPECT_EQ(main->find_child("?I"), ui);
}

TEST_F(NodePaths, UniqueNamesFollowRenamesAndOwnership) {
    ConsoleCapture capture;
    // A rename carries the unique name along, so the old one stops working at once.
    button->set_name("Go");
    EXPECT_EQ(main->get_node("%Go"), button);
    EXPECT_EQ(main->get_node("%Button"), nullptr);
    // A second node with the same unique name is refused.
    Node* other = vn->create_child<Node>("Go");
    // Both nodes may be called "Go", since they have different parents. They clash only over the
    // unique name within Main, where the first holder keeps it.
    other->set_owner(main);
    other->set_unique_name_in_owner(true);
    EXPECT_TRUE(capture.contains("already used"));
    EXPECT_EQ(main->get_node("%Go"), button);
    // The owner must be an ancestor.
    textbox->set_owner(ui);
    // UI is no ancestor of Textbox, so the call is refused and the earlier owner stays.
    EXPECT_EQ(textbox->get_owner(), main);
    // Leaving the owner's subtree drops the owner and the unique name.
    std::unique_ptr<Node> taken = ui->remove_child(button);
    EXPECT_EQ(button->get_owner(), nullptr);
    // Icon leaves as part of Button's branch and loses its owner too, though its own parent has
    // not changed.
    EXPECT_EQ(icon->get_owner(), nullptr);
    EXPECT_EQ(main->get_node("%Go"), nullptr);
}

TEST(Node, MoveChildReordersAndKeepsIndices) {
    Node parent("p");
    for (const char* n : {"a", "b", "c", "d"})
        parent.create_child<Node>(n);
    // Index -1 means the last place: a b c d becomes b c d a, and moving d to 0 then gives d b c
    // a. The string also holds each child's index, which must match its new place.
    parent.move_child(parent.get_node("a"), -1);
    parent.move_child(parent.get_node("d"), 0);
    std::string order;
    for (Node* c : parent.get_children())
        order += c->get_name() + std::to_string(c->get_index());
    EXPECT_EQ(order, "d0b1c2a3");
    EXPECT_EQ(parent.get_child(-1)->get_name(), "a");
    EXPECT_EQ(parent.get_child(9), nullptr);
}

TEST(Node, RefusesBadChildrenWithoutFreeingThem) {
    ConsoleCapture capture;
    Node parent("p");
    Node* child = parent.create_child<Node>("c");
    // These unique_ptrs do not really own their nodes: one points at a local variable, the others
    // at a child that belongs to its parent. On refusal add_child has to let go of the pointer
    // without deleting, or the node would be destroyed twice.
    EXPECT_EQ(child->add_child(std::unique_ptr<Node>(&parent)), nullptr); // a cycle
    Node other("o");
    EXPECT_EQ(other.add_child(std::unique_ptr<Node>(child)), nullptr); // has a parent
    EXPECT_EQ(other.remove_child(child), nullptr);
    EXPECT_EQ(parent.add_child(std::unique_ptr<Node>()), nullptr);
    EXPECT_EQ(child->get_parent(), &parent);
    // One error for each refusal: the cycle, the second parent, the removal of a node that is not
    // a child, and the null child.
    EXPECT_EQ(capture.errors().size(), 4u);
}

TEST(Node, QueueFreeDeletesAtTheEndOfTheFrame) {
    Log log; // outlives the tree, whose nodes write into it
    SceneTree tree;
    Node* a = tree.get_root()->add_child(make_branch(log));
    WeakPtr<Node> c(a->get_node("B/C"));
    // Queueing only marks the node; it and its children live until the flush in step. A second
    // request for the same node changes nothing.
    a->queue_free();
    a->queue_free();
    EXPECT_TRUE(a->is_queued_for_deletion());
    EXPECT_TRUE(c);
    log.clear();
    tree.step(0.1);
    EXPECT_FALSE(c);
    EXPECT_EQ(tree.get_root()->get_child_count(), 0);
    EXPECT_EQ(log.front(), "exit D");
    EXPECT_EQ(tree.get_node_count(), 1);
}

TEST(Node, DeletingAnAttachedNodeTakesItOutOfTheTree) {
    Log log; // outlives the tree, whose nodes write into it
    SceneTree tree;
    Node* a = tree.get_root()->add_child(make_branch(log));
    Node* b = a->get_node("B");
    b->add_to_group("g");
    log.clear();
    delete b;
    // B's own lines are missing: ~Probe has already disconnected its handler, and once the derived
    // part is gone, virtual calls no longer reach Probe's hooks.
    EXPECT_EQ(log, (Log{"exit C", "exited C"}));
    EXPECT_EQ(a->get_child_count(), 1);
    EXPECT_EQ(a->get_child(0)->get_index(), 0);
    EXPECT_FALSE(tree.has_group("g"));
    // The root, A and D are left. D has moved up to index 0, and the group went with B, its only
    // member.
    EXPECT_EQ(tree.get_node_count(), 3);
}

TEST(Node, SurvivesHandlersThatFreeSiblingsDuringExit) {
    Log log; // outlives the tree, whose nodes write into it
    SceneTree tree;
    Node* p = tree.get_root()->create_child<Probe>("P", &log);
    Node* x = p->create_child<Probe>("X", &log);
    Node* y = p->create_child<Probe>("Y", &log);
    Node* z = p->create_child<Probe>("Z", &log);
    Node* q = tree.get_root()->create_child<Probe>("Q", &log);
    // Children leave last first: Z's handler frees X before X's turn; Y's queues another free, which
    // runs in the same flush.
    z->tree_exiting.connect([p, x] { p->remove_child(x); });
    y->tree_exiting.connect([q] { q->queue_free(); });
    p->queue_free();
    log.clear();
    tree.step(0.1);
    // X goes through a complete exit of its own inside Z's, so "exited X" comes before the exited
    // lines of the outer branch. The walk over P's children must then go on to Y although the list
    // has changed.
    EXPECT_EQ(log, (Log{"exit Z", "exit X", "exited X", "exit Y", "exit P", "exited Z", "exited Y",
                        "exited P", "exit Q", "exited Q"}));
    EXPECT_EQ(tree.get_root()->get_child_count(), 0);
    EXPECT_EQ(tree.get_node_count(), 1);
}

TEST(Node, ChildrenAddedWhileEnteringGetReady) {
    Log log; // outlives the tree, whose nodes write into it
    SceneTree tree;
    auto p = std::make_unique<Probe>("P", &log);
    Probe* raw = p.get();
    // The child is added after P's enter hook but before P is ready. It enters at once and joins
    // the same ready pass, ahead of its parent, and each becomes ready just once. The raw pointer
    // stays good when the unique_ptr is moved, as the node itself stays where it is.
    p->tree_entered.connect([raw, &log] { raw->create_child<Probe>("Late", &log); });
    tree.get_root()->add_child(std::move(p));
    EXPECT_EQ(log, (Log{"enter P", "enter Late", "ready Late", "ready P"}));
}
