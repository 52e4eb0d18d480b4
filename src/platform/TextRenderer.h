#pragma once
// Text in the world (score pop-ups and labels over the board), drawn at its
// object's position, rotation and scale and sorted with the sprites.
#include <string>

#include "platform/Component.h"
#include "platform/TextAlignment.h"
#include "platform/Tintable.h"

namespace gp {

class TextRenderer final : public Component, public Tintable {
public:
    std::string text;
    float characterSize = 0.5f;  // world units: the font's em height
    TextAlignment alignment = TextAlignment::Center;  // about the object's position
    bool bold = false;
    bool outline = false;
    Color outlineColor = Color::Black();
    float outlineWidth = 0.04f;  // world units
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    Color color() const override { return color_; }
    void SetColor(Color c) override { color_ = c; }

private:
    Color color_ = Color::White();
};

}  // namespace gp
