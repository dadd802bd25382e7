#pragma once

#include "engine/core/MethodTable.h"
#include "engine/core/Signal.h"
#include "engine/core/Variant.h"

#include <string_view>
#include <vector>

namespace eng {

// Base of everything that can be called by method name and can own signal connections.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    virtual const char* get_class() const { return "Object"; }
    static const MethodTable& static_method_table();
    virtual const MethodTable& method_table() const { return static_method_table(); }
    static void bind_methods(MethodTable&) {}

    bool has_method(std::string_view name) const { return method_table().find(name) != nullptr; }
    // Calls a method by name; a missing method gives nil and does nothing.
    Variant call(std::string_view name, const Array& args = {});
    // Like call, but tells whether the method exists.
    bool try_call(std::string_view name, const Array& args, Variant* result = nullptr);

    // Connects a handler that is disconnected when this object is destroyed.
    template <class... Args, class F>
    Connection connect(Signal<Args...>& signal, F&& handler, bool one_shot = false) {
        Connection c = signal.connect(std::forward<F>(handler), one_shot);
        owned_.push_back(c);
        return c;
    }

private:
    std::vector<Connection> owned_;
};

} // namespace eng
