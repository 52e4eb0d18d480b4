#pragma once
// A label in a UIRect: aligned left, centre or right across the box,
// centred up and down, wrapped to the box width (new lines break too).
// Without a UIRect the text is aligned about the object's position.
#include <string>

#include "platform/Component.h"
#include "platform/TextAlignment.h"
#include "platform/Tintable.h"

namespace gp {

class UIText final : public Component, public Tintable {
public:
    std::string text;
    float fontSize = 48;  // reference units: the font's em height
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;
    bool outline = false;
    Color outlineColor = Color::Black();
    float outlineWidth = 3;  // reference units
    bool raycastTarget = false;

    UIText() = default;
    explicit UIText(std::string t) : text(std::move(t)) {}

    Color color() const override { return color_; }
    void SetColor(Color c) override { color_ = c; }

private:
    Color color_ = Color::White();
};

}  // namespace gp
