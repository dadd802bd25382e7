#pragma once

#include "engine/core/ObjectRegistry.h"

#include <cstdint>

namespace eng {

class Object;

// A non-owning handle to an Object that knows whether the object still lives.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(const Object* object);

    Object* get() const { return ObjectRegistry::is_alive(slot_, gen_) ? ptr_ : nullptr; }
    bool is_alive() const { return ObjectRegistry::is_alive(slot_, gen_); }
    explicit operator bool() const { return is_alive(); }
    void reset() { *this = ObjectRef(); }
    // The pointer as it was taken, alive or not (for comparisons only).
    const Object* raw() const { return ptr_; }

    bool operator==(const ObjectRef& o) const { return ptr_ == o.ptr_ && slot_ == o.slot_ && gen_ == o.gen_; }

private:
    Object* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t gen_ = 0;
};

} // namespace eng
