/*
 * Keeps a process-wide map from path to factory and builds objects from it. Instantiate looks the
 * path up, runs the factory on the scene, then parents, places and finally activates the result.
 * An unknown path, an empty factory or a null result is logged and gives nullptr.
 */
#include "platform/Templates.h"

#include <cassert>
#include <map>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace gp {
namespace {
std::map<std::string, Templates::Factory>& Registry() {
    static std::map<std::string, Templates::Factory> factories;
    return factories;
}
}  // namespace

void Templates::Register(const std::string& path, Factory factory) { Registry()[path] = std::move(factory); }

bool Templates::Has(const std::string& path) { return Registry().count(path) > 0; }

void Templates::Clear() { Registry().clear(); }

GameObject* Templates::Instantiate(Scene& scene, const std::string& path, Vector3 position, float rotation,
                                   GameObject* parent) {
    auto it = Registry().find(path);
    if (it == Registry().end() || !it->second) {
        Log::Error("no object template \"" + path + "\"");
        return nullptr;
    }
    assert(!parent || parent->scene() == &scene);
    Factory build = it->second;  // a factory may register templates
    GameObject* obj = build(scene);
    if (!obj) {
        Log::Error("object template \"" + path + "\" built no object");
        return nullptr;
    }
    // Parenting comes before placing, because position and rotation are world values that a later
    // change of parent could disturb.
    if (parent) obj->SetParent(parent, false);
    obj->SetPosition(position);
    obj->SetRotation(rotation);
    obj->SetActive(true);
    return obj;
}

}  // namespace gp
