#include "platform/UIFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Collider2D.h"
#include "platform/Context.h"
#include "platform/EventSystem.h"
#include "platform/FocusTarget.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/UIButton.h"
#include "platform/UILayout.h"
#include "platform/UIRect.h"

namespace gp {

namespace {

// A game's ring.
struct State {
    Ref<GameObject> focused;
    bool shown = false;
    Vector2 lastCentre;
    bool hadFocus = false;
    // Where the ring was on the screens below the ones open now, to go back
    // to as each closes.
    std::vector<Ref<GameObject>> below;
    bool pressedFrame = false;  // the ring pressed its button in this frame's step
    bool autoPicked = false;    // the ring is where it started, not moved by the player yet
    UIFocus::DirectionRepeat direction;  // the direction held (keys, d-pad or stick) and for how long
};
struct Ring final {
    State state;
    std::function<bool(const Scene&)> suspended;
};
Ring& RingOf(const Scene& scene) { return scene.context().Get<Ring>(); }
State& S(const Scene& scene) { return RingOf(scene).state; }
bool Suspended(const Scene& scene) {
    const Ring& ring = RingOf(scene);
    return ring.suspended && ring.suspended(scene);
}

UIButton* ButtonOver(const Scene& scene, Vector2 point, Vector2 screen) {
    for (GameObject* o = EventSystem::RaycastTop(scene, point, screen); o; o = o->parent())
        if (auto* b = o->GetComponent<UIButton>(); b && b->enabled()) return b;
    return nullptr;
}

Rect BoxOf(Vector2 a, Vector2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(a.x - b.x), std::fabs(a.y - b.y)};
}

bool SubmitThisFrame() {
    return Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space) ||
           Input::GetPadButtonDown(PadButton::A);
}

// Where a candidate lies as seen from the focused box, looking along a
// direction: its near and far edges ahead, whether it overlaps the focused
// box across the direction (in its beam), and how far aside its middle is.
struct Bearing {
    bool ahead = false;
    bool inBeam = false;
    float gap = 0;      // from the focused box's front edge to the candidate's near edge (0 if they overlap)
    float farEdge = 0;  // from the focused box's front edge to the candidate's far edge
    float aside = 0;
};

Bearing BearingOf(const Rect& from, const Rect& to, Vector2 d) {
    const bool horizontal = d.x != 0;
    const float sign = horizontal ? d.x : d.y;
    // Along the direction, growing the way it points.
    auto along = [&](const Rect& r) {
        float lo = horizontal ? r.x : r.y, hi = lo + (horizontal ? r.width : r.height);
        return sign > 0 ? std::pair{lo, hi} : std::pair{-hi, -lo};
    };
    auto across = [&](const Rect& r) {
        float lo = horizontal ? r.y : r.x;
        return std::pair{lo, lo + (horizontal ? r.height : r.width)};
    };
    const auto [s0, s1] = along(from);
    const auto [d0, d1] = along(to);
    const auto [a0, a1] = across(from);
    const auto [b0, b1] = across(to);
    Bearing b;
    b.ahead = (s1 < d1 || s0 <= d0) && s0 < d0;
    b.inBeam = b0 < a1 && b1 > a0;
    b.gap = std::max(0.f, d0 - s1);
    b.farEdge = std::max(1.f, d1 - s1);
    b.aside = std::fabs((a0 + a1) / 2 - (b0 + b1) / 2);
    return b;
}

// Whether `a` is a better next stop than `b` in direction `d`. One in the
// focused box's beam (the same row going sideways, the same column going up
// or down) wins going sideways, and going up or down unless the other lies
// wholly nearer; otherwise the nearer wins, a step ahead costing 13 times as
// much (squared) as a step aside, so the row above wins over a button
// straight on two rows away.
bool Better(const Bearing& a, const Bearing& b, Vector2 d) {
    if (a.inBeam != b.inBeam) {
        const Bearing& beam = a.inBeam ? a : b;
        const Bearing& other = a.inBeam ? b : a;
        if (d.x != 0 || beam.gap < other.farEdge) return a.inBeam;
    }
    auto score = [](const Bearing& x) { return 13 * x.gap * x.gap + x.aside * x.aside; };
    return score(a) < score(b);
}

int Neighbour(const std::vector<UIFocus::Candidate>& all, int from, Vector2 d) {
    const Rect& here = all[size_t(from)].box;
    int best = -1;
    Bearing bestBearing;
    for (size_t i = 0; i < all.size(); ++i) {
        if (int(i) == from) continue;
        const Bearing b = BearingOf(here, all[i].box, d);
        if (!b.ahead) continue;
        if (best < 0 || Better(b, bestBearing, d)) {
            best = int(i);
            bestBearing = b;
        }
    }
    return best;
}

// Reading order: top to bottom, left to right on a row.
int NextInReadingOrder(const std::vector<UIFocus::Candidate>& all, int from) {
    std::vector<int> order(all.size());
    for (size_t i = 0; i < all.size(); ++i) order[i] = int(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        Vector2 pa = all[size_t(a)].centre(), pb = all[size_t(b)].centre();
        const float row = std::min(all[size_t(a)].box.height, all[size_t(b)].box.height) / 2;
        if (std::fabs(pa.y - pb.y) > row) return pa.y < pb.y;
        return pa.x < pb.x;
    });
    auto at = std::find(order.begin(), order.end(), from);
    if (at == order.end() || ++at == order.end()) return order.front();
    return *at;
}

int MarkedFirst(const std::vector<UIFocus::Candidate>& all) {
    for (size_t i = 0; i < all.size(); ++i)
        if (auto* t = all[i].object->GetComponent<FocusTarget>(); t && t->enabled() && t->firstFocus) return int(i);
    return -1;
}

// Where the ring starts: a candidate marked to be first, else the largest
// as laid out (a screen popping in is measured at its full size, not at
// the size its opening animation has reached).
int Largest(const std::vector<UIFocus::Candidate>& all) {
    if (int marked = MarkedFirst(all); marked >= 0) return marked;
    auto area = [](const UIFocus::Candidate& c) {
        if (auto* rect = c.object->GetComponent<UIRect>()) return rect->size.x * rect->size.y;
        return c.box.width * c.box.height;
    };
    int best = 0;
    for (size_t i = 1; i < all.size(); ++i)
        if (area(all[i]) > area(all[size_t(best)])) best = int(i);
    return best;
}

int Nearest(const std::vector<UIFocus::Candidate>& all, Vector2 p) {
    int best = 0;
    for (size_t i = 1; i < all.size(); ++i)
        if ((all[i].centre() - p).SqrLength() < (all[size_t(best)].centre() - p).SqrLength()) best = int(i);
    return best;
}

Rect WorldBox(const Camera& camera, const FocusTarget& target, Vector2 screen) {
    GameObject* o = target.gameObject();
    Vector2 lo, hi;
    if (auto* col = o->GetComponent<Collider2D>()) {
        Bounds2D bounds = col->bounds();
        lo = bounds.min();
        hi = bounds.max();
    } else {
        lo = o->position().xy() - target.size / 2;
        hi = o->position().xy() + target.size / 2;
    }
    return BoxOf(camera.WorldToScreenPoint({lo.x, lo.y, 0}, screen), camera.WorldToScreenPoint({hi.x, hi.y, 0}, screen));
}

void PressObject(GameObject* o, Vector2 at) {
    if (auto* b = o->GetComponent<UIButton>()) {
        b->Press();
        return;
    }
    // A world object clicks as its collider would: the mouse goes to it,
    // down, then up over it.
    Input::PlaceMouse(at);
    auto components = o->components();
    for (auto& c : components)
        if (c->isActiveAndEnabled()) c->OnPointerDown();
    for (auto& c : components)
        if (c->isActiveAndEnabled()) c->OnPointerUp();
}

}  // namespace

Vector2 UIFocus::DirectionRepeat::ThisFrame() {
    Vector2 now;
    if (Input::GetKey(KeyCode::Left) || Input::GetPadButton(PadButton::DpadLeft)) now.x -= 1;
    if (Input::GetKey(KeyCode::Right) || Input::GetPadButton(PadButton::DpadRight)) now.x += 1;
    if (Input::GetKey(KeyCode::Up) || Input::GetPadButton(PadButton::DpadUp)) now.y -= 1;
    if (Input::GetKey(KeyCode::Down) || Input::GetPadButton(PadButton::DpadDown)) now.y += 1;
    if (now == Vector2{}) {
        float x = Input::GetPadAxis(PadAxis::LeftX), y = Input::GetPadAxis(PadAxis::LeftY);
        if (std::fabs(x) >= UIFocus::kStickPush || std::fabs(y) >= UIFocus::kStickPush) {
            // The stick's stronger axis: a push up and a little aside is up.
            if (std::fabs(x) > std::fabs(y))
                now.x = x > 0 ? 1.f : -1.f;
            else
                now.y = y > 0 ? 1.f : -1.f;
        }
    }
    if (now == Vector2{}) {
        held = {};
        return {};
    }
    if (now != held) {
        held = now;
        heldFor = 0;
        nextRepeat = UIFocus::kRepeatDelay;
        return now;
    }
    heldFor += Time::deltaTime;
    if (heldFor + 1e-6f < nextRepeat) return {};
    nextRepeat += UIFocus::kRepeatEvery;
    return now;
}

std::vector<UIFocus::Candidate> UIFocus::Candidates(const Scene& scene, Vector2 screen) {
    std::vector<Candidate> out;
    for (Canvas* canvas : UILayout::CanvasesInOrder(scene)) {
        UILayout::Walk(*canvas, [&](GameObject* o, const UIPlacement& at) {
            auto* button = o->GetComponent<UIButton>();
            auto* rect = o->GetComponent<UIRect>();
            if (!button || !rect || !button->enabled() || !button->interactable || o->pendingDestroy()) return;
            const bool whole = canvas->wholeScreen;
            Vector2 a = Canvas::ReferenceToScreen(UILayout::BoxPoint(at, rect->size, rect->pivot, {0, 0}), screen, whole);
            Vector2 b = Canvas::ReferenceToScreen(UILayout::BoxPoint(at, rect->size, rect->pivot, {1, 1}), screen, whole);
            Candidate c{o, BoxOf(a, b)};
            // Only what a click at its middle would press: not a button
            // under another screen, nor one out of sight.
            const Vector2 mid = c.centre();
            if (mid.x < 0 || mid.y < 0 || mid.x >= screen.x || mid.y >= screen.y) return;
            if (ButtonOver(scene, mid, screen) != button) return;
            out.push_back(c);
        });
    }
    const Camera* camera = Camera::MainOf(&scene);
    if (!camera) return out;
    for (FocusTarget* target : FocusTarget::All()) {
        GameObject* o = target->gameObject();
        if (!target->isActiveAndEnabled() || o->pendingDestroy() || o->scene() != &scene) continue;
        if (o->GetComponent<UIRect>()) continue;  // a button of a canvas, met above
        Candidate c{o, WorldBox(*camera, *target, screen)};
        const Vector2 mid = c.centre();
        const bool inView = mid.x >= 0 && mid.y >= 0 && mid.x < screen.x && mid.y < screen.y;
        if (!inView && !target->outOfView) continue;
        // Under a screen: at its middle, or, out of view, where a screen
        // over the view would be (the middle of the view, off the bars along its edges).
        const Vector2 probe = inView ? mid
                                     : Vector2{std::clamp(mid.x, screen.x / 3, screen.x * 2 / 3),
                                               std::clamp(mid.y, screen.y / 3, screen.y * 2 / 3)};
        if (EventSystem::RaycastTop(scene, probe, screen)) continue;
        out.push_back(c);
    }
    return out;
}

void UIFocus::SetSuspended(Scene& scene, std::function<bool(const Scene&)> suspended) {
    RingOf(scene).suspended = std::move(suspended);
}

void UIFocus::Step(Scene& scene) {
    State& s = S(scene);
    // A player on the mouse or a finger has no ring, and pays nothing for it.
    s.pressedFrame = false;
    if (Input::lastDevice() != InputDevice::Keys) {
        s.shown = false;
        s.direction.held = {};
        return;
    }
    if (Suspended(scene)) {
        s.shown = false;
        s.direction.held = {};
        return;
    }
    const Vector2 direction = s.direction.ThisFrame();
    const bool submit = SubmitThisFrame();
    const bool tab = Input::GetKeyDown(KeyCode::Tab);
    const bool wasShown = s.shown;
    s.shown = Input::lastDevice() == InputDevice::Keys;

    std::vector<Candidate> all = Candidates(scene, Input::screenSize());
    if (all.empty()) {
        s.focused.reset();
        return;
    }
    auto indexOf = [&](const GameObject* o) {
        for (size_t i = 0; i < all.size(); ++i)
            if (o && all[i].object == o) return int(i);
        return -1;
    };
    int at = indexOf(s.focused.get());
    // A start marked late (the map knows its newest level only once it runs)
    // still wins while the player has not moved the ring.
    if (at >= 0 && s.autoPicked)
        if (int marked = MarkedFirst(all); marked >= 0) at = marked;
    if (at < 0) {
        s.autoPicked = true;
        GameObject* was = s.focused.get();
        if (was && was->activeInHierarchy() && !was->pendingDestroy()) {
            // Still there but out of reach: a screen opened over it.
            s.below.push_back(s.focused);
            if (s.below.size() > 8) s.below.erase(s.below.begin());
            at = Largest(all);
        } else {
            // Gone with its screen: back where the ring was before that screen opened.
            while (at < 0 && !s.below.empty()) {
                at = indexOf(s.below.back().get());
                s.below.pop_back();
            }
            // A button hidden hands the ring to its nearest neighbour; one
            // destroyed (a new scene) leaves a fresh start.
            if (at < 0) at = was && s.hadFocus && wasShown ? Nearest(all, s.lastCentre) : Largest(all);
        }
    }
    bool moved = false;
    if (s.shown && wasShown) {
        if (tab) {
            at = NextInReadingOrder(all, at);
            moved = true;
        } else if (direction != Vector2{}) {
            if (int next = Neighbour(all, at, direction); next >= 0) {
                at = next;
                moved = true;
            }
        }
    }
    if (moved || submit) s.autoPicked = false;
    GameObject* now = all[size_t(at)].object;
    if (now != s.focused.get() && s.shown)
        if (auto* t = now->GetComponent<FocusTarget>(); t && t->onFocus) t->onFocus(now);
    s.focused = now->ref();
    s.lastCentre = all[size_t(at)].centre();
    s.hadFocus = true;
    s.pressedFrame = false;
    if (s.shown && wasShown && submit) {
        PressObject(all[size_t(at)].object, all[size_t(at)].centre());
        s.pressedFrame = true;
    }
    // The presses the ring acted on (or that only brought it back) act on
    // nothing else; a direction with nowhere to go is left to others.
    if (!s.shown) return;
    const bool onlyShown = !wasShown;
    if (onlyShown || s.pressedFrame)
        for (KeyCode k : {KeyCode::Return, KeyCode::Space}) Input::UseKeyDown(k);
    if (onlyShown || s.pressedFrame) Input::UsePadButtonDown(PadButton::A);
    if (onlyShown || moved) {
        for (KeyCode k : {KeyCode::Tab, KeyCode::Left, KeyCode::Right, KeyCode::Up, KeyCode::Down}) Input::UseKeyDown(k);
        for (PadButton b : {PadButton::DpadLeft, PadButton::DpadRight, PadButton::DpadUp, PadButton::DpadDown})
            Input::UsePadButtonDown(b);
    }
}

bool UIFocus::pressedThisFrame(const Scene& scene) { return S(scene).pressedFrame; }

GameObject* UIFocus::focused(const Scene& scene) { return S(scene).focused.get(); }
bool UIFocus::shown(const Scene& scene) { return S(scene).shown && S(scene).focused; }

bool UIFocus::RingBox(const Scene& scene, Vector2 screen, Rect& box) {
    GameObject* o = focused(scene);
    if (!shown(scene) || !o || !o->activeInHierarchy() || Suspended(scene)) return false;
    if (auto* target = o->GetComponent<FocusTarget>(); target && !o->GetComponent<UIRect>()) {
        const Camera* camera = Camera::MainOf(&scene);
        if (!camera) return false;
        box = WorldBox(*camera, *target, screen);
        return true;
    }
    auto* rect = o->GetComponent<UIRect>();
    Canvas* canvas = nullptr;
    for (GameObject* p = o; p && !canvas; p = p->parent()) canvas = p->GetComponent<Canvas>();
    if (!rect || !canvas) return false;
    bool found = false;
    UILayout::Walk(*canvas, [&](GameObject* g, const UIPlacement& at) {
        if (g != o) return;
        const bool whole = canvas->wholeScreen;
        box = BoxOf(Canvas::ReferenceToScreen(UILayout::BoxPoint(at, rect->size, rect->pivot, {0, 0}), screen, whole),
                    Canvas::ReferenceToScreen(UILayout::BoxPoint(at, rect->size, rect->pivot, {1, 1}), screen, whole));
        found = true;
    });
    return found;
}

void UIFocus::Focus(GameObject* object) {
    if (!object) return;
    State& s = S(*object->scene());
    s.focused = object->ref();
    s.hadFocus = true;
    s.autoPicked = false;
}

bool UIFocus::PressFocused(const Scene& scene) {
    GameObject* o = focused(scene);
    if (!o) return false;
    PressObject(o, S(scene).lastCentre);
    return true;
}

void UIFocus::Reset(const Scene& scene) { S(scene) = State{}; }

}  // namespace gp
