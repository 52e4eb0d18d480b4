#include "platform/SpriteLibrary.h"

#include <map>
#include <set>

#include "platform/Log.h"
#include "platform/Sprite.h"

namespace gp {
namespace {
struct Library {
    SpriteLibrary::Provider provider;
    std::map<std::string, std::shared_ptr<Sprite>> cache;
    std::set<std::string> missing;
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
        if (l.missing.insert(name).second) Log::Error("no picture named \"" + name + "\"");
        return nullptr;
    }
    if (s->name().empty()) s->SetName(name);
    l.cache[name] = s;
    return s;
}

size_t SpriteLibrary::ReleaseUnused() {
    size_t released = 0;
    auto& cache = L().cache;
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->second.use_count() == 1) {
            it = cache.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

size_t SpriteLibrary::Size() { return L().cache.size(); }

void SpriteLibrary::Clear() {
    L().cache.clear();
    L().missing.clear();
}

}  // namespace gp
