/*
 * Measures the everyday costs of the scene tree: calling a method across a group, finding nodes by
 * path or unique name, stepping 10,000 nodes, and adding and removing a child. Each benchmark
 * builds its own SceneTree before the timed loop, so setup is not counted. The two group
 * benchmarks share one set of listeners and differ only in how the method is given, as a string or
 * through a MethodCache kept across iterations, so their times can be compared directly.
 */
#include "engine/core/Console.h"
#include "engine/core/MethodCache.h"
#include "engine/core/SceneTree.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>

using namespace eng;

namespace {

// Listener kinds as the story walk has them: several classes, each answering the protocol method.
template <int K>
class Listener : public Node {
    ENG_CLASS(Listener, Node)
public:
    using Node::Node;
    // Both names lead to the same member function; the second gives the table another entry beside
    // the one looked up.
    static void bind_methods(MethodTable& t) {
        t.bind<&Listener::excute_story_node>("excute_story_node");
        t.bind<&Listener::excute_story_node>("other_method");
    }
    void excute_story_node(const Variant& node) { seen += node.is_nil() ? 0 : 1; }
    int64_t seen = 0;
};

class Spinner : public Node {
    ENG_CLASS(Spinner, Node)
public:
    using Node::Node;
    double angle = 0.0;

protected:
    // One addition is about the least a processing node can do, so the step benchmark shows the
    // tree's overhead and not the nodes' work.
    void on_process(double delta) override { angle += delta; }
};

// Seven listeners of six classes and one plain node. l0 and l7 share a class but are added first
// and last, so that class comes back after five others.
void add_listeners(SceneTree& tree) {
    Node* root = tree.get_root();
    root->create_child<Listener<0>>("l0")->add_to_group("story_node_listener");
    root->create_child<Listener<1>>("l1")->add_to_group("story_node_listener");
    root->create_child<Listener<2>>("l2")->add_to_group("story_node_listener");
    root->create_child<Listener<3>>("l3")->add_to_group("story_node_listener");
    root->create_child<Listener<4>>("l4")->add_to_group("story_node_listener");
    root->create_child<Listener<5>>("l5")->add_to_group("story_node_listener");
    root->create_child<Node>("plain")->add_to_group("story_node_listener"); // skipped: no method
    root->create_child<Listener<0>>("l7")->add_to_group("story_node_listener");
}

void BM_CallGroupByName(benchmark::State& state) {
    SceneTree tree;
    add_listeners(tree);
    const Array args{1};
    for (auto _ : state)
        tree.call_group("story_node_listener", "excute_story_node", args);
    state.SetItemsProcessed(state.iterations()); // one story node handed to the 8 members
}
BENCHMARK(BM_CallGroupByName);

void BM_CallGroupCached(benchmark::State& state) {
    SceneTree tree;
    add_listeners(tree);
    // Lives outside the loop, so whatever it remembers from one call serves the next; made inside,
    // it would start afresh each time.
    MethodCache method("excute_story_node");
    const Array args{1};
    for (auto _ : state)
        tree.call_group("story_node_listener", method, args);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CallGroupCached);

void BM_GetNodeDeepPath(benchmark::State& state) {
    SceneTree tree;
    Node* n = tree.get_root();
    std::string path;
    for (int i = 0; i < 8; ++i) {
        // Siblings on every level, so each step searches among several names.
        for (int s = 0; s < 6; ++s)
            n->create_child<Node>("Sibling");
        // Added after its six siblings, so it is the last of seven children. The path grows to
        // Level0/Level1/.../Level7, eight steps in all.
        n = n->create_child<Node>(fmt::format("Level{}", i));
        path += (path.empty() ? "" : "/") + n->get_name();
    }
    Node* root = tree.get_root();
    for (auto _ : state)
        benchmark::DoNotOptimize(root->get_node(path));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetNodeDeepPath);

void BM_GetNodeUnique(benchmark::State& state) {
    SceneTree tree;
    Node* owner = tree.get_root()->create_child<Node>("Sim");
    for (int i = 0; i < 2000; ++i) {
        Node* n = owner->create_child<Node>(fmt::format("node{}", i));
        n->set_owner(owner);
        // The lookup below asks the owner for %node1234, so each node needs both this flag and
        // that owner. 1,234 siblings were created before the one sought.
        n->set_unique_name_in_owner(true);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(owner->get_node("%node1234"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetNodeUnique);

// A tree of 10,000 nodes (fan-out 10, four levels); the argument is how many of them process.
void BM_StepTree10k(benchmark::State& state) {
    Console::set_quiet(true);
    SceneTree tree;
    int made = 0;
    const int processing = static_cast<int>(state.range(0));
    // Fills depth first and takes itself as a parameter, since a lambda cannot name itself. A full
    // top branch is 1 + 10 + 100 + 1000 = 1,111 nodes, so nine make 9,999 and the tenth top node,
    // number 10,000, stays without children.
    auto fill = [&](auto& self, Node* parent, int depth) -> void {
        for (int i = 0; i < 10 && made < 10000; ++i) {
            auto* n = parent->create_child<Spinner>(fmt::format("n{}", i));
            // Counts over the whole recursion, so the processing nodes are the first ones made:
            // with Arg(100) they all lie in the first top branch.
            n->set_process(made++ < processing);
            if (depth < 3)
                self(self, n, depth + 1);
        }
    };
    fill(fill, tree.get_root(), 0);
    for (auto _ : state)
        tree.step(1.0 / 60.0);
    state.counters["nodes"] = tree.get_node_count();
}
BENCHMARK(BM_StepTree10k)->Arg(0)->Arg(100)->Arg(10000);

void BM_AddAndFreeChild(benchmark::State& state) {
    SceneTree tree;
    Node* parent = tree.get_root()->create_child<Node>("parent");
    // The parent stays in the group, so the group still has a member each time the child leaves.
    parent->add_to_group("g");
    for (auto _ : state) {
        Node* c = parent->create_child<Node>("child");
        c->add_to_group("g");
        parent->remove_child(c);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddAndFreeChild);

} // namespace

BENCHMARK_MAIN();
