/*
 * Compares the two degree folds with std::fmod and std::remainder over one large list of floats:
 * hand-picked edges, multiples of 180 with their neighbours, random bit patterns and random
 * angles. The seed is fixed, so a failure can be repeated.
 */
#include "platform/engine/Math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

// The fast folds must give the library's answers bit for bit (sign of zero and NaN included):
// recorded play depends on every angle.
TEST(Math, DegreeFoldsAreTheLibrarysToTheBit) {
    std::vector<float> values = {0.0f, -0.0f, 180.0f, -180.0f, 360.0f, -360.0f, 540.0f, -540.0f, 720.0f, -720.0f,
                                 359.99997f, -359.99997f, 179.99998f, 180.00002f, 1e-30f, -1e-45f, 1e11f, 123456.79f,
                                 1e12f, -3e20f, std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    for (int k = -2000; k <= 2000; ++k) {
        const float x = 180.0f * static_cast<float>(k);
        // Results jump or change sign around multiples of 180, so the nearest float on either side
        // is tested too.
        values.insert(values.end(), {x, std::nextafter(x, 1e30f), std::nextafter(x, -1e30f)});
    }
    std::mt19937 random(7);
    std::uniform_int_distribution<std::uint32_t> bits;
    // Random bits reach all magnitudes, along with infinities and NaNs.
    for (int i = 0; i < 200000; ++i) values.push_back(std::bit_cast<float>(bits(random)));
    std::uniform_real_distribution<float> angles(-5000.0f, 5000.0f);
    for (int i = 0; i < 200000; ++i) values.push_back(angles(random));
    const auto same = [](float a, float b) {
        // Any two NaNs match whatever their bits; otherwise 0.0 and -0.0 count as different.
        return (std::isnan(a) && std::isnan(b)) || std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    };
    int wrong = 0;
    for (const float x : values) {
        if (!same(Platform::FmodDegrees(x), std::fmod(x, 360.0f))) ADD_FAILURE() << "fmod " << x, ++wrong;
        if (!same(Platform::RemainderDegrees(x), std::remainder(x, 360.0f))) ADD_FAILURE() << "remainder " << x, ++wrong;
        // Ends the run after more than ten mismatches so a broken fold doesn't flood the output.
        if (wrong > 10) break;
    }
}

}  // namespace
