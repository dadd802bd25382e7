/*
 * Ties a node pointer to the lifetime of its root event, through a weak reference.
 */
#include "StoryMachine/FFNodeRef.h"

#include "StoryMachine/FFEvent.h"

FFNodeRef::FFNodeRef(const FFNode& node) {
    const FFEvent* root = node.root ? node.root : node.get_event();
    if (!root)
        return;
    tree_ = root->weak_from_this();
    if (!tree_.expired())
        node_ = &node;
}
