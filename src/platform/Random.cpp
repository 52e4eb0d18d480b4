/*
 * Expands one seed into four words of state and steps them into 64-bit draws, which the other
 * methods narrow to whole or real numbers.
 */
#include "platform/Random.h"

namespace gp {
namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

// Each SplitMix call advances the seed, so the four words differ and cannot all be zero, a state
// xoshiro would never leave.
void Random::Seed(uint64_t seed) {
    for (auto& s : s_) s = SplitMix(seed);
}

uint64_t Random::Mix(uint64_t x) { return SplitMix(x); }

// xoshiro256**
uint64_t Random::NextU64() {
    uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Widened before subtracting, because b - a can overflow int.
    uint64_t span = uint64_t(int64_t(b) - int64_t(a));
    // Rejection keeps the draw exactly uniform.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do r = NextU64();
    while (r >= limit);
    return int(int64_t(a) + int64_t(r % span));
}

float Random::Value() { return float(NextU64() >> 40) / float(1ull << 24); }

float Random::Range(float a, float b) {
    // Dividing by 2^24 - 1 lets t reach 1, so b itself can be drawn.
    float t = float(NextU64() >> 40) / float((1ull << 24) - 1);
    return a + (b - a) * t;
}

}  // namespace gp
