#pragma once
// One of the four power-up lamps beside the launcher, as the level's model
// has it. Clicked when full, a lamp turns the bubble waiting in the
// catapult into its power-up bubble.
// The red lamp (fire) fills with every bubble popped during play and empties
// on use; the blue (water), green (grow) and yellow (triple) lamps mirror
// the player's stocks of those bubbles and spend one per use. On its
// tutorial level a lamp is always full; on its free level using it costs
// nothing. A lamp the level does not offer hides itself; clicking one that
// cannot be used opens the shop instead.
#include <string>

#include "core/ItemEnums.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace gp {

class Animator;
class LevelSession;
class GameObject;
class UIImage;
class UIText;

class Lamp final : public Component {
public:
    // A pop charges the red lamp by this much (single precision): the 76th
    // pop from empty fills it.
    static constexpr float kChargePerPop = 0.013333334f;
    // The red lamp's container glows from this charge on.
    static constexpr float kGlowFrom = 0.6f;

    Ref<UIImage> fillRect;             // the charge, 0..1 as the fill amount; usable at exactly 1
    ItemColor colorLamp{};             // RED, BLUE, GREEN or YELLOW; none is a set-up error
    Ref<GameObject> light;             // glow when the lamp fills by charging
    Powerups powerup = Powerups::NONE;  // what the lamp grants
    Ref<Animator> anim;                // "Play" when the lamp fills by charging
    Ref<GameObject> lightningEffect;   // lightning from the lamp to the launcher, on use
    Ref<GameObject> store;             // the shop page, opened when the lamp cannot be used
    Ref<UIText> quantity;              // the stock shown on the lamp
    Ref<GameObject> lampBg, lampBgIdle;  // the red lamp's two backgrounds (from level 20, before it)
    Ref<GameObject> containerGlowAnim;   // the red lamp's glow from 60 % charge
    Ref<GameObject> redLampBorder;       // the red lamp's border, pulsing all the time
    Ref<UIImage> fullGlow;               // the flash on use
    ItemColor clickedLampColor{};        // the lamp's colour at the last click

    // Reads the lamp's stock again (also called by the shop after a purchase).
    void refillBlue();
    void OnClick();
    void ApplyPower();
    void openStore();

    // Levels on which a lamp of this colour is always full, and on which
    // using it costs nothing (0: none).
    static int TutorialLevel(ItemColor color);
    static int FreeLevel(ItemColor color);

    float fill() const;
    bool CanBeUsed() const;  // full, play on, and the catapult bubble takes a power-up

    void Start() override;
    void Update() override;

private:
    void SetFill(float f);
    void ElixirBurst();
    void UpdateContainerGlow();
    Routine ElixirBurstCor();
    Routine ReturnFill();
    int CurrentLevel() const;
    LevelSession* Session() const;
    bool setUp_ = false;
    float fill_ = 0;  // the charge when there is no fill picture
    bool seen_ = false;  // the lamp has shown the level's charge once
};

}  // namespace gp
