/*
 * Reads and writes the state through the attached holder; repeating the current state skips entry
 * action and listeners but still reaches StoredState.
 */
#include "core/GameStateStore.h"

#include <string>

#include "platform/Context.h"
#include "platform/Log.h"

namespace gp {

GameStateStore& GameStateStore::Of(Context& context) { return context.Get<GameStateStore>(); }

void GameStateStore::Attach(GameStateHolder* holder) { holder_ = holder; }

void GameStateStore::Detach(GameStateHolder* holder) {
    if (holder_ == holder) holder_ = nullptr;
}

GameState GameStateStore::Get() const { return holder_ ? holder_->heldState() : GameState::Loading; }

void GameStateStore::Set(GameState v) {
    GameStateHolder* holder = holder_;
    if (!holder) {
        Log::Error(std::string("game state ") + ToString(v) + " requested with no game state holder");
        return;
    }
    if (v != holder->heldState()) {
        // Takes v by reference: if the entry action changes it, the log, listeners and stored
        // state all get the changed value.
        holder->EnterState(v);
        Log::Message(ToString(v));
        OnStatus.Invoke(v);
    }
    holder->StoredState(v);
    holder->heldState() = v;
}

}  // namespace gp
