/*
 * Holds a sprite's pixels and size, taken from a given image or from a maker called on first use.
 * Both constructors set the size at once, so reading it draws nothing. ReleasePixels hands the
 * strong pointer away and keeps a weak one, which imagePtr tries before calling the maker again.
 */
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
    width_ = image_->width;
    height_ = image_->height;
    CheckScale(pixelsPerUnit);
}

Sprite::Sprite(int width, int height, Maker make, float pixelsPerUnit, Vector2 pivot)
    : make_(std::move(make)), width_(width), height_(height), pixelsPerUnit_(pixelsPerUnit), pivot_(pivot) {
    CheckScale(pixelsPerUnit);
}

void Sprite::CheckScale(float pixelsPerUnit) {
    // The negated test also catches NaN; worldSize divides by this value.
    if (!(pixelsPerUnit_ > 0)) {
        Log::Error("sprite with pixels per unit " + std::to_string(pixelsPerUnit) + "; using 100");
        pixelsPerUnit_ = 100;
    }
}

const std::shared_ptr<const Image>& Sprite::imagePtr() const {
    if (!image_) image_ = released_.lock();
    if (!image_) {
        image_ = make_ ? make_() : nullptr;
        // image() dereferences the result, so a null picture becomes an empty one. A wrong size is
        // only logged, and width() keeps the promised value.
        if (!image_) image_ = EmptyImage();
        if (image_->width != width_ || image_->height != height_)
            Log::Error("a picture promised at " + std::to_string(width_) + " x " + std::to_string(height_) +
                       " came out " + std::to_string(image_->width) + " x " + std::to_string(image_->height));
    }
    return image_;
}

std::shared_ptr<const Image> Sprite::ReleasePixels() {
    if (!make_ || !image_) return nullptr;
    released_ = image_;
    // The move leaves image_ null, so made() turns false; a plain return would copy the pointer
    // and keep the pixels here.
    return std::move(image_);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<const Image> image, float pixelsPerUnit, Vector2 pivot) {
    return std::make_shared<Sprite>(std::move(image), pixelsPerUnit, pivot);
}

std::shared_ptr<Sprite> Sprite::CreateLazy(int width, int height, Maker make, float pixelsPerUnit, Vector2 pivot) {
    return std::make_shared<Sprite>(width, height, std::move(make), pixelsPerUnit, pivot);
}

}  // namespace gp
