#pragma once
// Playing the screens from the keyboard or a gamepad: a focus ring over the
// buttons a click could reach now (active, interactable, not covered by
// another screen), plus the world objects marked with FocusTarget. The
// arrows, the d-pad and the left stick move it to the nearest button in
// that direction (held, they repeat), Tab steps through all of them in
// reading order, and Return, Space or the pad's A press the one it is on,
// through the button's own click. The back key (Escape, B) is the game's, as
// always.
//
// The ring shows while keys or a pad were used last and hides when the
// mouse clicks or a finger touches. A screen that opens over the ring takes
// it to its largest button (or to the one a FocusTarget marks to be first);
// when that screen closes the ring goes back where it was, and when a
// button simply goes away, to the nearest one left. The first key that
// brings the ring back only shows it. The scene steps it once a frame,
// after the pointer; the renderer draws the ring over the canvases. Each
// game (each scene's context) has a ring of its own.
#include <functional>
#include <vector>

#include "platform/Rect.h"
#include "platform/Ref.h"
#include "platform/Vec.h"

namespace gp {

class GameObject;
class Scene;

class UIFocus final {
public:
    static constexpr float kRepeatDelay = 0.35f;   // seconds a direction is held before it repeats
    static constexpr float kRepeatEvery = 0.12f;   // seconds between repeats
    static constexpr float kStickPush = 0.5f;      // how far the stick is pushed to count as a direction

    // The direction the arrows, the d-pad or the left stick ask for (screen
    // axes: y grows downwards): given at the press, then repeating while it
    // is held. The ring steers by one; anything else the keys move (the
    // editor's cursor) keeps its own.
    struct DirectionRepeat {
        Vector2 held;  // the direction held, and for how long
        float heldFor = 0;
        float nextRepeat = 0;
        Vector2 ThisFrame();  // zero when nothing is asked for this frame
    };

    // While `suspended` returns true the keys and the pad steer the game
    // itself (a level being played): the ring hides and moves nothing. Set
    // by the game for its scene (empty: never).
    static void SetSuspended(Scene& scene, std::function<bool(const Scene&)> suspended);

    // Something the ring can visit: its object and its box on the screen.
    struct Candidate {
        GameObject* object = nullptr;
        Rect box;  // screen pixels, origin top-left
        Vector2 centre() const { return {box.x + box.width / 2, box.y + box.height / 2}; }
    };
    // What the ring can visit now, in drawing order.
    static std::vector<Candidate> Candidates(const Scene& scene, Vector2 screenSize);

    // One frame of keys and pad; called by the scene.
    static void Step(Scene& scene);
    // The object the ring is on (nullptr when none) and whether it shows.
    static GameObject* focused(const Scene& scene);
    static bool shown(const Scene& scene);
    // The ring's box on the screen (pixels); false when no ring shows.
    static bool RingBox(const Scene& scene, Vector2 screenSize, Rect& box);
    // Puts its scene's ring on `object` (a button or a FocusTarget) without
    // showing it.
    static void Focus(GameObject* object);
    // Clicks what the ring is on, as Return does.
    static bool PressFocused(const Scene& scene);
    // The ring pressed a button in this frame (Return, Space or A).
    static bool pressedThisFrame(const Scene& scene);
    // Back to no ring, as at the start (the suspension stays).
    static void Reset(const Scene& scene);
};

}  // namespace gp
