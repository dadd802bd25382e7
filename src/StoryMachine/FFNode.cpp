/*
 * Allocates story nodes and rebuilds their links from stored paths. A tag in front of each node
 * records whether an arena or the heap supplied it. init first checks whether a path names a
 * neighbour and otherwise walks down from the root, so root, parent and line index must be set
 * beforehand.
 */
#include "StoryMachine/FFNode.h"

#include "StoryMachine/FFArena.h"
#include "StoryMachine/FFCG.h"
#include "StoryMachine/FFCheck.h"
#include "StoryMachine/FFChoice.h"
#include "StoryMachine/FFCommand.h"
#include "StoryMachine/FFDialog.h"
#include "StoryMachine/FFEvent.h"

#include <cstddef>

#include <fmt/format.h>

namespace {

// A tag in front of every node tells delete where it came from; it takes the alignment nodes need.
constexpr size_t TAG = FFArena::OBJECT_ALIGN;
static_assert(alignof(FFEvent) <= TAG && alignof(FFCommand) <= TAG && alignof(FFChoice) <= TAG &&
                  alignof(FFCheck) <= TAG && alignof(FFCG) <= TAG && alignof(FFDialog) <= TAG,
              "a node must not need more alignment than its tag gives");
enum : unsigned char { FROM_HEAP, FROM_ARENA };

} // namespace

void* FFNode::operator new(size_t size) {
    FFArena* arena = FFArena::current();
    char* base = static_cast<char*>(arena != nullptr ? arena->allocate_object(size + TAG)
                                                     : ::operator new(size + TAG));
    *base = arena != nullptr ? FROM_ARENA : FROM_HEAP;
    // The node starts a whole TAG past the base, which keeps its alignment; operator delete steps
    // back by the same amount.
    return base + TAG;
}

void FFNode::operator delete(void* node) {
    if (node == nullptr)
        return;
    // The tag is read even for an arena node, whose bytes are not given back here, so the arena
    // must outlive its nodes.
    char* base = static_cast<char*>(node) - TAG;
    if (*base == FROM_HEAP)
        ::operator delete(base);
}

void FFNode::init() {
    last = nullptr;
    next = nullptr;
    from_choice = nullptr;
    // A line's neighbours in its event, an event's first line: where the links of a tree nearly all go.
    const FFEvent* holder = nullptr;
    int index = get_line_num();
    if (kind_ == Kind::EVENT)
        holder = static_cast<const FFEvent*>(this);
    else if (index >= 0 && parent != nullptr && parent->kind_ == Kind::EVENT)
        holder = static_cast<const FFEvent*>(parent);
    if (!last_path.empty()) {
        if (holder != nullptr && holder->names_line(last_path, index - 1))
            last = index == 0 ? static_cast<const FFNode*>(holder) : holder->get_line(index - 1);
        else
            last = path_without_root(last_path).empty() ? parent : resolve(last_path);
    }
    next = resolve_near(next_path, holder, kind_ == Kind::EVENT ? 0 : index + 1);
    from_choice = resolve(from_choice_path);
    inited = true;
}

std::string FFNode::to_string() const {
    return fmt::format("({} ${})", get_class(), path);
}

bool FFNode::should_pause(bool) const {
    return false;
}

std::string_view FFNode::path_without_root(std::string_view path) {
    // The slash is tried first: in "root/Choice0:1" the colon belongs to the line, and cutting
    // there would leave "1".
    size_t slash = path.find('/');
    if (slash != std::string_view::npos)
        return path.substr(slash + 1);
    size_t colon = path.find(':');
    if (colon != std::string_view::npos)
        return path.substr(colon + 1);
    return {};
}

const FFNode* FFNode::resolve_near(std::string_view stored_path, const FFEvent* holder, int index) const {
    // names_line compares text only, and another tree may spell the same path, hence the check on
    // root.
    if (holder != nullptr && holder->root == root && holder->names_line(stored_path, index))
        return index < 0 ? static_cast<const FFNode*>(holder) : holder->get_line(index);
    return resolve(stored_path);
}

const FFNode* FFNode::resolve(std::string_view stored_path) const {
    if (stored_path.empty() || root == nullptr)
        return nullptr;
    // The root's name alone becomes an empty path, for which get_node answers the root itself.
    return root->get_node(path_without_root(stored_path));
}
