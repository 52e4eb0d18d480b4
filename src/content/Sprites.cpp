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
        {"background_map", 540.f / 8.1f},
        {"map_level", 160.f / 1.3f},
    };
    auto it = special.find(name);
    return it != special.end() ? it->second : kBubblePixelsPerUnit;
}
}  // namespace

void RegisterSprites() {
    // Screens are built whole, most of them hidden: a picture is drawn (or
    // read from the cache) only once something draws or samples it.
    SpriteLibrary::SetProvider([](const std::string& name) -> std::shared_ptr<Sprite> {
        int width = 0, height = 0;
        if (!art::SizeOf(name, &width, &height)) return nullptr;
        return Sprite::CreateLazy(width, height, [name] { return art::Shared(name); }, PixelsPerUnitFor(name));
    });
}

}  // namespace gp::content
