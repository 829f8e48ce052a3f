// Inline parts of object.h that need the complete types.
#pragma once

namespace gearbrawl::engine {

inline GameObject* ObjectRef::get() const {
    // The scene keeps the object alive until the end of the frame in which it is removed.
    return ref_.get();
}

}  // namespace gearbrawl::engine
