#pragma once
// What the board asks of the game played on it. The board is the grid of
// cells, its builder, its scrolling and the wheel of a round level; what a
// bubble is and does, and the play around the bubbles, lie above it. So
// the board reaches them only through this: the bubbles' side of the play
// controller (bubbles/FieldHost.h) answers for the bubbles, the controller
// itself (play/mainscript.h) for the play, and it registers itself as the
// host when it wakes. With no controller in the scene the board builds
// cells and makes no bubbles.
#include <map>

#include "core/ItemEnums.h"

namespace gp {

class Ball;
class GameObject;
class Square;
struct ItemKind;

class BoardHost {
public:
    static BoardHost* Instance() { return host_; }

    // The colours now on the board, keyed 0, 1, ... in the order found:
    // a new launcher bubble takes one of them.
    static std::map<int, ItemColor> colorsDict;

    // --- the bubbles ---
    // `cell` takes `bubble`: the bubble learns its cell, its overlays their
    // order and its collider its resting shape (unless it keeps its order,
    // as a waiting launcher bubble does); a catapult taking a bubble makes
    // it the one to shoot.
    virtual void Bind(Square& cell, Ball& bubble) = 0;
    // `made` is fresh from the bubble template: its bubble takes `kind`
    // (and its power-up), its overlays and, set up as a launcher bubble
    // (`newball`) or one of `row` of the level, is returned. `levelKind` is
    // the kind the level asked for, whose tag the object takes; nameSuffix
    // tells the bubbles apart.
    virtual Ball* MakeBubble(GameObject& made, const ItemKind& kind, const ItemKind* levelKind, bool newball, int row,
                             int nameSuffix) = 0;
    // `cell` keeps `bubble` as its own without binding it.
    virtual void Hold(Square& cell, Ball& bubble) = 0;
    // The bubble on `object`, if it is one.
    virtual Ball* BubbleOn(const GameObject& object) const = 0;
    // The bubble has popped or fallen: it is going.
    virtual bool Gone(const Ball& bubble) const = 0;

    // --- the play ---
    // Every bubble in the field links to its neighbours (after the build).
    virtual void connectNearBallsGlobal() = 0;
    // Holds play while the field moves or bubbles go.
    virtual void BlockGame(ItemColor col) = 0;
    // A launcher slot's frame: the catapult, the second slot and the
    // booster's first slot take, make and give up bubbles.
    virtual void StepSlot(Square& slot) = 0;

protected:
    BoardHost() = default;
    BoardHost(const BoardHost&) = delete;
    BoardHost& operator=(const BoardHost&) = delete;
    ~BoardHost() = default;
    static void Register(BoardHost* host) { host_ = host; }

private:
    static BoardHost* host_;
};

}  // namespace gp
