#pragma once
// Pixel work on Images shared by the renderer and the procedural art:
// reading a cairo surface back, resampling a picture to the size it is
// drawn at, and the checks the renderer makes once per picture.
#include <cairo.h>

#include "platform/Image.h"

namespace gp {

// Copies a cairo image surface (premultiplied ARGB32, or RGB24) into a
// straight-alpha Image. Fully transparent pixels take the colour of the
// nearest visible pixel, so that scaled drawing blends towards the picture's
// own edge colour instead of towards black. Any other surface gives an
// empty Image.
Image ImageFromCairo(cairo_surface_t* surface);

// The picture resampled to `width` x `height` pixels: each axis averaged
// by area when it shrinks (fine detail neither aliases nor ripples) and
// interpolated linearly when it grows; an opaque picture stays opaque to
// its border.
Image Resampled(const Image& image, int width, int height);

// Every pixel fully opaque: drawn without blending, it looks the same.
bool IsOpaque(const Image& image);

// Gives every fully transparent pixel the colour of the visible pixel
// nearest to it (breadth-first, 8-neighbourhood); alpha stays 0.
void FillTransparentWithEdgeColour(Image& image);

}  // namespace gp
