#pragma once
// Anything drawn with a colour (sprites, UI images and texts) exposes it
// here, so tweens can fade it without knowing what draws it.
#include "platform/Vec.h"

namespace gp {

class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color color() const = 0;
    virtual void SetColor(Color c) = 0;
};

}  // namespace gp
