#pragma once
// A seeded random source. The same seed gives the same sequence on every
// machine: no standard-library distributions are used, because their
// results differ between library versions. A game's own streams (the
// game's and the effects') are in its Context.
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
    // One step of the generator that seeds the state: a well-spread
    // function of x (seeds of one sequence made from a counter).
    static uint64_t Mix(uint64_t x);

private:
    uint64_t s_[4] = {};
};

}  // namespace gp
