#pragma once
// Draws a sprite at its object's world position, rotation and scale,
// multiplied by a colour (alpha included). Sorting: layer, then order,
// then the order in which objects were made.
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Sprite.h"
#include "platform/Tintable.h"

namespace gp {

class SpriteRenderer final : public Component, public Tintable {
public:
    std::shared_ptr<Sprite> sprite;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool flipX = false;  // mirrored about the pivot
    bool flipY = false;

    SpriteRenderer() = default;
    explicit SpriteRenderer(std::shared_ptr<Sprite> s) : sprite(std::move(s)) {}

    Color color() const override { return color_; }
    void SetColor(Color c) override { color_ = c; }

private:
    Color color_ = Color::White();
};

}  // namespace gp
