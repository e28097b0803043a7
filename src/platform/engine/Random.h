#pragma once
// The one random source of the game, its shakes and its particles; seeded by --seed for
// repeatable runs.
#include <cstdint>

namespace Platform {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint64_t Seed() const { return seed_; }

    // An integer in [min, max); min when max <= min.
    int Range(int min, int max);
    // A float in [min, max].
    float Range(float min, float max);
    // A float in [0, 1).
    float Value();

private:
    std::uint64_t Next();
    std::uint64_t seed_ = 1;
    std::uint64_t state_ = 0;
};

}  // namespace Platform
