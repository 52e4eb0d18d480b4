/*
 * Turns the model's events into text: the three ToString overloads give fixed names for enum
 * values, and ToJson builds one single-line JSON object from an event, using those names for its
 * kind, cause and state. Nothing here changes an event or keeps state.
 */
#include "model/ModelEvent.h"

#include <cstdio>

#include "platform/JsonText.h"

namespace gp {

const char* ToString(PlayState s) {
    switch (s) {
        case PlayState::Aiming: return "Aiming";
        case PlayState::Reloading: return "Reloading";
        case PlayState::Flying: return "Flying";
        case PlayState::Won: return "Won";
        case PlayState::OutOfShots: return "OutOfShots";
    }
    // Reached only by a value outside the enumerators; with no default case, a compiler can warn
    // when a new state has no name here.
    return "?";
}

const char* ToString(PopCause c) {
    switch (c) {
        case PopCause::Match: return "match";
        case PopCause::Fire: return "fire";
        case PopCause::Triple: return "triple";
        case PopCause::Grow: return "grow";
        case PopCause::Water: return "water";
        case PopCause::Light: return "light";
        case PopCause::Spent: return "spent";
        case PopCause::Wheel: return "wheel";
    }
    return "?";
}

const char* ToString(ModelEvent::Kind k) {
    using K = ModelEvent::Kind;
    switch (k) {
        case K::ShotFired: return "ShotFired";
        case K::ShotLanded: return "ShotLanded";
        case K::ShotSwallowed: return "ShotSwallowed";
        case K::ShotMissed: return "ShotMissed";
        case K::Popped: return "Popped";
        case K::Opened: return "Opened";
        case K::Recoloured: return "Recoloured";
        case K::Fell: return "Fell";
        case K::GoalCounted: return "GoalCounted";
        case K::PowerUp: return "PowerUp";
        case K::RowBlast: return "RowBlast";
        case K::Combo: return "Combo";
        case K::Scrolled: return "Scrolled";
        case K::WheelTurned: return "WheelTurned";
        case K::Launcher: return "Launcher";
        case K::Swapped: return "Swapped";
        case K::LampUsed: return "LampUsed";
        case K::BoosterUsed: return "BoosterUsed";
        case K::Refused: return "Refused";
        case K::StateChanged: return "StateChanged";
        case K::WinBonus: return "WinBonus";
        case K::ShotsAdded: return "ShotsAdded";
    }
    return "?";
}

// Fields at their empty value are left out, so a reader must take a missing key as zero or no
// cell. A third match in a row that joins four bubbles gives {"event": "Combo", "points": 4,
// "value": 3}.
std::string ModelEvent::ToJson() const {
    std::string s = "{\"event\": \"" + std::string(ToString(kind)) + "\"";
    if (cell.Valid()) s += ", \"row\": " + std::to_string(cell.row) + ", \"col\": " + std::to_string(cell.col);
    if (itemKind) s += ", \"kind\": " + std::to_string(itemKind);
    if (other) s += ", \"to\": " + std::to_string(other);
    if (points) s += ", \"points\": " + std::to_string(points);
    // Falls carry a cause too (CutOff passes Match), so it is written for pops alone, or a fall
    // would read as a match.
    if (kind == Kind::Popped) s += std::string(", \"cause\": \"") + ToString(cause) + "\"";
    if (kind == Kind::StateChanged) s += std::string(", \"state\": \"") + ToString(state) + "\"";
    // Written even at zero, unlike the numbers above: a Combo of 0 says that the chain broke.
    if (kind == Kind::Combo || kind == Kind::GoalCounted || kind == Kind::ShotsAdded || kind == Kind::BoosterUsed)
        s += ", \"value\": " + std::to_string(value);
    if (kind == Kind::Refused) s += ", \"why\": " + JsonString(text);
    s += "}";
    return s;
}

}  // namespace gp
