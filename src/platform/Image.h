#pragma once
// A picture in memory: straight (not premultiplied) ARGB, one uint32 per
// pixel as 0xAARRGGBB, rows top to bottom. Procedural art produces these;
// the renderer turns them into textures and the aiming line samples them.
#include <cstdint>
#include <vector>

#include "platform/Vec.h"

namespace gp {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // width * height, 0xAARRGGBB, straight alpha

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h), 0) {}
    bool Empty() const { return width <= 0 || height <= 0; }
    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    // Colour at texture coordinates (u, v) in 0..1, v = 0 at the bottom.
    Color Sample(float u, float v) const {
        if (Empty()) return Color::White();
        int x = int(Clamp01(u) * float(width - 1) + 0.5f);
        int y = int((1.f - Clamp01(v)) * float(height - 1) + 0.5f);
        uint32_t p = At(x, y);
        return Color::Rgb255(int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255), int(p >> 24));
    }
};

}  // namespace gp
