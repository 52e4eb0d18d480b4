/*
 * Turns keys and the pad into an aim angle and plays it to the game as an injected pointer press,
 * so aiming and shooting take the same way as a finger's. Update handles pausing first, then gives
 * up the press if play stops or a screen covers the field, then serves the button mode, the swap
 * and the lamps, and last shoots or turns. HoldAim begins or moves the press, Shoot ends it and
 * LetGo cancels it; `sent_` holds its last screen point for all three.
 */
#include "play/KeyAim.h"

#include <algorithm>
#include <cmath>

#include "platform/Context.h"
#include "platform/Camera.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/UIButton.h"
#include "platform/UIFocus.h"
#include "play/ButtonMy.h"
#include "play/LevelSession.h"
#include "model/Geometry.h"
#include "core/GameStateStore.h"

namespace gp {

namespace {
bool AnyDown(std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys)
        if (Input::GetKeyDown(k)) return true;
    return false;
}
bool AnyHeld(std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys)
        if (Input::GetKey(k)) return true;
    return false;
}
}  // namespace

void KeyAim::OnEnable() { scene()->TakeSole(this); }
void KeyAim::OnDisable() { scene()->ReleaseSole(this); }

// The answer for code outside: the sole KeyAim registered by OnEnable steers unless it has handed
// the keys to the buttons, play has stopped or the field is covered.
bool KeyAim::SteersNow(const Scene& scene) {
    const KeyAim* steering = scene.Sole<KeyAim>();
    return steering && steering->isActiveAndEnabled() && !steering->onButtons_ && steering->PlayGoesOn() &&
           !steering->FieldCovered();
}

bool KeyAim::PlayGoesOn() const {
    if (!LevelSession::In(*scene()) || scene()->activeSceneName() != "game") return false;
    const GameState s = GameStateStore::Of(context()).Get();
    return s == GameState::Playing || s == GameState::BlockedGame || s == GameState::WaitForTarget2 ||
           s == GameState::WaitAfterClose;
}

// A screen over the field (a tutorial, an error, a shop page) takes the
// keys: what it covers cannot be aimed at.
bool KeyAim::FieldCovered() const {
    // Without a camera nothing can be aimed, so the field counts as covered. Two points are
    // probed, one straight above the launcher and the current aim point; a hit on either is
    // enough.
    const Camera* camera = Camera::MainOf(scene());
    if (!camera) return true;
    const Vector2 screen = Input::screenSize();
    const Vector2 w0 = Launcher();
    for (Vector2 world : {Vector2{w0.x, 1.5f}, AimPoint(angle)})
        if (EventSystem::RaycastTop(*scene(), camera->WorldToScreenPoint({world.x, world.y, 0}, screen), screen))
            return true;
    return false;
}

Vector2 KeyAim::Launcher() const { return geometry::kCatapult; }

// The widest angle whose AimPoint stays inside the view: the nearer side edge, less a 0.05 margin,
// seen from the launcher at the aim's height. With 3 units of room and a rise of 3 it is 45
// degrees; 60 stands in when there is no camera or no usable room.
float KeyAim::MaxAngle() const {
    const Camera* camera = Camera::MainOf(scene());
    if (!camera) return 60;
    const Vector2 w0 = Launcher();
    const float rise = geometry::kLowestAim + kAboveLowest - w0.y;
    const Vector2 screen = Input::screenSize();
    const float aspect = camera->aspect > 0 ? camera->aspect : (screen.y > 0 ? screen.x / screen.y : 0.5625f);
    const float half = camera->orthographicSize * aspect - 0.05f;
    const float centre = camera->gameObject()->position().x;
    const float room = std::min(centre + half - w0.x, w0.x - (centre - half));
    if (rise <= 0.1f || room <= 0) return 60;
    return std::atan2(room, rise) * kRad2Deg;
}

// Dividing by d.y keeps the aim at one height whatever the angle, so it slides along a level line
// above kLowestAim. At 45 degrees and a rise of 3 the point lies 3 right and 3 up. The lower
// bounds keep the division away from zero.
Vector2 KeyAim::AimPoint(float degrees) const {
    const Vector2 w0 = Launcher();
    const float rise = geometry::kLowestAim + kAboveLowest - w0.y;
    const float a = degrees * kDeg2Rad;
    const Vector2 d{std::sin(a), std::cos(a)};
    return w0 + d * (std::max(0.1f, rise) / std::max(0.05f, d.y));
}

bool KeyAim::OwnsPointer() const {
    const Pointer& p = Input::pointer();
    return p.source == PointerSource::Aim && p.held;
}

void KeyAim::Update() {
    if (scene()->activeSceneName() != "game") return;
    // Leaving the game (another window, an unplugged pad) is a pause, as a
    // phone's incoming call would be.
    if (Input::windowFocusLost() || Input::padRemoved()) PauseLevel(true);
    if (Input::GetPadButtonDown(PadButton::Start)) PauseLevel(false);
    // Nothing to do for a player on the mouse or a finger.
    if (Input::lastDevice() != InputDevice::Keys && !OwnsPointer()) {
        keyMode_ = false;
        return;
    }
    if (!PlayGoesOn() || FieldCovered()) {
        LetGo();
        onButtons_ = false;
        return;
    }
    // Returning here in either case keeps a Return or Space that pressed a button from also
    // reaching Shoot in the same frame.
    if (onButtons_) {
        // Back to aiming once the ring pressed a button, or Up found none above.
        const bool up = Input::GetKeyDown(KeyCode::Up) || Input::GetPadButtonDown(PadButton::DpadUp);
        if (UIFocus::pressedThisFrame(*scene()) || up) {
            onButtons_ = false;
            Input::UseKeyDown(KeyCode::Up);  // it was not a shot
        }
        return;
    }
    // Down hands the keys to the buttons: the press is cancelled, so no shot goes, and
    // `onButtons_` makes SteersNow false.
    if (Input::GetKeyDown(KeyCode::Down) || Input::GetPadButtonDown(PadButton::DpadDown)) {
        LetGo();
        onButtons_ = true;
        return;
    }
    beganSent_ = false;
    const Pointer& p = Input::pointer();
    if (p.held && p.source != PointerSource::Aim) keyMode_ = false;  // a mouse or a finger aims now

    if (AnyDown({KeyCode::Tab, KeyCode::S}) || Input::GetPadButtonDown(PadButton::X)) {
        if (GameObject* change = scene()->Find("Change"))
            if (auto* button = change->GetComponent<ButtonMy>()) button->Press();
    }
    // Counts up from Digit1, so the digit key codes must follow one another in the order of
    // kLamps. `lamp_` moves only when the button exists.
    for (size_t i = 0; i < kLamps.size(); ++i)
        if (Input::GetKeyDown(KeyCode(int(KeyCode::Digit1) + int(i))) && PressNamed(kLamps[i])) lamp_ = int(i);
    if (Input::GetPadButtonDown(PadButton::RightShoulder)) StepLamp(+1);
    if (Input::GetPadButtonDown(PadButton::LeftShoulder)) StepLamp(-1);

    if (AnyDown({KeyCode::Up, KeyCode::Space, KeyCode::Return}) || Input::GetPadButtonDown(PadButton::A)) {
        Shoot();
        return;
    }
    Turn();
    if (keyMode_) HoldAim();
}

void KeyAim::Turn() {
    const bool left = AnyHeld({KeyCode::Left, KeyCode::A}) || Input::GetPadButton(PadButton::DpadLeft);
    const bool right = AnyHeld({KeyCode::Right, KeyCode::D}) || Input::GetPadButton(PadButton::DpadRight);
    const bool tapped = AnyDown({KeyCode::Left, KeyCode::A, KeyCode::Right, KeyCode::D}) ||
                        Input::GetPadButtonDown(PadButton::DpadLeft) || Input::GetPadButtonDown(PadButton::DpadRight);
    const int dir = (right ? 1 : 0) - (left ? 1 : 0);
    if (dir == 0) {
        heldDir_ = 0;
        heldFor_ = 0;
    } else if (dir != heldDir_ || tapped) {
        heldDir_ = dir;
        heldFor_ = 0;
        angle += float(dir) * kTapDegrees;
        keyMode_ = true;
    } else {
        heldFor_ += Time::deltaTime;
        if (heldFor_ > kHoldDelay) {
            const float ramp = std::clamp((heldFor_ - kHoldDelay) / kRampSeconds, 0.f, 1.f);
            angle += float(dir) * (kSlowSpeed + (kFastSpeed - kSlowSpeed) * ramp) * Time::deltaTime;
        }
        keyMode_ = true;
    }
    // The stick turns faster the further it leans, gently near the middle.
    if (float x = Input::GetPadAxis(PadAxis::LeftX); x != 0) {
        // x times its size keeps the sign: half a lean gives a quarter of kStickSpeed, to either
        // side.
        angle += x * std::fabs(x) * kStickSpeed * Time::deltaTime;
        keyMode_ = true;
    }
    // Clamped even when nothing was turned, as the limit follows the view's width and may have
    // shrunk.
    const float most = MaxAngle();
    angle = std::clamp(angle, -most, most);
}

void KeyAim::HoldAim() {
    const Pointer& p = Input::pointer();
    if (p.held && p.source != PointerSource::Aim) return;
    const Camera* camera = Camera::MainOf(scene());
    if (!camera) return;
    const Vector2 at = AimPoint(angle);
    const Vector2 screen = camera->WorldToScreenPoint({at.x, at.y, 0}, Input::screenSize());
    // One press is begun once and then only moved, and only when its screen point changed.
    if (OwnsPointer()) {
        if (screen != sent_) Input::InjectAim(TouchPhase::Moved, screen);
    } else {
        Input::InjectAim(TouchPhase::Began, screen);
        beganSent_ = true;
    }
    sent_ = screen;
}

// Canceled rather than Ended, which is what Shoot sends to fire.
void KeyAim::LetGo() {
    if (OwnsPointer()) Input::InjectAim(TouchPhase::Canceled, sent_);
}

void KeyAim::Shoot() {
    // Set before the early returns, so that Update goes on holding the line in the frames after,
    // even if no shot went.
    keyMode_ = true;
    const Pointer& p = Input::pointer();
    if (p.held && p.source != PointerSource::Aim) return;
    LevelSession* session = LevelSession::In(*scene());
    const Vector2 at = AimPoint(angle);
    // A press while no shot can go (the last one still flying, the next
    // bubble on its way) only shows the line: a release now would be lost.
    if (!session || !session->ReleaseWouldShoot(at)) {
        HoldAim();
        return;
    }
    if (!OwnsPointer()) HoldAim();  // pressed now, released in the frame after: the line predicts the shot first
    Input::InjectAim(TouchPhase::Ended, sent_);
}

bool KeyAim::PressNamed(const std::string& name) {
    GameObject* o = scene()->Find(name);
    auto* button = o ? o->GetComponent<UIButton>() : nullptr;
    if (!button) return false;  // a level without that lamp
    button->Press();
    return true;
}

void KeyAim::StepLamp(int step) {
    const int n = int(kLamps.size());
    // With no lamp chosen yet, stepping forward starts at the first and stepping back at the last.
    int i = lamp_ < 0 ? (step > 0 ? -1 : 0) : lamp_;
    for (int tried = 0; tried < n; ++tried) {
        // Adding n again wraps a negative remainder: with n = 4, stepping back from 0 gives 3. The
        // n tries end on the starting lamp, so it is pressed again if no other can be.
        i = ((i + step) % n + n) % n;
        GameObject* o = scene()->Find(kLamps[size_t(i)]);
        auto* button = o ? o->GetComponent<UIButton>() : nullptr;
        if (!button || !button->interactable || !button->isActiveAndEnabled()) continue;
        lamp_ = i;
        button->Press();
        return;
    }
}

// With `whilePlayingOnly` a lost window or pad leaves banners and other stopped states alone; the
// Start button asks for the pause in any state that has a session.
void KeyAim::PauseLevel(bool whilePlayingOnly) {
    LevelSession* session = LevelSession::In(*scene());
    if (!session || (whilePlayingOnly && !PlayGoesOn())) return;
    session->Pause();
}

}  // namespace gp
