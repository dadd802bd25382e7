#pragma once

#include <memory>

class FFEvent;
class FFNode;

// A story node kept beyond the call that handed it over: it answers the node while the node's tree
// lives, and none once the tree is gone (or when the tree was never held by a shared_ptr).
class FFNodeRef {
public:
    FFNodeRef() = default;
    explicit FFNodeRef(const FFNode& node);

    const FFNode* get() const { return tree_.expired() ? nullptr : node_; }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = FFNodeRef(); }

private:
    std::weak_ptr<const FFEvent> tree_;
    const FFNode* node_ = nullptr;
};
