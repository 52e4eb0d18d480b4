#pragma once
// What the level model tells its views: one event for each thing that
// happened, in the order it happened. A view plays them (a flight, a pop, a
// fall into the pots, a blast) and keeps nothing of the rules.
#include <cstdint>
#include <string>

#include "core/ItemEnums.h"
#include "model/Board.h"
#include "platform/Vec.h"

namespace gp {

// Where a level stands, as the model decides it.
enum class PlayState : uint8_t {
    Aiming,      // a bubble lies in the catapult: it may be shot
    Reloading,   // the next bubble is on its way to the catapult, or a swap is under way
    Flying,      // a shot is in the air
    Won,         // the goal is reached with a star: the level is won
    OutOfShots,  // no shot left and the goal not reached
};

const char* ToString(PlayState s);

// Why a bubble popped.
enum class PopCause : uint8_t { Match, Fire, Triple, Grow, Water, Light, Spent, Wheel };

const char* ToString(PopCause c);

struct ModelEvent final {
    enum class Kind : uint8_t {
        ShotFired,       // kind: the shot's kind; flag: it is the colour bubble
        ShotLanded,      // cell: where it rests; kind; point: where it touched
        ShotSwallowed,   // cell: the black hole; point: where the shot went in
        ShotMissed,      // point: where the shot burst (no cell to land in)
        Popped,          // cell, kind, points, cause; value: the order within its group
        Opened,          // cell: a shell lost a layer; kind: the old kind, other: the new
        Recoloured,      // cell: a bubble took another colour; kind old, other new
        Fell,            // cell, kind, points: cut off, it falls into the pots
        GoalCounted,     // value: the goal's count now; cell: the bubble that counted
        PowerUp,         // cell, power-up: an effect goes off there
        RowBlast,        // cell: a light bubble blasts its row
        Combo,           // value: the combo count now (0: the chain broke)
        Scrolled,        // amount: the grid root's height now
        WheelTurned,     // amount: the wheel's goal angle now (degrees)
        Launcher,        // the launcher's bubbles changed (read them from the model)
        Swapped,         // the catapult and the next bubble changed places
        LampUsed,        // lamp: its colour; flag: a stock was spent
        BoosterUsed,     // value: the BoostType
        Refused,         // text: why an input did nothing
        StateChanged,    // state: the new play state
        WinBonus,        // cell (a bubble left on the field) or none (a shot left), points
        ShotsAdded,      // value: shots given
    };
    Kind kind = Kind::Launcher;
    CellRef cell;
    int16_t itemKind = 0;
    int16_t other = 0;
    int32_t points = 0;
    int32_t value = 0;
    float amount = 0;
    Vector2 point;
    PopCause cause = PopCause::Match;
    Powerups powerUp = Powerups::NONE;
    ItemColor lamp{};
    PlayState state = PlayState::Aiming;
    bool flag = false;
    const char* text = "";

    std::string ToJson() const;
};

const char* ToString(ModelEvent::Kind k);

}  // namespace gp
