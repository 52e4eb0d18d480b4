#pragma once
// Components a scene keeps only one of (the managers a class-wide instance
// pointer leads to): the first made claims the pointer; one made after it,
// while the first lives, destroys its own object at the end of the frame.
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace gp {

// False for a later one, which is on its way out and does nothing more.
template <class T>
bool ClaimInstance(T*& instance, T* self) {
    if (instance && instance != self) {
        self->scene()->Destroy(self->gameObject());
        return false;
    }
    instance = self;
    return true;
}

}  // namespace gp
