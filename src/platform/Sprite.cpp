#include "platform/Sprite.h"

#include "platform/Log.h"

namespace gp {
namespace {
std::shared_ptr<const Image> EmptyImage() {
    static const auto empty = std::make_shared<const Image>();
    return empty;
}
}  // namespace

Sprite::Sprite(std::shared_ptr<const Image> image, float pixelsPerUnit, Vector2 pivot)
    : image_(image ? std::move(image) : EmptyImage()), pixelsPerUnit_(pixelsPerUnit), pivot_(pivot) {
    if (!(pixelsPerUnit_ > 0)) {
        Log::Error("sprite with pixels per unit " + std::to_string(pixelsPerUnit) + "; using 100");
        pixelsPerUnit_ = 100;
    }
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<const Image> image, float pixelsPerUnit, Vector2 pivot) {
    return std::make_shared<Sprite>(std::move(image), pixelsPerUnit, pivot);
}

}  // namespace gp
