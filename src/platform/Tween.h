#pragma once
// The tween library: moves, scales, turns and fades scene objects over a
// time along an easing curve, and runs plain value tweens for everything
// else. Each scene owns one TweenManager and ticks it once a frame, after
// the frame's routines and before LateUpdate (see Scene.h); game code goes
// through the `Tweens` facade and keeps `TweenHandle`s.
//
// Rules every tween follows:
//  - nothing happens during the delay; the start value is read when the
//    delay has passed (in the first tick for no delay), not when the tween
//    is made, so a tween chained after another starts where that one ended;
//  - transform tweens of one axis write only that axis, so an x and a y
//    tween with different curves can run on the same object together;
//  - a tween ends silently with its object (no completion), and
//    `Tweens::Cancel` ends all tweens of an object where they stand;
//  - tweens run on inactive objects too; the owners check activity where
//    it matters to them;
//  - a completion runs once, after the final value is written, and may
//    start or cancel any tweens; tweens made during a tick first move in
//    the next one;
//  - the result depends only on the sequence of frame times.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Easing.h"
#include "platform/Vec.h"

namespace gp {

class GameObject;
class Scene;
class TweenManager;

// Restart jumps back to the start value for each new run; Yoyo runs there
// and back, each way counting as one loop.
enum class LoopType { Restart, Yoyo };

// A small value naming one tween. Every call on a handle whose tween has
// ended (or that never named one) does nothing. The setters are meant to be
// chained where the tween is made, before its first tick.
class TweenHandle final {
public:
    TweenHandle() = default;

    // Seconds before the tween starts.
    TweenHandle SetDelay(float seconds) const;
    TweenHandle SetEase(Ease ease) const;
    // `count` runs in all (-1: endless; 0 and 1: once). With Yoyo, 2 is
    // there and back.
    TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
    // At most `perSecond` new values a second (0: one every frame), for
    // animations that go on while nothing else moves (a breathing title, a
    // glow): each value holds until the next step, so the frames between
    // look the same and are not drawn. Run ends are still exact. The steps
    // of all tweens of one rate fall on the same frames (they are counted
    // on the scene's tween clock, not from each tween's start), so several
    // animations at rest cost no more frames than one.
    TweenHandle SetUpdateRate(float perSecond) const;
    // Runs once when the last run ends, after its final value is written;
    // never for endless loops, killed or cancelled tweens.
    TweenHandle OnComplete(std::function<void()> done) const;
    // Stops the tween where it stands, without its completion.
    void Kill() const;
    // Made and neither finished nor stopped (true during the delay).
    bool IsActive() const;

    uint64_t id() const { return id_; }
    explicit operator bool() const { return IsActive(); }

private:
    friend class TweenManager;
    TweenHandle(TweenManager* manager, uint64_t id) : manager_(manager), id_(id) {}
    TweenManager* Manager() const;  // nullptr once the manager has gone
    TweenManager* manager_ = nullptr;
    uint64_t id_ = 0;
};

// What a tween changes. The `*X`/`*Y` kinds write one coordinate only.
enum class TweenKind {
    Move, MoveX, MoveY,                  // world position
    MoveLocal, MoveLocalX, MoveLocalY,   // local position
    Scale,                               // local scale
    Rotate, RotateBy,                    // local rotation, degrees
    Fade, FadeTree,                      // alpha of Tintable components
    Value,                               // a number handed to a callback
};

class TweenManager final {
public:
    explicit TweenManager(Scene& scene);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // A tween of `kind` on `target`, towards `to` (only x is used by the
    // one-number kinds) over `duration` seconds. For Value, `from.x` is the
    // start and `onUpdate` gets each value; `target` may then be nullptr
    // (the tween lives as long as the scene).
    TweenHandle Add(TweenKind kind, GameObject* target, Vector3 to, float duration, Vector3 from = {},
                    std::function<void(float)> onUpdate = {});

    // Advances every tween by `dt` seconds; called by the scene.
    void Tick(float dt);
    // Stops every tween of `obj` (not of its children), without completions.
    void KillTweensOf(const GameObject* obj);
    bool IsTweening(const GameObject* obj) const;
    // Tweens that are still active.
    size_t ActiveCount() const;

    Scene& scene() { return scene_; }

    // One tween's record; defined with the manager's code.
    struct Entry;

private:
    friend class TweenHandle;
    Entry* Find(uint64_t id) const;
    void Compact();

    Scene& scene_;
    std::vector<std::unique_ptr<Entry>> tweens_;
    std::unordered_map<uint64_t, Entry*> byId_;
    int ticking_ = 0;
    double clock_ = 0;  // seconds ticked, on which stepped tweens step together
};

// Tweens on the object's own scene (the scene given, for a Value tween
// without an owner). Durations and delays in seconds; positions in world or
// local units as named; angles in degrees about the view axis. A null
// object logs an error and gives an empty handle.
class Tweens final {
public:
    static TweenHandle Move(GameObject* obj, Vector3 to, float duration);
    static TweenHandle MoveX(GameObject* obj, float x, float duration);
    static TweenHandle MoveY(GameObject* obj, float y, float duration);
    static TweenHandle MoveLocal(GameObject* obj, Vector3 to, float duration);
    static TweenHandle MoveLocalX(GameObject* obj, float x, float duration);
    static TweenHandle MoveLocalY(GameObject* obj, float y, float duration);
    // Local scale; the one-number form scales all three axes alike.
    static TweenHandle Scale(GameObject* obj, Vector3 to, float duration);
    static TweenHandle Scale(GameObject* obj, float to, float duration);
    // Local rotation to an angle, taken as a plain number: from 350 to 10
    // turns back 340 degrees, not on 20.
    static TweenHandle Rotate(GameObject* obj, float zDegrees, float duration);
    // Local rotation by an angle from wherever the object is at the start.
    static TweenHandle RotateBy(GameObject* obj, float zDegrees, float duration);
    // Alpha (0..1, kept in range) of every Tintable component of the
    // object; FadeTree also of its descendants (those present at the start).
    static TweenHandle Fade(GameObject* obj, float alpha, float duration);
    static TweenHandle FadeTree(GameObject* obj, float alpha, float duration);
    // `onUpdate` gets the eased value from `from` to `to` every tick; the
    // tween ends with `owner`, or, on the scene itself, with the scene.
    static TweenHandle Value(GameObject* owner, float from, float to, float duration,
                             std::function<void(float)> onUpdate);
    static TweenHandle Value(Scene& scene, float from, float to, float duration, std::function<void(float)> onUpdate);

    // Stops all tweens of the object where they stand, without completions.
    static void Cancel(GameObject* obj);
    static bool IsTweening(GameObject* obj);
};

}  // namespace gp
