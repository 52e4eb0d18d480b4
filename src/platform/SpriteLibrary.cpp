/*
 * Hands out sprites by name from a cache filled through the provider, with all state in one static
 * Library. At a scene change, sprites held by the cache alone are dropped. Those still in use give
 * their pixels to the kept list, where they can take them back until it is emptied.
 */
#include "platform/SpriteLibrary.h"

#include <map>
#include <set>
#include <vector>

#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Sprite.h"

namespace gp {
namespace {
struct Library {
    SpriteLibrary::Provider provider;
    std::map<std::string, std::shared_ptr<Sprite>> cache;
    std::set<std::string> missing;
    std::vector<std::shared_ptr<const Image>> kept;  // pixels let go of at a scene change
};
Library& L() {
    static Library l;
    return l;
}
}  // namespace

void SpriteLibrary::SetProvider(Provider provider) {
    L().provider = std::move(provider);
    L().cache.clear();
    L().missing.clear();
}

std::shared_ptr<Sprite> SpriteLibrary::Get(const std::string& name) {
    if (name.empty()) return nullptr;
    auto& l = L();
    if (auto it = l.cache.find(name); it != l.cache.end()) return it->second;
    std::shared_ptr<Sprite> s = l.provider ? l.provider(name) : nullptr;
    if (!s) {
        // The insert succeeds only the first time, so a missing name is logged once, though the
        // provider is asked again on each call.
        if (l.missing.insert(name).second) Log::Error("no picture named \"" + name + "\"");
        return nullptr;
    }
    if (s->name().empty()) s->SetName(name);
    l.cache[name] = s;
    return s;
}

size_t SpriteLibrary::ReleaseAfterSceneChange() {
    auto& l = L();
    l.kept.clear();
    size_t released = 0;
    for (auto it = l.cache.begin(); it != l.cache.end();) {
        Sprite& sprite = *it->second;
        // A count of 1 is the cache's own pointer. With counts 1, 1 and 2, two sprites are erased
        // and 2 is returned, even if the third lets go of its pixels.
        if (it->second.use_count() == 1) {
            it = l.cache.erase(it);
            ++released;
            continue;
        }
        if (std::shared_ptr<const Image> pixels = sprite.ReleasePixels()) l.kept.push_back(std::move(pixels));
        ++it;
    }
    return released;
}

void SpriteLibrary::ReleaseKept() { L().kept.clear(); }

std::vector<std::string> SpriteLibrary::WithPixels() {
    std::vector<std::string> names;
    for (const auto& [name, sprite] : L().cache)
        if (sprite->made()) names.push_back(name);
    return names;
}

// The provider stays set, so Get can fill the cache again.
void SpriteLibrary::Clear() {
    L().kept.clear();
    L().cache.clear();
    L().missing.clear();
}

}  // namespace gp
