/*
 * Passes reads and changes of the game state to the one attached holder, which owns the value.
 */
#include "core/GameStateStore.h"

#include <string>

#include "platform/Log.h"

namespace gp {

namespace {
// Returns the pointer by reference so that Attach and Detach can assign it.
GameStateHolder*& Holder() {
    static GameStateHolder* holder = nullptr;
    return holder;
}
}  // namespace

Event<GameState> GameStateStore::OnStatus;

void GameStateStore::Attach(GameStateHolder* holder) { Holder() = holder; }

void GameStateStore::Detach(GameStateHolder* holder) {
    if (Holder() == holder) Holder() = nullptr;
}

GameState GameStateStore::Get() { return Holder() ? Holder()->heldState() : GameState::Loading; }

void GameStateStore::Set(GameState v) {
    GameStateHolder* holder = Holder();
    if (!holder) {
        Log::Error(std::string("game state ") + ToString(v) + " requested with no game state holder");
        return;
    }
    if (v != holder->heldState()) {
        // EnterState takes v by reference, so the log, the listeners and the store below see the
        // state it settled on.
        holder->EnterState(v);
        Log::Message(ToString(v));
        OnStatus.Invoke(v);
    }
    // Also runs when the same state is requested again.
    holder->StoredState(v);
    holder->heldState() = v;
}

}  // namespace gp
