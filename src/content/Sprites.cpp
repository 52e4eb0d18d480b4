#include <map>

#include "content/Art.h"
#include "content/ContentParts.h"
#include "platform/Sprite.h"
#include "platform/SpriteLibrary.h"

namespace gp::content {

namespace {
// Pictures that are not bubble-sized get their own scale: backgrounds fill
// the view (8.1 x 14.4 units for 540 x 960).
float PixelsPerUnitFor(const std::string& name) {
    static const std::map<std::string, float> special = {
        {"background_game", 540.f / 8.1f},
        {"background_testbed", 540.f / 8.1f},
        {"wall", 32.f / 0.5f},
        {"pet_figure", 128.f / 0.9f},
        {"parachute", 128.f / 0.9f},
        {"shadow", 128.f / 0.8f},
        {"catapult", 200.f / 1.5f},
        {"pot", 160.f / 1.6f},
        {"swap_ring", 128.f / 0.9f},
        {"target_star", 96.f / 0.5f},
        {"dot", 24.f / 0.16f},
    };
    auto it = special.find(name);
    if (it != special.end()) return it->second;
    if (name.rfind("map_ground_", 0) == 0 || name.rfind("map_hem_", 0) == 0) return kMapGroundPixelsPerUnit;
    if (name.rfind("map_", 0) == 0 || name.rfind("pellina", 0) == 0) return kMapPixelsPerUnit;
    return kBubblePixelsPerUnit;
}

// The shop's items are known by the last letters of their pictures' names:
// crystal (triple), water and leaf (grow) bubbles.
const std::map<std::string, std::string>& Aliases() {
    static const std::map<std::string, std::string> aliases = {
        {"shop_item_CB", "power_TRIPLE"}, {"shop_item_LB", "power_WATER"}, {"shop_item_FB", "power_GROW"}};
    return aliases;
}

}  // namespace

void RegisterSprites() {
    // Screens are built whole, most of them hidden: a picture is drawn (or
    // read from the cache) only once something draws or samples it.
    SpriteLibrary::SetProvider([](const std::string& asked) -> std::shared_ptr<Sprite> {
        auto alias = Aliases().find(asked);
        const std::string name = alias != Aliases().end() ? alias->second : asked;
        int width = 0, height = 0;
        if (!art::SizeOf(name, &width, &height)) return nullptr;
        return Sprite::CreateLazy(width, height, [name] { return art::Shared(name); }, PixelsPerUnitFor(name));
    });
}

}  // namespace gp::content
