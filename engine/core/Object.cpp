/*
 * Finds methods and properties by name in the class's MethodTable and runs them on the instance.
 * Destruction cuts the object's own connections first, then releases its registry slot.
 */
#include "engine/core/Object.h"

namespace eng {

Object::~Object() {
    for (Connection& c : owned_)
        c.disconnect();
    invalidate_refs();
}

void Object::invalidate_refs() {
    // A derived destructor may already have done this before ~Object gets here. A second release
    // would put the slot on the free list twice and give two objects the same one.
    if (refs_invalidated_)
        return;
    refs_invalidated_ = true;
    ObjectRegistry::release(slot_);
}

const MethodTable& Object::static_method_table() {
    static const MethodTable table;
    return table;
}

Variant Object::call(std::string_view name, const Array& args) {
    Variant result;
    try_call(name, args, &result);
    return result;
}

bool Object::try_call(std::string_view name, const Array& args, Variant* result) {
    const MethodTable::Method* m = method_table().find(name);
    if (!m)
        return false;
    Variant r = (*m)(*this, args);
    if (result)
        *result = std::move(r);
    return true;
}

bool Object::set(std::string_view name, const Variant& value) {
    const MethodTable::Property* p = method_table().find_property(name);
    if (!p || !p->set)
        return false;
    p->set(*this, value);
    return true;
}

Variant Object::get(std::string_view name) const {
    const MethodTable::Property* p = method_table().find_property(name);
    return p ? p->get(*this) : Variant();
}

} // namespace eng
