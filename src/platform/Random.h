#pragma once
// The seeded random source of the game. The same seed gives the same
// sequence on every machine: no standard-library distributions are used,
// because their results differ between library versions.
#include <cstdint>

namespace gp {

class Random final {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t NextU64();
    // Uniform whole number with a <= value < b; a when b <= a.
    int Range(int a, int b);
    // Uniform real number with a <= value <= b.
    float Range(float a, float b);
    // Uniform in [0, 1).
    float Value();
    // The four words of its state: equal states draw equal sequences.
    const uint64_t* State() const { return s_; }

    // The game's shared source, reseeded by --seed and by tests.
    static Random& Game();
    // The source of what only looks (a falling bubble's kick, a banner's
    // chance, where a freed pet lands): reseeded apart from the game's
    // whenever the game's is, and never drawn on by the rules, so that no
    // effect can change how a level plays.
    static Random& Effects();
    // Seeds for the sources of effects (particles), which never draw from
    // the game's sequence: a sequence of their own that starts over
    // whenever the game's source is seeded, so a replayed run replays its
    // effects too, and with them how long effect objects live.
    static uint64_t NextEffectSeed();

private:
    uint64_t s_[4] = {};
};

}  // namespace gp
