#pragma once
// A picture placed in the world: an Image shared by pointer, how many of its
// pixels make one world unit, and the pivot the picture is placed and
// rotated by. Renderers make textures from the image lazily and cache them,
// so a sprite itself holds no device resources and can be made anywhere
// (at start-up, in tests, headless). A picture is read once: to change how
// a sprite looks, give it a new Image rather than editing the old one.
#include <memory>
#include <string>

#include "platform/Image.h"
#include "platform/Vec.h"

namespace gp {

class Sprite final {
public:
    // `pixelsPerUnit` pixels of the image make one world unit; `pivot` is in
    // 0..1 of the picture, (0, 0) the bottom-left corner.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<const Image> image, float pixelsPerUnit = 100,
                                          Vector2 pivot = {0.5f, 0.5f});

    Sprite(std::shared_ptr<const Image> image, float pixelsPerUnit, Vector2 pivot);

    // The pixels, for game code that samples colours from a picture.
    const Image& image() const { return *image_; }
    const std::shared_ptr<const Image>& imagePtr() const { return image_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vector2 pivot() const { return pivot_; }
    int width() const { return image_->width; }    // pixels
    int height() const { return image_->height; }  // pixels
    // Size in world units at scale 1.
    Vector2 worldSize() const { return {float(width()) / pixelsPerUnit_, float(height()) / pixelsPerUnit_}; }
    // The name the sprite library knows it by ("" for a sprite made elsewhere).
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    std::shared_ptr<const Image> image_;
    std::string name_;
    float pixelsPerUnit_;
    Vector2 pivot_;
};

}  // namespace gp
