#pragma once

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Signal.h"
#include "engine/core/StringHash.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class MethodCache;
class SceneTreeTimer;
class Tween;

// The tree of nodes with its clock. One step() is one frame: node processing, then timers, tweens and
// animation players, then the deferred calls, then the queued frees.
class SceneTree : public Object {
    ENG_CLASS(SceneTree, Object)
public:
    SceneTree();
    ~SceneTree() override;

    Node* get_root() const { return root_.get(); }

    // Advances the tree clock by delta seconds and runs one frame.
    void step(double delta);
    uint64_t get_frame() const { return frame_; }
    double get_time() const { return time_; }
    int get_node_count() const { return node_count_; }

    // Runs fn at the end of the current frame (or of the next one, outside a step). Calls queued while
    // the queue is flushed run in the same flush, up to a bound.
    void call_deferred(std::function<void()> fn);

    // Between the nodes' on_input and on_unhandled_input an event passes through the tree's input layer
    // (the UI: the focused control, then the controls under the pointer). The tree owns it.
    class InputLayer {
    public:
        virtual ~InputLayer() = default;
        virtual void input(InputEvent& event) = 0;
    };
    void set_input_layer(std::unique_ptr<InputLayer> layer);
    InputLayer* get_input_layer() const { return input_layer_.get(); }

    // Delivers an input event to the nodes that process input (see Node::set_process_input), with the
    // input layer between their on_input and on_unhandled_input.
    void push_input(InputEvent& event);

    // --- Groups ---
    // Members in the order they joined.
    std::vector<Node*> get_nodes_in_group(std::string_view group) const;
    // The members of kind T, in the order they joined.
    template <class T>
    std::vector<T*> get_nodes_in_group_as(std::string_view group) const {
        std::vector<T*> out;
        for (Node* n : get_nodes_in_group(group))
            if (auto* t = dynamic_cast<T*>(n))
                out.push_back(t);
        return out;
    }
    // Members in tree order (parents before children, children in index order).
    std::vector<Node*> get_nodes_in_group_tree_order(std::string_view group) const;
    // The member that joined first; nullptr for an empty group.
    Node* get_first_node_in_group(std::string_view group) const;
    bool has_group(std::string_view group) const;
    int get_node_count_in_group(std::string_view group) const;
    // Changes whenever a node joins or leaves any group or a node inside the tree moves among its
    // siblings, so callers that keep a group's members in tree order know when to look again.
    uint64_t get_groups_version() const { return groups_version_; }
    // Calls the method on every member in join order, skipping members without it. Members that join
    // during the call are not called; members that leave or are freed are skipped.
    void call_group(std::string_view group, std::string_view method, const Array& args = {});
    // The same with the method's look-up cached by the caller across calls.
    void call_group(std::string_view group, MethodCache& method, const Array& args = {});

    // --- Tree-wide named values ---
    void set_meta(std::string_view name, Variant value);
    Variant get_meta(std::string_view name, const Variant& fallback = {}) const;
    bool has_meta(std::string_view name) const;
    void remove_meta(std::string_view name);

    // --- Pause ---
    void set_pause(bool pause);
    bool is_paused() const { return paused_; }

    // A one-shot countdown on the tree clock; the tree keeps it until it times out.
    std::shared_ptr<SceneTreeTimer> create_timer(double seconds, bool process_always = true);
    // A tween the tree runs until it finishes or is killed.
    std::shared_ptr<Tween> create_tween();

    void quit(int exit_code = 0);
    bool is_quit_requested() const { return quit_requested_; }
    int get_exit_code() const { return exit_code_; }

    Signal<> process_frame;
    Signal<> process_frame_end;
    Signal<Node*> node_added;
    Signal<Node*> node_removed;

private:
    friend class Node;

    struct Group {
        std::vector<Node*> members; // nullptr marks a member that left during an iteration
        int live = 0;
        int iterating = 0;
        bool holes = false;
    };
    struct ProcessEntry {
        ObjectRef ref;
        Node* node;
        Node::ProcessMode mode;
    };

    void node_entered(Node* node);
    void node_exiting(Node* node);
    void group_add(std::string_view group, Node* node);
    void group_remove(std::string_view group, Node* node);
    void queue_delete(Node* node);
    void mark_process_dirty() { process_dirty_ = true; }
    bool mode_allows(Node::ProcessMode mode) const;

    const Group* find_group(std::string_view group) const;
    template <class Find>
    void call_group_with(std::string_view group, const Array& args, Find&& find);
    void rebuild_process_list();
    void process_nodes(double delta, bool internal);
    void process_timers(double delta);
    void process_tweens(double delta);
    void flush_deferred();
    void flush_deletions();

    // Declared before the root, so it outlives the nodes that leave it on the tree's end.
    std::unique_ptr<InputLayer> input_layer_;
    std::unique_ptr<Node> root_;
    std::unordered_map<std::string, std::unique_ptr<Group>, StringHash, std::equal_to<>> groups_;
    std::map<std::string, Variant, std::less<>> meta_;
    std::vector<ProcessEntry> process_list_;
    std::vector<std::shared_ptr<SceneTreeTimer>> timers_;
    std::vector<std::shared_ptr<Tween>> tweens_;
    std::vector<std::function<void()>> deferred_;
    std::vector<ObjectRef> delete_queue_;
    uint64_t frame_ = 0;
    uint64_t groups_version_ = 0;
    double time_ = 0.0;
    int node_count_ = 0;
    int exit_code_ = 0;
    bool process_dirty_ = true;
    bool paused_ = false;
    bool in_step_ = false;
    bool quit_requested_ = false;
};

} // namespace eng
