#pragma once
// A screen-space UI layer. Its objects are laid out in reference units of
// a 1080 x 1920 portrait screen, origin at the screen centre, y up; the
// reference screen is scaled by min(width / 1080, height / 1920) of the
// game's layout area and centred in it, so the whole of it is always
// visible. Canvases are drawn after the world, lowest `sortingOrder`
// first; inside a canvas parents draw before children and siblings in order.
//
// The layout area is the screen less the strips kept clear for what an
// outside service draws over the game on a phone (a banner advert at the
// bottom or the top): the game's canvases and cameras fit themselves into
// it, so nothing of the game is ever under the banner. A canvas that is
// `wholeScreen` (the adverts' own) is laid out on the whole screen and
// drawn after the game's canvases, over the letterbox's bars.
#include "platform/Component.h"
#include "platform/Rect.h"
#include "platform/Vec.h"

namespace gp {

class Canvas final : public Component {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    int sortingOrder = 0;
    bool wholeScreen = false;

    // The strips kept clear at the bottom and the top of the screen, in
    // reference units of the whole screen (0: none). One screen, one set:
    // whoever shows the banner keeps them and gives them back.
    static void Reserve(float bottom, float top);
    static float ReservedBottom();
    static float ReservedTop();
    // A strip the game keeps clear at the bottom for a notice of its own
    // (0: none), held apart from the banner's: the game lays out above the
    // taller of the two, and each holder gives back only its own.
    static void ReserveForNotice(float bottom);
    // The part of a screen of that size the game lays out in, in pixels.
    static Rect LayoutArea(Vector2 screenSize);

    // Screen pixels per reference unit for a screen of that size.
    static float ScaleFor(Vector2 screenSize, bool whole = false);
    // Reference units (origin at the centre, y up) to screen pixels and back.
    static Vector2 ReferenceToScreen(Vector2 reference, Vector2 screenSize, bool whole = false);
    static Vector2 ScreenToReference(Vector2 screen, Vector2 screenSize, bool whole = false);
};

}  // namespace gp
