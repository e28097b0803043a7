/*
 * Advances one 64-bit state and turns each mixed draw into an integer or a float, so the same seed
 * and the same order of calls repeat the same results.
 */
#include "platform/engine/Random.h"

namespace Platform {

void Random::Seed(std::uint64_t seed) {
    seed_ = seed;
    state_ = seed;
}

// splitmix64: small, fast, and the same sequence on every platform and standard library.
std::uint64_t Random::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened before subtracting, as the difference can overflow int: -2000000000 to 2000000000
    // spans 4000000000.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

float Random::Value() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }

float Random::Range(float min, float max) {
    // Dividing by 2^24 - 1 lets t reach 1, so max itself can come out.
    const float t = static_cast<float>(Next() >> 40) / static_cast<float>((1ull << 24) - 1);
    return min + (max - min) * t;
}

}  // namespace Platform
