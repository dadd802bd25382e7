#pragma once

#include "engine/core/ObjectRef.h"

namespace eng {

// A typed ObjectRef: get() gives the object while it lives, nullptr afterwards.
template <class T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(T* object) : ref_(object), ptr_(object) {}

    T* get() const { return ref_.is_alive() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    bool is_alive() const { return ref_.is_alive(); }
    explicit operator bool() const { return is_alive(); }
    void reset() { *this = WeakPtr(); }
    const ObjectRef& ref() const { return ref_; }

private:
    ObjectRef ref_;
    T* ptr_ = nullptr;
};

} // namespace eng
