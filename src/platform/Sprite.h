#pragma once
// A picture placed in the world: an Image shared by pointer, how many of its
// pixels make one world unit, and the pivot the picture is placed and
// rotated by. Renderers make textures from the image lazily and cache them,
// so a sprite itself holds no device resources and can be made anywhere
// (at start-up, in tests, headless). A picture is read once: to change how
// a sprite looks, give it a new Image rather than editing the old one.
// A sprite may also be made before its picture: the picture is then made
// the first time it is needed (drawn or sampled), so screens that are
// built but never shown cost nothing to draw or to keep; such a sprite can
// also let go of its picture again (a scene closed) and make it anew.
#include <functional>
#include <memory>
#include <string>

#include "platform/Image.h"
#include "platform/Vec.h"

namespace gp {

class Sprite final {
public:
    using Maker = std::function<std::shared_ptr<const Image>()>;

    // `pixelsPerUnit` pixels of the image make one world unit; `pivot` is in
    // 0..1 of the picture, (0, 0) the bottom-left corner.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<const Image> image, float pixelsPerUnit = 100,
                                          Vector2 pivot = {0.5f, 0.5f});
    // A picture of `width` x `height` pixels that `make` draws when it is
    // first needed.
    static std::shared_ptr<Sprite> CreateLazy(int width, int height, Maker make, float pixelsPerUnit = 100,
                                              Vector2 pivot = {0.5f, 0.5f});

    Sprite(std::shared_ptr<const Image> image, float pixelsPerUnit, Vector2 pivot);
    Sprite(int width, int height, Maker make, float pixelsPerUnit, Vector2 pivot);

    // The pixels, for game code that samples colours from a picture (made
    // now if they were not yet).
    const Image& image() const { return *imagePtr(); }
    const std::shared_ptr<const Image>& imagePtr() const;
    // Whether the sprite holds its pixels now.
    bool made() const { return image_ != nullptr; }
    // A sprite made lazily lets go of its pixels and returns them: they last
    // only while something else holds them, and the next use takes them back
    // or makes them anew. A sprite made from an Image keeps it (null).
    std::shared_ptr<const Image> ReleasePixels();
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vector2 pivot() const { return pivot_; }
    int width() const { return width_; }    // pixels
    int height() const { return height_; }  // pixels
    // Size in world units at scale 1.
    Vector2 worldSize() const { return {float(width()) / pixelsPerUnit_, float(height()) / pixelsPerUnit_}; }
    // The name the sprite library knows it by ("" for a sprite made elsewhere).
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    void CheckScale(float pixelsPerUnit);

    mutable std::shared_ptr<const Image> image_;
    mutable std::weak_ptr<const Image> released_;  // the pixels let go of, while they last
    Maker make_;
    int width_ = 0, height_ = 0;
    std::string name_;
    float pixelsPerUnit_;
    Vector2 pivot_;
};

}  // namespace gp
