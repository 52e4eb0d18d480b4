#pragma once
// A picture (or a plain colour without a sprite) filling its UIRect, with a
// fill amount for bars and timers.
#include <memory>

#include "platform/Component.h"
#include "platform/Sprite.h"
#include "platform/Tintable.h"

namespace gp {

class UIImage final : public Component, public Tintable {
public:
    enum class FillMethod {
        Horizontal,  // from the left edge
        Vertical,    // from the bottom edge
        Radial360,   // clockwise from the top, about the centre
    };

    std::shared_ptr<Sprite> sprite;  // none: a plain rectangle of the colour
    float fillAmount = 1;            // 0..1
    FillMethod fillMethod = FillMethod::Horizontal;
    bool raycastTarget = true;   // counts for the pointer-over-UI test and blocks clicks
    bool preserveAspect = false;  // fit the sprite inside the box instead of stretching it

    UIImage() = default;
    explicit UIImage(std::shared_ptr<Sprite> s) : sprite(std::move(s)) {}

    Color color() const override { return color_; }
    void SetColor(Color c) override { color_ = c; }

private:
    Color color_ = Color::White();
};

}  // namespace gp
