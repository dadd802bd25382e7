/*
 * Climbs from a line to the nearest event above it, passing through the menu for a choice item.
 */
#include "StoryMachine/FFLine.h"

#include "StoryMachine/FFEvent.h"

const FFEvent* FFLine::get_event() const {
    const FFNode* p = parent;
    while (p != nullptr && p->kind() != Kind::EVENT)
        p = p->parent;
    return static_cast<const FFEvent*>(p);
}
