#pragma once
// Marks a bubble (or an effect) whose pop a power-up has scheduled; the
// delayed cut-off pass waits until no object carries one.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace gp {

class WaitForDestroyComponent final : public Component {
public:
    static void Mark(GameObject* o) {
        if (o && !o->GetComponent<WaitForDestroyComponent>()) o->AddComponent<WaitForDestroyComponent>();
    }
    static void Unmark(GameObject* o) {
        if (!o) return;
        if (auto* w = o->GetComponent<WaitForDestroyComponent>()) o->scene()->Destroy(w);
    }
    // The wait condition of the cut-off pass: some object still carries a marker.
    static bool AnyPending(const Scene& s) { return s.FindObjectOfType<WaitForDestroyComponent>() != nullptr; }
};

}  // namespace gp
