#pragma once
// The game's pictures. Nothing ships as a file: every picture is drawn with
// cairo (or read from the cache of earlier runs) when it is asked for and
// lives while something holds it, so a scene's pictures go when it closes.
// Sizes are in pixels; bubbles are 128 x 128 with the ball filling the
// square (diameter about 124), light comes from the top left.
#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Image.h"

namespace gp::art {

// The picture called `name`, drawn (or read from the cache of earlier runs)
// unless it is held already, in which case the same picture is shared. An
// unknown name logs one error and gives a magenta placeholder, so a typo
// shows up on screen instead of ending the game.
std::shared_ptr<const Image> Shared(const std::string& name);
// The size `name` is drawn at, known without drawing it; false for a name
// that is no picture.
bool SizeOf(const std::string& name, int* width, int* height);

// Every name Get knows, in a stable order.
std::vector<std::string> Names();

// Paints the game's icon, `size` pixels square, into a cleared context (the
// desktop's launchers; the build draws it at each size a menu asks for).
void PaintIcon(cairo_t* cr, int size);

// Copies a cairo image surface (premultiplied ARGB32, or RGB24) into a
// straight-alpha Image. Fully transparent pixels take the colour of the
// nearest visible pixel, so that scaled drawing blends towards the picture's
// own edge colour instead of towards black.
Image FromCairo(cairo_surface_t* surface);

}  // namespace gp::art
