#pragma once

#include "engine/core/Node.h"

// Creates a child of kind T under parent and gives it a name.
template <class T>
T* add_named(eng::Node& parent, const char* name) {
    T* node = parent.create_child<T>();
    node->set_name(name);
    return node;
}
