#pragma once
// The game state store: the single current state of the whole game, which
// every part of the game reads and the play and its rules change. There is
// one per game, in its context (two games in one process have two). The
// state is held by its holder, the rules' GameEvent, which attaches itself
// here and runs the entry action of each new state; this is how the board,
// the bubbles and the controller change the state without seeing the
// rules that react to it.
//
// Writing a state runs the holder's entry action (which may turn the
// request into another state), tells the listeners (who still read the old
// state) and then stores it; a change requested by a listener completes
// first. Without a holder a request is a programming error: it is logged
// and changes nothing, and the state reads as Loading.
#include "core/GameState.h"
#include "platform/Event.h"

namespace gp {

class Context;

class GameStateHolder {
public:
    virtual GameState& heldState() = 0;
    // The entry action of state `v`, before the listeners hear of it.
    virtual void EnterState(GameState& v) = 0;
    // After every request, with the state it stored.
    virtual void StoredState(GameState v) = 0;

protected:
    ~GameStateHolder() = default;
};

class GameStateStore final {
public:
    // The game's store.
    static GameStateStore& Of(Context& context);

    GameState Get() const;
    void Set(GameState v);
    // Every accepted change, with the new state.
    Event<GameState> OnStatus;

    // The holder attaches itself while it lives; detaching another holder
    // than the one attached changes nothing.
    void Attach(GameStateHolder* holder);
    void Detach(GameStateHolder* holder);

private:
    GameStateHolder* holder_ = nullptr;
};

}  // namespace gp
