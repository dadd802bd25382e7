#pragma once

#include "engine/core/MethodTable.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Signal.h"
#include "engine/core/Variant.h"

#include <string_view>
#include <vector>

namespace eng {

// Base of everything that can be called by method name and can own signal connections.
class Object {
public:
    Object() : slot_(ObjectRegistry::acquire()) {}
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

    bool has_property(std::string_view name) const { return method_table().find_property(name) != nullptr; }
    // Sets a property by name; false when it is missing or read-only.
    bool set(std::string_view name, const Variant& value);
    // A property by name; nil when it is missing.
    Variant get(std::string_view name) const;

    // Unique among live objects; an id is not reused until 2^32 objects have used the same slot.
    uint64_t get_instance_id() const {
        return (static_cast<uint64_t>(ObjectRegistry::generation(slot_)) << 32) | slot_;
    }

    // Connects a handler that is disconnected when this object is destroyed.
    template <class... Args, class F>
    Connection connect(Signal<Args...>& signal, F&& handler, bool one_shot = false) {
        Connection c = signal.connect(std::forward<F>(handler), one_shot);
        owned_.push_back(c);
        return c;
    }

protected:
    // Turns every handle to this object dead before the destructor is done (a class whose destructor
    // calls out, like Node, does this once its last callout has run).
    void invalidate_refs();

private:
    friend class ObjectRef;
    std::vector<Connection> owned_;
    uint32_t slot_;
    bool refs_invalidated_ = false;
};

} // namespace eng
