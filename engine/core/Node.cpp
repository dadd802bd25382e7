/*
 * Keeps a tree of named nodes in which a parent owns its children and deletes them with itself.
 * Adding a child to a node inside a tree runs two passes over the new subtree: entering, parents
 * first, then ready, children first. Removing runs the exit pass while the child is still
 * attached, detaches it, then reports the finished exit in a second pass. Handlers called in these
 * passes may delete or move nodes, so the passes hold ObjectRefs and check again after the calls.
 * The fields index_, child_names_ and the owner's unique_names_ mirror children_ and name_, and
 * have to change together with them.
 */
#include "engine/core/Node.h"

#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Tween.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

namespace eng {

namespace {

// The name index is built when the 17th child arrives; up to 16 children, names are found by a
// plain scan.
constexpr size_t NAME_INDEX_THRESHOLD = 16;

// Replaces characters such as '/' and '%', which steer get_node(), so that a name stays one path
// segment: "a/b%c" becomes "a_b_c". An empty name stays empty, and set_name() and add_child() then
// fall back on the class name.
std::string clean_name(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (c == '.' || c == ':' || c == '@' || c == '/' || c == '"' || c == '%')
            c = '_';
    return out;
}

// Matches '?' with one character and '*' with a run of them, going back only to the latest '*'.
// For "*ab" on "aab", the star first takes nothing, 'b' fails against the second 'a', so the star
// takes one character and the rest matches.
bool wildcard_match(std::string_view pattern, std::string_view text) {
    size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// The passes walk this copy because handlers may change children_ meanwhile, which would
// invalidate its iterators.
std::vector<ObjectRef> snapshot(const std::vector<Node*>& nodes) {
    return std::vector<ObjectRef>(nodes.begin(), nodes.end());
}

} // namespace

Node::Node(std::string name) : name_(clean_name(name)) {}

Node::~Node() {
    // Deleted directly while attached: leave the tree as far as a half-destroyed node can.
    if (tree_ || parent_) {
        // Remembered here because propagate_exit_tree() clears tree_.
        bool was_inside = tree_ != nullptr;
        if (was_inside)
            propagate_exit_tree();
        if (parent_) {
            parent_->detach_child(this);
            clear_foreign_owners(this);
        }
        if (was_inside)
            propagate_after_exit_tree();
    }
    invalidate_refs();
    unregister_unique();
    // The list is emptied first and each parent_ is cleared, so a child's destructor doesn't call
    // detach_child() on a list that is being taken down. The children die while this node's own
    // members still exist, so those it owns can still take their names out of unique_names_.
    std::vector<Node*> kids = std::move(children_);
    children_.clear();
    child_names_.reset();
    for (Node* c : kids) {
        c->parent_ = nullptr;
        delete c;
    }
}

void Node::bind_methods(MethodTable& t) {
    t.bind<&Node::queue_free>("queue_free");
    t.bind<&Node::get_child_count>("get_child_count");
    t.bind<&Node::is_inside_tree>("is_inside_tree");
    // The name is bound by hand because set_name() takes a string_view, which FromVariant has no
    // case for.
    MethodTable::Property name;
    name.get = [](const Object& self) { return Variant(static_cast<const Node&>(self).get_name()); };
    name.set = [](Object& self, const Variant& v) { static_cast<Node&>(self).set_name(v.as_string()); };
    t.add_property("name", std::move(name));
    t.bind_property("process_mode", &Node::get_process_mode, &Node::set_process_mode);
    t.bind_property("process_priority", &Node::get_process_priority, &Node::set_process_priority);
}

// --- Names and children ---

void Node::set_name(std::string_view name) {
    std::string n = clean_name(name);
    if (n.empty())
        n = get_class();
    // Passing this node as the exception lets it keep its present name instead of being numbered
    // against itself.
    if (parent_)
        n = parent_->free_sibling_name(n, this);
    if (n == name_)
        return;
    // Both look-ups find their entry by the old name, so they must run before name_ changes. The
    // keys of child_names_ are also views into name_, and an entry left in place would point at
    // overwritten text.
    unregister_unique();
    if (parent_)
        parent_->unindex_child_name(this);
    name_ = std::move(n);
    if (parent_)
        parent_->index_child_name(this);
    register_unique();
    renamed.emit();
}

// Finds a name no other child has by counting up a trailing number: if "Door" is taken it tries
// "Door2", and if "Door7" is taken it tries "Door8". The node in except doesn't count as a holder.
std::string Node::free_sibling_name(const std::string& wanted, const Node* except) const {
    Node* holder = child_by_name(wanted);
    if (!holder || holder == except)
        return wanted;
    size_t digits = wanted.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(wanted[digits - 1])))
        --digits;
    std::string base = wanted.substr(0, digits);
    uint64_t number = 1;
    // Up to 17 digits are read as a number, which fits in 64 bits; a longer run is treated as text
    // and gets a new number appended.
    if (digits < wanted.size() && wanted.size() - digits < 18)
        number = std::stoull(wanted.substr(digits));
    else
        base = wanted;
    for (;;) {
        std::string candidate = base + std::to_string(++number);
        Node* h = child_by_name(candidate);
        if (!h || h == except)
            return candidate;
    }
}

Node* Node::child_by_name(std::string_view name) const {
    if (child_names_) {
        auto it = child_names_->find(name);
        return it == child_names_->end() ? nullptr : it->second;
    }
    for (Node* c : children_)
        if (c->name_ == name)
            return c;
    return nullptr;
}

// Must run after the child is in children_, because building the index takes in the whole list.
// The keys are views of the children's name_ strings, so a name may change only while its entry is
// out.
void Node::index_child_name(Node* child) {
    if (child_names_) {
        child_names_->emplace(child->name_, child);
    } else if (children_.size() > NAME_INDEX_THRESHOLD) {
        child_names_ = std::make_unique<std::unordered_map<std::string_view, Node*>>();
        for (Node* c : children_)
            child_names_->emplace(c->name_, c);
    }
}

void Node::unindex_child_name(Node* child) {
    if (!child_names_)
        return;
    auto it = child_names_->find(child->name_);
    // The entry may belong to another child of the same name, which must keep it.
    if (it != child_names_->end() && it->second == child)
        child_names_->erase(it);
}

Node* Node::get_child(int index) const {
    int n = get_child_count();
    // Negative indexes count from the end, so -1 is the last child; an index still out of range
    // gives nullptr.
    if (index < 0)
        index += n;
    return index >= 0 && index < n ? children_[index] : nullptr;
}

Node* Node::add_child(std::unique_ptr<Node> child) {
    Node* c = child.get();
    if (!c) {
        Console::print_error("[Node] add_child: the child is null");
        return nullptr;
    }
    // In these cases someone else already owns the node: never delete it here.
    if (c->parent_ || c->tree_ || c == this || c->is_ancestor_of(this)) {
        Console::printf_error("[Node] add_child: '{}' cannot become a child of '{}'", c->name_, name_);
        (void)child.release();
        return nullptr;
    }
    if (c->name_.empty())
        c->name_ = clean_name(c->get_class());
    // The name is settled before the child joins children_, so there is no node to leave out of
    // the comparison.
    c->name_ = free_sibling_name(c->name_, nullptr);
    c->parent_ = this;
    c->index_ = static_cast<int>(children_.size());
    children_.push_back(child.release());
    index_child_name(c);
    if (c->unique_name_ && c->owner_)
        c->register_unique();
    if (tree_) {
        // The whole subtree enters before any of it becomes ready. Handlers may delete the child
        // on the way, so the reference decides whether the pointer can still be returned.
        ObjectRef ref(c);
        c->propagate_enter_tree(tree_);
        if (ref && c->tree_)
            c->propagate_ready();
        if (!ref)
            return nullptr;
    }
    return c;
}

void Node::detach_child(Node* child) {
    unindex_child_name(child);
    // The erase relies on index_ being exact. Later siblings then move down by one: removing index
    // 1 of four turns 2 and 3 into 1 and 2.
    children_.erase(children_.begin() + child->index_);
    for (size_t i = child->index_; i < children_.size(); ++i)
        children_[i]->index_ = static_cast<int>(i);
    child->parent_ = nullptr;
    child->index_ = 0;
    if (tree_)
        tree_->mark_process_dirty();
}

// Drops owners that lie outside the subtree that is leaving, and with them the unique names
// registered there, so that neither side keeps a pointer to the other. Owners within the subtree,
// its root included, stay.
void Node::clear_foreign_owners(Node* subtree_root) {
    if (owner_ && owner_ != subtree_root && !subtree_root->is_ancestor_of(owner_))
        set_owner(nullptr);
    for (Node* c : children_)
        c->clear_foreign_owners(subtree_root);
}

std::unique_ptr<Node> Node::remove_child(Node* child) {
    if (!child || child->parent_ != this) {
        Console::printf_error("[Node] remove_child: '{}' is not a child of '{}'",
                              child ? child->name_ : "null", name_);
        return nullptr;
    }
    ObjectRef ref(child);
    bool was_inside = child->tree_ != nullptr;
    if (was_inside) {
        // The child exits while still attached, so its handlers can use the parent, the tree and
        // get_path().
        child->propagate_exit_tree();
        // A handler may have freed or taken the child meanwhile.
        if (!ref || child->parent_ != this)
            return nullptr;
    }
    detach_child(child);
    child->clear_foreign_owners(child);
    std::unique_ptr<Node> owned(child);
    if (was_inside)
        child->propagate_after_exit_tree();
    return owned;
}

void Node::move_child(Node* child, int to_index) {
    if (!child || child->parent_ != this) {
        Console::printf_error("[Node] move_child: '{}' is not a child of '{}'", child ? child->name_ : "null",
                              name_);
        return;
    }
    int n = get_child_count();
    if (to_index < 0)
        to_index += n;
    // The child is in the list, so n is at least 1 and the bounds are in order.
    to_index = std::clamp(to_index, 0, n - 1);
    int from = child->index_;
    if (from == to_index)
        return;
    // Rotating shifts only the nodes between the two places: moving B from 1 to 3 in A B C D E
    // gives A C D B E, and only indexes 1 to 3 need renewing.
    auto first = children_.begin();
    if (from < to_index)
        std::rotate(first + from, first + from + 1, first + to_index + 1);
    else
        std::rotate(first + to_index, first + from, first + from + 1);
    for (int i = std::min(from, to_index); i <= std::max(from, to_index); ++i)
        children_[i]->index_ = i;
    if (tree_) {
        tree_->mark_process_dirty();
        ++tree_->groups_version_; // group members' tree order may have changed
    }
}

// --- Paths ---

Node* Node::unique_in_scope(std::string_view name) const {
    // The node's own registered names come before those of its owner, so "%Name" works both from
    // the owner and from the nodes it owns.
    for (const Node* scope : {this, static_cast<const Node*>(owner_)}) {
        if (scope && scope->unique_names_) {
            auto it = scope->unique_names_->find(name);
            if (it != scope->unique_names_->end())
                return it->second;
        }
    }
    return nullptr;
}

// Walks the path segment by segment. Relative paths also work outside a tree; absolute ones need
// the tree and must begin with the root's name, as in "/Root/Panel".
Node* Node::get_node(std::string_view path) const {
    if (path.empty())
        return nullptr;
    const Node* cur = this;
    size_t pos = 0;
    bool absolute = path[0] == '/';
    if (absolute) {
        if (!tree_)
            return nullptr;
        cur = nullptr;
        pos = 1;
    }
    while (pos <= path.size()) {
        size_t end = path.find('/', pos);
        if (end == std::string_view::npos)
            end = path.size();
        std::string_view seg = path.substr(pos, end - pos);
        pos = end + 1;
        // A null cur marks the start of an absolute path, which is why a failed step below has to
        // return at once.
        if (!cur) {
            cur = tree_->get_root();
            if (seg != cur->name_)
                return nullptr;
            continue;
        }
        // Empty segments are skipped, so "A//B" and "A/" work, and seg[0] below has a character to
        // read.
        if (seg.empty() || seg == ".")
            continue;
        if (seg == "..")
            cur = cur->parent_;
        else if (seg[0] == '%')
            cur = cur->unique_in_scope(seg.substr(1));
        else
            cur = cur->child_by_name(seg);
        if (!cur)
            return nullptr;
    }
    return const_cast<Node*>(cur);
}

// Tests the direct children before going deeper, then searches one child's whole subtree after
// another. A deep match under the first child therefore comes before a shallower one under the
// second.
Node* Node::find_child(std::string_view pattern, bool recursive) const {
    for (Node* c : children_)
        if (wildcard_match(pattern, c->name_))
            return c;
    if (recursive)
        for (Node* c : children_)
            if (Node* found = c->find_child(pattern, true))
                return found;
    return nullptr;
}

std::string Node::get_path() const {
    if (!tree_)
        return {};
    std::vector<const Node*> chain;
    for (const Node* n = this; n; n = n->parent_)
        chain.push_back(n);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        out += '/';
        out += (*it)->name_;
    }
    return out;
}

// Climbs to the nearest common ancestor, then descends: from /R/A/B to /R/C it gives "../../C".
// Nodes without a common ancestor give an empty string.
std::string Node::get_path_to(const Node* other) const {
    if (!other)
        return {};
    if (other == this)
        return ".";
    std::unordered_set<const Node*> mine;
    for (const Node* n = this; n; n = n->parent_)
        mine.insert(n);
    std::vector<const Node*> down;
    const Node* common = other;
    while (common && !mine.count(common)) {
        down.push_back(common);
        common = common->parent_;
    }
    if (!common)
        return {};
    std::string out;
    for (const Node* n = this; n != common; n = n->parent_)
        out += out.empty() ? ".." : "/..";
    for (auto it = down.rbegin(); it != down.rend(); ++it) {
        if (!out.empty())
            out += '/';
        out += (*it)->name_;
    }
    return out;
}

// A node is not its own ancestor, so add_child() tests for that case separately.
bool Node::is_ancestor_of(const Node* node) const {
    for (const Node* p = node ? node->parent_ : nullptr; p; p = p->parent_)
        if (p == this)
            return true;
    return false;
}

// --- Owner and unique names ---

void Node::set_owner(Node* owner) {
    if (owner == owner_)
        return;
    if (owner && !owner->is_ancestor_of(this)) {
        Console::printf_error("[Node] set_owner: '{}' is not an ancestor of '{}'", owner->name_, name_);
        return;
    }
    // The name leaves the old owner's map before owner_ changes, since unregister_unique() reaches
    // the map through owner_.
    unregister_unique();
    owner_ = owner;
    register_unique();
}

void Node::set_unique_name_in_owner(bool enable) {
    if (enable == unique_name_)
        return;
    // Both calls do nothing while unique_name_ is false, so they must stand on either side of the
    // change: enabling only registers, disabling only unregisters.
    unregister_unique();
    unique_name_ = enable;
    register_unique();
}

void Node::register_unique() {
    if (!unique_name_ || !owner_)
        return;
    if (!owner_->unique_names_)
        owner_->unique_names_ =
            std::make_unique<std::unordered_map<std::string, Node*, StringHash, std::equal_to<>>>();
    // The first holder keeps a contested name; a later one is reported and can't be reached by '%'
    // under that owner.
    auto [it, added] = owner_->unique_names_->emplace(name_, this);
    if (!added && it->second != this)
        Console::printf_error("[Node] the unique name '{}' is already used in the owner '{}'", name_,
                              owner_->name_);
}

void Node::unregister_unique() {
    if (!unique_name_ || !owner_ || !owner_->unique_names_)
        return;
    auto it = owner_->unique_names_->find(name_);
    // A node that lost a contested name must not remove the holder's entry.
    if (it != owner_->unique_names_->end() && it->second == this)
        owner_->unique_names_->erase(it);
}

// --- Groups ---

void Node::add_to_group(std::string_view group) {
    if (is_in_group(group))
        return;
    // The node keeps its own list of groups, so membership can change outside a tree; the tree is
    // told only while the node is inside one.
    groups_.emplace_back(group);
    if (tree_)
        tree_->group_add(group, this);
}

void Node::remove_from_group(std::string_view group) {
    auto it = std::find(groups_.begin(), groups_.end(), group);
    if (it == groups_.end())
        return;
    groups_.erase(it);
    if (tree_)
        tree_->group_remove(group, this);
}

bool Node::is_in_group(std::string_view group) const {
    return std::find(groups_.begin(), groups_.end(), group) != groups_.end();
}

// --- Processing ---

void Node::process_changed() {
    if (tree_)
        tree_->mark_process_dirty();
}

void Node::set_process(bool enable) {
    set_processing(process_, enable);
}

void Node::set_process_internal(bool enable) {
    set_processing(process_internal_, enable);
}

void Node::set_process_mode(ProcessMode mode) {
    set_processing(process_mode_, mode);
}

void Node::set_process_priority(int priority) {
    set_processing(process_priority_, priority);
}

// The nearest node upwards with a mode of its own decides, starting with this one; if all of them
// inherit, the result is PAUSABLE.
Node::ProcessMode Node::effective_process_mode() const {
    for (const Node* n = this; n; n = n->parent_)
        if (n->process_mode_ != ProcessMode::INHERIT)
            return n->process_mode_;
    return ProcessMode::PAUSABLE;
}

bool Node::can_process() const {
    return tree_ && tree_->mode_allows(effective_process_mode());
}

void Node::queue_free() {
    if (queued_for_deletion_)
        return;
    // A tree's root has no parent, so it is refused here too.
    if (!tree_ || !parent_) {
        Console::printf_error("[Node] queue_free: '{}' is not a child inside a tree", name_);
        return;
    }
    queued_for_deletion_ = true;
    tree_->queue_delete(this);
}

std::shared_ptr<Tween> Node::create_tween() {
    std::shared_ptr<Tween> tween;
    if (tree_) {
        tween = tree_->create_tween();
    } else {
        // The caller still gets a tween to set up, so it needs no null check.
        Console::printf_error("[Node] create_tween: '{}' is not inside a tree; the tween will not run",
                              name_);
        tween = std::make_shared<Tween>();
    }
    tween->bind_node(this);
    return tween;
}

// --- Entering and leaving the tree ---

void Node::propagate_enter_tree(SceneTree* tree) {
    // Each call below may delete this node or take it out of the tree, so both are checked before
    // the pass goes on.
    ObjectRef self(this);
    tree_ = tree;
    tree->node_entered(this);
    on_enter_tree();
    if (!self || tree_ != tree)
        return;
    tree_entered.emit();
    if (!self || tree_ != tree)
        return;
    tree->node_added.emit(this);
    if (!self || tree_ != tree)
        return;
    if (parent_)
        parent_->child_entered_tree.emit(this);
    if (!self || tree_ != tree)
        return;
    for (const ObjectRef& r : snapshot(children_)) {
        auto* c = static_cast<Node*>(r.get());
        // Since tree_ is already set when the handlers run, a child they add enters at once
        // through add_child(); the test on its tree_ keeps it from entering twice.
        if (c && c->parent_ == this && !c->tree_)
            c->propagate_enter_tree(tree);
        if (!self || tree_ != tree)
            return;
    }
}

void Node::propagate_ready() {
    ObjectRef self(this);
    for (const ObjectRef& r : snapshot(children_)) {
        auto* c = static_cast<Node*>(r.get());
        if (c && c->parent_ == this && c->tree_)
            c->propagate_ready();
        if (!self)
            return;
    }
    // A node becomes ready once, however often it enters a tree, unless ready_requested_ asks for
    // another round.
    if (!tree_ || (ready_done_ && !ready_requested_))
        return;
    // The flags change before on_ready(), so a nested pass started by a handler doesn't run it
    // again.
    ready_done_ = true;
    ready_requested_ = false;
    on_ready();
    if (self)
        ready.emit();
}

// Leaves in the reverse order of entering: the last child first, and children before their parent.
// tree_ stays set until the end, so handlers can still use the tree.
void Node::propagate_exit_tree() {
    ObjectRef self(this);
    std::vector<ObjectRef> kids = snapshot(children_);
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* c = static_cast<Node*>(it->get());
        if (c && c->parent_ == this && c->tree_)
            c->propagate_exit_tree();
        if (!self)
            return;
    }
    if (!tree_)
        return;
    SceneTree* tree = tree_;
    on_exit_tree();
    if (!self)
        return;
    tree_exiting.emit();
    if (!self)
        return;
    tree->node_removed.emit(this);
    if (!self)
        return;
    if (parent_)
        parent_->child_exiting_tree.emit(this);
    // A handler may already have completed the exit of this node, in which case tree_ is null and
    // the rest must not run twice.
    if (!self || !tree_)
        return;
    // Children added by the handlers above leave too.
    for (const ObjectRef& r : snapshot(children_)) {
        auto* c = static_cast<Node*>(r.get());
        if (c && c->parent_ == this && c->tree_)
            c->propagate_exit_tree();
        if (!self)
            return;
    }
    tree->node_exiting(this);
    tree_ = nullptr;
}

// Runs once the subtree is out of the tree, last child first and children before parents. Nodes
// that a handler has put back into a tree are skipped, as they are no longer outside.
void Node::propagate_after_exit_tree() {
    ObjectRef self(this);
    std::vector<ObjectRef> kids = snapshot(children_);
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* c = static_cast<Node*>(it->get());
        if (c && c->parent_ == this && !c->tree_)
            c->propagate_after_exit_tree();
        if (!self)
            return;
    }
    if (!tree_)
        tree_exited.emit();
}

} // namespace eng
