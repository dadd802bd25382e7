/*
 * Makes a handle from an object's pointer, slot and current generation.
 */
#include "engine/core/ObjectRef.h"

#include "engine/core/Object.h"

namespace eng {

ObjectRef::ObjectRef(const Object* object) {
    if (!object)
        return;
    ptr_ = const_cast<Object*>(object);
    slot_ = object->slot_;
    // Once refs are invalidated the slot may serve another object, so the handle gets 0, which
    // is_alive rejects.
    gen_ = object->refs_invalidated_ ? 0 : ObjectRegistry::generation(slot_);
}

} // namespace eng
