#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/core/StringHash.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class SceneTree;
class InputEvent;
class Tween;

// A named element of the scene tree. A parent owns its children; a node is inside the tree while its
// topmost ancestor is a SceneTree's root. Free nodes that are inside a tree with queue_free() or
// through remove_child(); deleting one directly still takes it out of the tree, but its own class's
// on_exit_tree no longer runs (only its children's do).
class Node : public Object {
    ENG_CLASS(Node, Object)
public:
    enum class ProcessMode { INHERIT, PAUSABLE, WHEN_PAUSED, ALWAYS, DISABLED };

    Node() = default;
    explicit Node(std::string name);
    ~Node() override;

    static void bind_methods(MethodTable& t);

    // --- Names and children ---
    const std::string& get_name() const { return name_; }
    // Invalid characters (". : @ / \" %") become "_"; a name taken by a sibling gets a number.
    void set_name(std::string_view name);

    Node* get_parent() const { return parent_; }
    const std::vector<Node*>& get_children() const { return children_; }
    int get_child_count() const { return static_cast<int>(children_.size()); }
    // Negative indices count from the end; nullptr when out of range.
    Node* get_child(int index) const;
    // The index among the parent's children; -1 without a parent.
    int get_index() const { return parent_ ? index_ : -1; }

    // Takes ownership; nullptr (and a console line) when the child cannot be added.
    Node* add_child(std::unique_ptr<Node> child);
    template <class T>
    T* add_child(std::unique_ptr<T> child) {
        return static_cast<T*>(add_child(std::unique_ptr<Node>(std::move(child))));
    }
    template <class T, class... A>
    T* create_child(A&&... args) {
        return add_child(std::make_unique<T>(std::forward<A>(args)...));
    }
    // Gives the child back to the caller (it leaves the tree first); nullptr if it is not a child.
    std::unique_ptr<Node> remove_child(Node* child);
    // Moves a child to a new index (negative counts from the end).
    void move_child(Node* child, int to_index);

    // Relative ("a/b", "..", ".", "%Unique", "%Unique/child") or absolute ("/root/a") look-up.
    Node* get_node(std::string_view path) const;
    template <class T>
    T* get_node_as(std::string_view path) const {
        return dynamic_cast<T*>(get_node(path));
    }
    bool has_node(std::string_view path) const { return get_node(path) != nullptr; }
    // First child whose name matches the pattern ("*" and "?" wildcards); direct children are tried
    // before grandchildren.
    Node* find_child(std::string_view pattern, bool recursive = true) const;

    // "/root/Main/VN"; empty when the node is not inside a tree.
    std::string get_path() const;
    // A relative path from this node to the other; empty when they share no ancestor.
    std::string get_path_to(const Node* other) const;
    bool is_ancestor_of(const Node* node) const;

    // --- Owner and unique names ---
    Node* get_owner() const { return owner_; }
    // The owner must be an ancestor (or nullptr).
    void set_owner(Node* owner);
    // Registers the name with the owner, so "%Name" finds it from the owner and the nodes it owns.
    void set_unique_name_in_owner(bool enable);
    bool is_unique_name_in_owner() const { return unique_name_; }

    // --- The tree ---
    bool is_inside_tree() const { return tree_ != nullptr; }
    SceneTree* get_tree() const { return tree_; }

    // --- Groups ---
    void add_to_group(std::string_view group);
    void remove_from_group(std::string_view group);
    bool is_in_group(std::string_view group) const;
    const std::vector<std::string>& get_groups() const { return groups_; }

    // --- Processing ---
    void set_process(bool enable);
    // Input reaches a node only while it asks for it: first on_input in every such node, then, while
    // nobody handled it, on_unhandled_input; both from the last node in tree order to the first.
    void set_process_input(bool enable) { process_input_ = enable; }
    bool is_processing_input() const { return process_input_; }
    void set_process_unhandled_input(bool enable) { process_unhandled_input_ = enable; }
    bool is_processing_unhandled_input() const { return process_unhandled_input_; }
    bool is_processing() const { return process_; }
    void set_process_mode(ProcessMode mode);
    ProcessMode get_process_mode() const { return process_mode_; }
    // Lower priorities process first; equal ones in tree order.
    void set_process_priority(int priority);
    int get_process_priority() const { return process_priority_; }
    // Whether the node processes now, given the tree's pause and the inherited modes.
    bool can_process() const;

    // The next time the node enters the tree, on_ready runs again.
    void request_ready() { ready_requested_ = true; }
    bool is_node_ready() const { return ready_done_; }

    // Frees the node (and its children) at the end of the current frame.
    void queue_free();
    bool is_queued_for_deletion() const { return queued_for_deletion_; }

    // A tween on the tree clock that stops when this node is freed and pauses with it.
    std::shared_ptr<Tween> create_tween();

    // --- Signals ---
    Signal<> tree_entered;
    Signal<> ready;
    Signal<> tree_exiting;
    Signal<> tree_exited;
    Signal<> renamed;
    Signal<Node*> child_entered_tree;
    Signal<Node*> child_exiting_tree;

protected:
    virtual void on_enter_tree() {}
    virtual void on_ready() {}
    virtual void on_exit_tree() {}
    virtual void on_process(double /*delta*/) {}
    virtual void on_input(InputEvent& /*event*/) {}
    virtual void on_unhandled_input(InputEvent& /*event*/) {}
    // Engine node kinds (timers, animation players) tick here, apart from the user's set_process, after
    // every node's on_process of the frame.
    virtual void on_internal_process(double /*delta*/) {}
    void set_process_internal(bool enable);
    bool is_processing_internal() const { return process_internal_; }

private:
    friend class SceneTree;

    ProcessMode effective_process_mode() const;
    Node* child_by_name(std::string_view name) const;
    Node* unique_in_scope(std::string_view name) const;
    std::string free_sibling_name(const std::string& wanted, const Node* except) const;
    void index_child_name(Node* child);
    void unindex_child_name(Node* child);
    void register_unique();
    void unregister_unique();
    void detach_child(Node* child);
    void clear_foreign_owners(Node* subtree_root);
    void process_changed();
    // Sets a processing setting; only a change tells the tree.
    template <class T>
    void set_processing(T& setting, T value) {
        if (setting != value) {
            setting = value;
            process_changed();
        }
    }

    void propagate_enter_tree(SceneTree* tree);
    void propagate_ready();
    void propagate_exit_tree();
    void propagate_after_exit_tree();

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    // Built only for parents with many children, so name look-ups stay cheap.
    std::unique_ptr<std::unordered_map<std::string_view, Node*>> child_names_;
    int index_ = 0;
    SceneTree* tree_ = nullptr;
    Node* owner_ = nullptr;
    // Unique names of the nodes this one owns.
    std::unique_ptr<std::unordered_map<std::string, Node*, StringHash, std::equal_to<>>> unique_names_;
    std::vector<std::string> groups_;
    ProcessMode process_mode_ = ProcessMode::INHERIT;
    int process_priority_ = 0;
    bool process_ = false;
    bool process_internal_ = false;
    bool process_input_ = false;
    bool process_unhandled_input_ = false;
    bool unique_name_ = false;
    bool ready_done_ = false;
    bool ready_requested_ = false;
    bool queued_for_deletion_ = false;
};

} // namespace eng
