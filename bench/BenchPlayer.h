#pragma once
// The player the benchmarks of whole shots and sequences start from: a level
// opened headless from its text as level 1, with the game's random source
// seeded, waiting for its first shot.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Context.h"
#include "tools/ScriptedPlayer.h"

namespace gp::bench {

// Null, with the benchmark skipped on the reader's message, when the level
// does not open.
inline std::unique_ptr<ScriptedPlayer> OpenReady(benchmark::State& state, const std::string& level,
                                                 uint64_t seed = 3) {
    auto player = std::make_unique<ScriptedPlayer>();
    player->context().SeedRandom(seed);
    std::string error;
    if (!player->Open(1, level, error)) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    player->WaitReady();
    return player;
}

}  // namespace gp::bench
