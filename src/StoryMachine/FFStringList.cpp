/*
 * Supplies one static empty vector, so get() can return a reference.
 */
#include "StoryMachine/FFStringList.h"

const FFStringList::List& FFStringList::empty_list() {
    static const List empty;
    return empty;
}
