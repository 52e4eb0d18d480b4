#pragma once
// The boosters a player buys with gems before a level, on the map's
// pre-level screen: kept in the save store from the purchase (saved with
// its charge) until a level starts with them, across quits and kills of
// the game, and then taken out of the store as the level starts. A booster
// bought in a level goes to that level's model at once and is not kept here.
namespace gp {

class Context;
class Prefs;

// The order is the booster buttons' and the shop's tables'.
enum class BoostType { ExtraSwitchBallsBoost = 0, ColorBallBoost = 1, AimBoost = 2 };

const char* ToString(BoostType type);

// What a level starts with.
struct StartingBoosts {
    bool extraSlot = false;    // a third launcher slot
    bool colorBubble = false;  // the first bubble that reaches the catapult is the colour bubble
    bool aimBoost = false;     // longer aiming line, glow on the catapult
};

class BoostVariables final {
public:
    explicit BoostVariables(Context& context);
    // The game's boosters.
    static BoostVariables& Of(Context& context);

    // A booster bought before a level and not used yet.
    bool Has(BoostType type) const;
    // Stores it bought (or not); the caller saves with the charge.
    void Set(BoostType type, bool bought);
    bool AimBoost() const { return Has(BoostType::AimBoost); }
    bool ExtraSwitchBallsBoost() const { return Has(BoostType::ExtraSwitchBallsBoost); }
    bool ColorBallBoost() const { return Has(BoostType::ColorBallBoost); }
    StartingBoosts ForLevel() const;
    // Clears them all: a level has started with them.
    void ResetBoosts();

private:
    Prefs& prefs_;
};

}  // namespace gp
