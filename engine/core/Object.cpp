#include "engine/core/Object.h"

namespace eng {

Object::~Object() {
    for (Connection& c : owned_)
        c.disconnect();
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

} // namespace eng
