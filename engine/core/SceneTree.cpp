/*
 * Runs the node tree frame by frame and keeps what its nodes share: groups, timers, tweens,
 * deferred calls, named values and the pause flag. A step processes nodes, then their internal
 * ticks, timers, tweens, deferred calls and deletions, in that order. Handlers may change the tree
 * meanwhile, because the stages work on copies, by index or through handles that notice a dead
 * node. Nodes entering or leaving update the groups and mark the process list dirty, and the next
 * step rebuilds it before use.
 */
#include "engine/core/SceneTree.h"

#include "engine/core/Console.h"
#include "engine/core/MethodCache.h"
#include "engine/core/SceneTreeTimer.h"
#include "engine/core/Tween.h"
#include "engine/input/InputEvent.h"

#include <algorithm>

namespace eng {

namespace {
// Rounds of deferred calls queueing more deferred calls before the rest waits for the next frame.
constexpr int MAX_DEFERRED_ROUNDS = 64;
} // namespace

SceneTree::SceneTree() : root_(std::make_unique<Node>("root")) {
    root_->propagate_enter_tree(this);
    root_->propagate_ready();
}

SceneTree::~SceneTree() {
    deferred_.clear();
    tweens_.clear();
    timers_.clear();
    // Exit handlers run while the nodes are still whole; once ~Node is running, a derived class's
    // on_exit_tree can no longer be reached. The tree's own members are still there for both
    // passes.
    root_->propagate_exit_tree();
    root_->propagate_after_exit_tree();
    root_.reset();
}

// --- The frame ---

void SceneTree::step(double delta) {
    // A nested step would flush deletions in the middle of a handler and could destroy the very
    // node whose method is still on the stack.
    if (in_step_) {
        Console::print_error("[SceneTree] step called from inside a step; ignored");
        return;
    }
    in_step_ = true;
    ++frame_;
    time_ += delta;
    process_frame.emit();
    // Tested after process_frame, so nodes added by its handlers are already processed in this
    // frame. Later changes wait for the next step.
    if (process_dirty_)
        rebuild_process_list();
    process_nodes(delta, false);
    process_nodes(delta, true);
    process_timers(delta);
    process_tweens(delta);
    // Deferred calls come before deletions: they can still reach nodes queued for deletion in this
    // frame, and nodes they queue themselves go in the same frame.
    flush_deferred();
    flush_deletions();
    in_step_ = false;
    process_frame_end.emit();
}

void SceneTree::push_input(InputEvent& event) {
    // Collected in tree order before the first handler runs, and as handles, since a handler may
    // free nodes further on. If the root has children A (with child A1) and B, the list is A, A1,
    // B and delivery goes B, A1, A.
    std::vector<ObjectRef> order;
    struct Walk {
        std::vector<ObjectRef>& out;
        void visit(Node* n) {
            if (n->process_input_ || n->process_unhandled_input_)
                out.emplace_back(n);
            for (Node* c : n->children_)
                visit(c);
        }
    };
    Walk{order}.visit(root_.get());
    auto deliver = [&](bool unhandled) {
        for (auto it = order.rbegin(); it != order.rend() && !event.is_handled(); ++it) {
            auto* n = static_cast<Node*>(it->get());
            // Earlier handlers may have freed, removed or queued this node since the list was
            // made, so its state is tested at delivery. The input flags below are read again for
            // the same reason.
            if (!n || n->tree_ != this || n->queued_for_deletion_ || !n->can_process())
                continue;
            if (unhandled && n->process_unhandled_input_)
                n->on_unhandled_input(event);
            else if (!unhandled && n->process_input_)
                n->on_input(event);
        }
    };
    deliver(false);
    // The layer stands between the two passes: it sees what no on_input handled, and can keep the
    // event from on_unhandled_input.
    if (input_layer_ && !event.is_handled())
        input_layer_->input(event);
    deliver(true);
}

void SceneTree::set_input_layer(std::unique_ptr<InputLayer> layer) {
    input_layer_ = std::move(layer);
}

bool SceneTree::mode_allows(Node::ProcessMode mode) const {
    switch (mode) {
    // An INHERIT that reaches this point counts as PAUSABLE, the mode rebuild_process_list starts
    // with at the root.
    case Node::ProcessMode::INHERIT:
    case Node::ProcessMode::PAUSABLE:
        return !paused_;
    case Node::ProcessMode::WHEN_PAUSED:
        return paused_;
    case Node::ProcessMode::ALWAYS:
        return true;
    case Node::ProcessMode::DISABLED:
        return false;
    }
    return false;
}

void SceneTree::rebuild_process_list() {
    process_list_.clear();
    struct Walk {
        std::vector<ProcessEntry>& out;
        void visit(Node* n, Node::ProcessMode inherited) {
            // The mode is settled here and stored in the entry, so processing need not climb the
            // parents. Below an ALWAYS node, an INHERIT child gets ALWAYS; a child with its own
            // mode keeps it, even below a DISABLED parent.
            Node::ProcessMode mode =
                n->process_mode_ == Node::ProcessMode::INHERIT ? inherited : n->process_mode_;
            if (n->process_ || n->process_internal_)
                out.push_back({ObjectRef(n), n, mode});
            for (Node* c : n->children_)
                visit(c, mode);
        }
    };
    Walk{process_list_}.visit(root_.get(), Node::ProcessMode::PAUSABLE);
    // The sort must be stable to keep tree order among equals: A, B, C with priorities 0, -1, 0
    // become B, A, C.
    std::stable_sort(process_list_.begin(), process_list_.end(),
                     [](const ProcessEntry& a, const ProcessEntry& b) {
                         return a.node->process_priority_ < b.node->process_priority_;
                     });
    process_dirty_ = false;
}

void SceneTree::process_nodes(double delta, bool internal) {
    // The list is only rebuilt between frames, so indices stay valid while handlers change the tree.
    for (size_t i = 0; i < process_list_.size(); ++i) {
        const ProcessEntry& e = process_list_[i];
        // The handle is asked before the raw pointer is used, because an earlier handler may have
        // destroyed the node.
        if (!e.ref.is_alive())
            continue;
        Node* n = e.node;
        if (n->tree_ != this || n->queued_for_deletion_ || !mode_allows(e.mode))
            continue;
        // Both passes share one list, which holds nodes with either flag, so the flag for this
        // pass is tested here. That also skips a node that was switched off earlier in the frame.
        if (internal) {
            if (n->process_internal_)
                n->on_internal_process(delta);
        } else if (n->process_) {
            n->on_process(delta);
        }
    }
}

void SceneTree::process_timers(double delta) {
    if (timers_.empty())
        return;
    // Timeout handlers may create timers, which would grow timers_ during the loop. Those new ones
    // are not in the copy and first count down in the next step.
    std::vector<std::shared_ptr<SceneTreeTimer>> snap = timers_;
    for (const auto& t : snap) {
        if (paused_ && !t->process_always_)
            continue;
        t->time_left_ -= delta;
        if (t->time_left_ <= SceneTreeTimer::EPSILON) {
            t->time_left_ = 0.0;
            t->done_ = true;
            t->timeout.emit();
        }
    }
    std::erase_if(timers_, [](const auto& t) { return t->done_; });
}

void SceneTree::process_tweens(double delta) {
    if (tweens_.empty())
        return;
    std::vector<std::shared_ptr<Tween>> snap = tweens_;
    for (const auto& t : snap) {
        // A tween earlier in the copy may have ended this one.
        if (!t->is_valid())
            continue;
        // The flag tells a tween that never had a node from one whose node is gone; only the
        // second is killed.
        if (t->has_bound_node_ && !t->bound_node_) {
            t->kill();
            continue;
        }
        if (t->is_running() && t->should_process(paused_))
            t->advance(delta);
    }
    std::erase_if(tweens_, [](const auto& t) { return !t->is_valid(); });
}

void SceneTree::call_deferred(std::function<void()> fn) {
    if (fn)
        deferred_.push_back(std::move(fn));
}

void SceneTree::flush_deferred() {
    for (int round = 0; round < MAX_DEFERRED_ROUNDS && !deferred_.empty(); ++round) {
        // Swapped out before running, since a call may queue another and grow deferred_. The new
        // call then runs in the next round of this flush.
        std::vector<std::function<void()>> batch;
        batch.swap(deferred_);
        for (auto& fn : batch)
            fn();
    }
    if (!deferred_.empty())
        Console::printf_error("[SceneTree] deferred calls keep queueing more; {} wait for the next frame",
                              deferred_.size());
}

void SceneTree::queue_delete(Node* node) {
    delete_queue_.emplace_back(node);
}

void SceneTree::flush_deletions() {
    // Frees queued meanwhile (by exit handlers) are handled in the same flush.
    for (size_t i = 0; i < delete_queue_.size(); ++i) {
        // Null when the node has died since it was queued, for example along with a parent freed
        // earlier in this loop.
        auto* n = static_cast<Node*>(delete_queue_[i].get());
        if (!n)
            continue;
        // remove_child hands back ownership, and dropping the returned unique_ptr destroys the
        // node at once.
        if (n->parent_)
            n->parent_->remove_child(n);
        else
            n->queued_for_deletion_ = false; // taken out of the tree by its new owner
    }
    delete_queue_.clear();
}

// --- Nodes entering and leaving ---

void SceneTree::node_entered(Node* node) {
    ++node_count_;
    process_dirty_ = true;
    for (const std::string& g : node->groups_)
        group_add(g, node);
}

void SceneTree::node_exiting(Node* node) {
    --node_count_;
    process_dirty_ = true;
    for (const std::string& g : node->groups_)
        group_remove(g, node);
}

// --- Groups ---

void SceneTree::group_add(std::string_view group, Node* node) {
    auto it = groups_.find(group);
    if (it == groups_.end())
        it = groups_.emplace(std::string(group), std::make_unique<Group>()).first;
    it->second->members.push_back(node);
    ++it->second->live;
    ++groups_version_;
}

void SceneTree::group_remove(std::string_view group, Node* node) {
    auto it = groups_.find(group);
    if (it == groups_.end())
        return;
    Group& g = *it->second;
    auto m = std::find(g.members.begin(), g.members.end(), node);
    if (m == g.members.end())
        return;
    --g.live;
    ++groups_version_;
    // Erasing during a group call would shift the later members down by one, and the loop would
    // skip the next. The place is blanked instead, and the outermost call removes it.
    if (g.iterating) {
        *m = nullptr;
        g.holes = true;
    } else {
        g.members.erase(m);
    }
}

const SceneTree::Group* SceneTree::find_group(std::string_view group) const {
    auto it = groups_.find(group);
    return it == groups_.end() ? nullptr : it->second.get();
}

std::vector<Node*> SceneTree::get_nodes_in_group(std::string_view group) const {
    std::vector<Node*> out;
    if (const Group* g = find_group(group)) {
        // The live count leaves out blanked places, so it can be smaller than members.size().
        out.reserve(g->live);
        for (Node* n : g->members)
            if (n)
                out.push_back(n);
    }
    return out;
}

std::vector<Node*> SceneTree::get_nodes_in_group_tree_order(std::string_view group) const {
    std::vector<Node*> nodes = get_nodes_in_group(group);
    // Each node's chain of child indices from the root orders it in the tree.
    std::vector<std::pair<std::vector<int>, Node*>> keyed;
    keyed.reserve(nodes.size());
    for (Node* n : nodes) {
        std::vector<int> key;
        // The root gets an empty key, and child 2 of the root's child 0 gets {0, 2}. Vectors
        // compare element by element with a prefix first, so {0} < {0, 2} < {1} puts a parent
        // before its children.
        for (Node* p = n; p->parent_; p = p->parent_)
            key.push_back(p->index_);
        std::reverse(key.begin(), key.end());
        keyed.emplace_back(std::move(key), n);
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i)
        nodes[i] = keyed[i].second;
    return nodes;
}

Node* SceneTree::get_first_node_in_group(std::string_view group) const {
    if (const Group* g = find_group(group))
        for (Node* n : g->members)
            if (n)
                return n;
    return nullptr;
}

bool SceneTree::has_group(std::string_view group) const {
    const Group* g = find_group(group);
    return g && g->live > 0;
}

int SceneTree::get_node_count_in_group(std::string_view group) const {
    const Group* g = find_group(group);
    return g ? g->live : 0;
}

template <class Find>
void SceneTree::call_group_with(std::string_view group, const Array& args, Find&& find) {
    auto it = groups_.find(group);
    if (it == groups_.end())
        return;
    // Groups sit behind unique_ptr and are not dropped when they become empty, so this reference
    // holds even if a called method adds groups or removes the last member.
    Group& g = *it->second;
    // A count rather than a flag, because a called method may call the same group again. Only the
    // outermost call may close the holes; an inner one would shift members under the outer loop.
    ++g.iterating;
    // Members joining during the call are past `count`; members leaving become nullptr.
    const size_t count = g.members.size();
    for (size_t i = 0; i < count; ++i) {
        // Read by index each time, since a member joining during the call may reallocate the
        // vector.
        Node* n = g.members[i];
        if (!n)
            continue;
        if (const MethodTable::Method* m = find(*n))
            (*m)(*n, args);
    }
    if (--g.iterating == 0 && g.holes) {
        std::erase(g.members, nullptr);
        g.holes = false;
    }
}

void SceneTree::call_group(std::string_view group, std::string_view method, const Array& args) {
    // Group members are usually of a handful of classes: remember their look-ups for this call.
    constexpr size_t SEEN = 8;
    const MethodTable* tables[SEEN];
    const MethodTable::Method* methods[SEEN];
    size_t seen = 0;
    call_group_with(group, args, [&](const Node& n) -> const MethodTable::Method* {
        const MethodTable* t = &n.method_table();
        for (size_t i = 0; i < seen; ++i)
            if (tables[i] == t)
                return methods[i];
        const MethodTable::Method* m = t->find(method);
        // A missing method is remembered too, as nullptr. Once eight classes are stored, members
        // of further classes are looked up each time.
        if (seen < SEEN) {
            tables[seen] = t;
            methods[seen++] = m;
        }
        return m;
    });
}

void SceneTree::call_group(std::string_view group, MethodCache& method, const Array& args) {
    call_group_with(group, args, [&](const Node& n) { return method.find(n); });
}

// --- Named values, pause, timers, tweens, quitting ---

void SceneTree::set_meta(std::string_view name, Variant value) {
    meta_.insert_or_assign(std::string(name), std::move(value));
}

Variant SceneTree::get_meta(std::string_view name, const Variant& fallback) const {
    auto it = meta_.find(name);
    return it == meta_.end() ? fallback : it->second;
}

bool SceneTree::has_meta(std::string_view name) const {
    return meta_.find(name) != meta_.end();
}

void SceneTree::remove_meta(std::string_view name) {
    auto it = meta_.find(name);
    if (it != meta_.end())
        meta_.erase(it);
}

void SceneTree::set_pause(bool pause) {
    // Takes effect at once: the nodes, timers and tweens still to come in the current step are
    // tested against the new value.
    paused_ = pause;
}

std::shared_ptr<SceneTreeTimer> SceneTree::create_timer(double seconds, bool process_always) {
    auto t = std::make_shared<SceneTreeTimer>(seconds, process_always);
    // The tree holds its own share, so the timer runs on if the caller drops the result. One made
    // in on_process already loses this frame's delta, as timers are processed after nodes.
    timers_.push_back(t);
    return t;
}

std::shared_ptr<Tween> SceneTree::create_tween() {
    auto t = std::make_shared<Tween>();
    // A tween made during the tween stage is missing from that stage's copy and first advances in
    // the next step.
    tweens_.push_back(t);
    return t;
}

void SceneTree::quit(int exit_code) {
    // Only records the request: step() does not look at it, so the current frame runs to its end.
    // With several calls, the last exit code stays.
    quit_requested_ = true;
    exit_code_ = exit_code;
}

} // namespace eng
