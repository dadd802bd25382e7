#include "StoryMachine/FFNode.h"

#include "StoryMachine/FFArena.h"
#include "StoryMachine/FFEvent.h"

#include <cstddef>

#include <fmt/format.h>

namespace {

// A tag in front of every node tells delete where it came from.
constexpr size_t TAG = alignof(std::max_align_t);
enum : unsigned char { FROM_HEAP, FROM_ARENA };

} // namespace

void* FFNode::operator new(size_t size) {
    FFArena* arena = FFArena::current();
    char* base = static_cast<char*>(arena != nullptr ? arena->allocate_object(size + TAG)
                                                     : ::operator new(size + TAG));
    *base = arena != nullptr ? FROM_ARENA : FROM_HEAP;
    return base + TAG;
}

void FFNode::operator delete(void* node) {
    if (node == nullptr)
        return;
    char* base = static_cast<char*>(node) - TAG;
    if (*base == FROM_HEAP)
        ::operator delete(base);
}

void FFNode::init() {
    last = nullptr;
    next = nullptr;
    from_choice = nullptr;
    if (!last_path.empty())
        last = path_without_root(last_path).empty() ? parent : resolve(last_path);
    next = resolve(next_path);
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
    size_t slash = path.find('/');
    if (slash != std::string_view::npos)
        return path.substr(slash + 1);
    size_t colon = path.find(':');
    if (colon != std::string_view::npos)
        return path.substr(colon + 1);
    return {};
}

struct FFNode::ResolveScope::Memo {
    struct Entry {
        const char* data = nullptr;
        size_t size = 0;
        const FFEvent* root = nullptr;
        const FFNode* node = nullptr;
    };
    static constexpr int BITS = 12;
    Entry entries[size_t{1} << BITS];

    Entry& at(std::string_view s) {
        return entries[(reinterpret_cast<uintptr_t>(s.data()) * 0x9E3779B97F4A7C15ull) >> (64 - BITS)];
    }
};

thread_local FFNode::ResolveScope::Memo* FFNode::ResolveScope::current_ = nullptr;

FFNode::ResolveScope::ResolveScope() : memo_(std::make_unique<Memo>()), previous_(current_) {
    current_ = memo_.get();
}

FFNode::ResolveScope::~ResolveScope() {
    current_ = previous_;
}

const FFNode* FFNode::resolve(std::string_view stored_path) const {
    if (stored_path.empty() || root == nullptr)
        return nullptr;
    ResolveScope::Memo* memo = ResolveScope::current();
    ResolveScope::Memo::Entry* entry = memo != nullptr ? &memo->at(stored_path) : nullptr;
    if (entry != nullptr && entry->data == stored_path.data() && entry->size == stored_path.size() &&
        entry->root == root)
        return entry->node;
    const FFNode* node = root->get_node(path_without_root(stored_path));
    // Only found nodes are remembered: a path that names nothing is reported each time, as without.
    if (entry != nullptr && node != nullptr)
        *entry = {stored_path.data(), stored_path.size(), root, node};
    return node;
}
