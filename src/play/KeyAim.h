#pragma once
// A level played from the keyboard or a gamepad. The keys steer the very
// aim the mouse gives: while keys aim, the game's pointer is held at a point
// along the chosen direction (Input::InjectAim), so the aiming line follows
// it and a shot is a release there, through the same gate as a mouse
// release. A mouse press or a finger takes the pointer back at any moment.
//
//   Left / Right, A / D, d-pad, left stick   turn the aim: finely on a tap,
//                                            faster the longer it is held
//   Up, Space, Return, pad A                 shoot
//   Tab, S, pad X                            swap in the next bubble
//   1 to 4, pad shoulders                    press a power-up lamp (the
//                                            shoulders step through them)
//   Down, pad d-pad down                     over to the level screen's
//                                            buttons (boosters, lamps, pause):
//                                            the focus ring walks them, and
//                                            pressing one, or Up with nothing
//                                            above, comes back to aiming
//   pad Start                                pause
//
// The level also pauses when the window loses the focus or a gamepad is
// unplugged while it is being played. While keys play the level the focus
// ring of the screens (UIFocus) stands aside; when a screen covers the
// field the keys are the screen's again.
//
// Angles are degrees from straight up, positive to the right.
#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/Vec.h"

namespace gp {

class KeyAim final : public Component {
public:
    static constexpr float kTapDegrees = 0.5f;     // one tap of a turn key
    static constexpr float kHoldDelay = 0.18f;     // seconds a key is held before it turns by itself
    static constexpr float kSlowSpeed = 30;        // degrees per second once it does
    static constexpr float kFastSpeed = 100;       // degrees per second after kRampSeconds more
    static constexpr float kRampSeconds = 0.8f;
    static constexpr float kStickSpeed = 110;      // degrees per second at full tilt
    static constexpr float kAboveLowest = 0.25f;   // world units above the lowest aim height the held point sits
    // The lamps in the order of the keys 1 to 4, by their buttons' names.
    static constexpr std::array<const char*, 4> kLamps{"Lamps/RED", "Lamps/BLUE", "Lamps/GREEN", "Lamps/YELLOW"};

    float angle = 0;  // the keys' aim

    // The keys play the level now (the screens' focus ring stands aside).
    static bool SteersNow(const Scene& scene);
    // The widest turn either way that still aims into the field from the
    // launcher (the mouse can aim no lower in view).
    float MaxAngle() const;
    // The point the held pointer sits at for an aim of `degrees`, in world units.
    Vector2 AimPoint(float degrees) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool PlayGoesOn() const;
    bool FieldCovered() const;
    bool OwnsPointer() const;
    void Turn();
    void HoldAim();
    void LetGo();
    void Shoot();
    bool PressNamed(const std::string& name);
    void StepLamp(int step);
    void PauseLevel(bool whilePlayingOnly);
    Vector2 Launcher() const;

    bool keyMode_ = false;    // the keys aim: the pointer is held for them while play goes on
    bool onButtons_ = false;  // the keys are on the level screen's buttons, with the focus ring
    bool beganSent_ = false;  // a press of the aim waits for the next frame
    Vector2 sent_;            // the screen point last sent
    float heldFor_ = 0;       // seconds the turn keys have been held
    int heldDir_ = 0;
    int lamp_ = -1;           // the lamp the shoulders pressed last
};

}  // namespace gp
