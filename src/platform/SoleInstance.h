#pragma once
// Components a scene keeps only one of (its sound table, its screen
// switcher, ...), found through the scene (Scene::Sole<T>()): the first
// made claims the place; one made after it, while the first lives,
// destroys its own object at the end of the frame.
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace gp {

// False for a later one, which is on its way out and does nothing more.
template <class T>
bool ClaimSole(T* self) {
    Scene* scene = self->scene();
    if (!scene->ClaimSole(self)) {
        scene->Destroy(self->gameObject());
        return false;
    }
    return true;
}

// Gives the place up (in OnDestroy); a later one did not hold it.
template <class T>
void ReleaseSole(const T* self) {
    self->scene()->ReleaseSole(self);
}

}  // namespace gp
