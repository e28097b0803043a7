/*
 * Compares the easing functions with values worked out beforehand and pins down which numbers
 * stand for a curve or a loop type. One table, kCurves, feeds the formula check, the bit-for-bit
 * comparison of EvaluateBeforeEnd with Evaluate, and the number lookup, so a curve added there is
 * covered by all three. Separate tests look at the bounce's touchdown points and at progress
 * outside the range 0 to 1.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Platform::Ease;

struct Curve {
    Ease ease;
    float at[5];  // t = 0, 0.25, 0.5, 0.75, 1, worked out from each curve's formula
};

// As a worked row, InQuad at 0.25 is 0.25 * 0.25 = 0.0625, and OutQuad is its mirror, 1 - 0.75 *
// 0.75 = 0.4375. The exponential rows need care at the ends: 2^(10 * (t - 1)) gives about 0.001 at
// t = 0, yet the table demands 0.
const Curve kCurves[] = {
    {Ease::Linear, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
    {Ease::InSine, {0.0f, 0.07612047f, 0.2928932f, 0.6173166f, 1.0f}},
    {Ease::OutSine, {0.0f, 0.3826834f, 0.7071068f, 0.9238795f, 1.0f}},
    {Ease::InOutSine, {0.0f, 0.1464466f, 0.5f, 0.8535534f, 1.0f}},
    {Ease::InQuad, {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f}},
    {Ease::OutQuad, {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}},
    {Ease::InOutQuad, {0.0f, 0.125f, 0.5f, 0.875f, 1.0f}},
    {Ease::InCubic, {0.0f, 0.015625f, 0.125f, 0.421875f, 1.0f}},
    {Ease::OutCubic, {0.0f, 0.578125f, 0.875f, 0.984375f, 1.0f}},
    {Ease::InOutCubic, {0.0f, 0.0625f, 0.5f, 0.9375f, 1.0f}},
    {Ease::InQuart, {0.0f, 0.00390625f, 0.0625f, 0.3164062f, 1.0f}},
    {Ease::OutQuart, {0.0f, 0.6835938f, 0.9375f, 0.9960938f, 1.0f}},
    {Ease::InOutQuart, {0.0f, 0.03125f, 0.5f, 0.96875f, 1.0f}},
    {Ease::InQuint, {0.0f, 0.0009765625f, 0.03125f, 0.2373047f, 1.0f}},
    {Ease::OutQuint, {0.0f, 0.7626953f, 0.96875f, 0.9990234f, 1.0f}},
    {Ease::InOutQuint, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    {Ease::InExpo, {0.0f, 0.005524272f, 0.03125f, 0.1767767f, 1.0f}},
    {Ease::OutExpo, {0.0f, 0.8232233f, 0.96875f, 0.9944757f, 1.0f}},
    {Ease::InOutExpo, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    {Ease::InCirc, {0.0f, 0.03175416f, 0.1339746f, 0.3385622f, 1.0f}},
    {Ease::OutCirc, {0.0f, 0.6614378f, 0.8660254f, 0.9682458f, 1.0f}},
    {Ease::InOutCirc, {0.0f, 0.0669873f, 0.5f, 0.9330127f, 1.0f}},
    {Ease::InBounce, {0.0f, 0.02734375f, 0.234375f, 0.5273438f, 1.0f}},
    {Ease::OutBounce, {0.0f, 0.4726562f, 0.765625f, 0.9726562f, 1.0f}},
    {Ease::InOutBounce, {0.0f, 0.1171875f, 0.5f, 0.8828125f, 1.0f}},
};

TEST(Ease, EveryCurveMatchesItsFormulaAtFivePoints) {
    const float ts[5] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (const Curve& c : kCurves) {
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(Platform::Evaluate(c.ease, ts[i]), c.at[i], 2e-6f)
                << "curve " << static_cast<int>(c.ease) << " at t=" << ts[i];
        }
        // The ends are exact, so a finished tween lands exactly on its end value.
        EXPECT_EQ(Platform::Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(Platform::Evaluate(c.ease, 1.0f), 1.0f);
    }
}

// The short way a forward tween takes before its end must give Evaluate's very bits.
TEST(Ease, BeforeTheEndEveryCurveGivesEvaluatesBits) {
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // Walks from 0 towards 1 in about 77 steps. The extra nextafter shifts each step by one
        // float, and the comparison has no tolerance.
        for (float t = 0.0f; t < 1.0f; t = std::nextafter(t + 0.013f, 1.0f))
            ASSERT_EQ(Platform::EvaluateBeforeEnd(c.ease, t), Platform::Evaluate(c.ease, t)) << t;
        // The largest float below 1, the last progress a tween can have before its end and one the
        // steps above may jump over.
        const float last = std::nextafter(1.0f, 0.0f);
        EXPECT_EQ(Platform::EvaluateBeforeEnd(c.ease, last), Platform::Evaluate(c.ease, last));
        // Negative zero equals zero in a comparison, so the sign needs its own check.
        EXPECT_FALSE(std::signbit(Platform::EvaluateBeforeEnd(c.ease, 0.0f)));
    }
}

TEST(Ease, BounceTouchesDownAtItsKnownPoints) {
    // Out-bounce reaches 1 at the end of each of its first three arcs.
    for (float t : {1.0f / 2.75f, 2.0f / 2.75f, 2.5f / 2.75f}) {
        EXPECT_NEAR(Platform::Evaluate(Ease::OutBounce, t), 1.0f, 1e-6f) << t;
        // The in-bounce is the out-bounce turned round, 1 - OutBounce(1 - t), so where one reaches
        // 1 the other is at 0.
        EXPECT_NEAR(Platform::Evaluate(Ease::InBounce, 1.0f - t), 0.0f, 1e-6f) << t;
    }
    // Halfway between the touchdowns at 1 / 2.75 and 2 / 2.75, where the curve has fallen back
    // furthest, to 0.75.
    EXPECT_NEAR(Platform::Evaluate(Ease::OutBounce, 1.5f / 2.75f), 0.75f, 1e-6f);  // top of the second arc
}

TEST(Ease, ProgressOutsideZeroToOneIsClamped) {
    EXPECT_EQ(Platform::Evaluate(Ease::InQuad, -0.5f), 0.0f);
    EXPECT_EQ(Platform::Evaluate(Ease::OutExpo, 3.0f), 1.0f);
    // NaN fails every ordinary comparison, so a plain clamp could let it through; it has to count
    // as the start.
    EXPECT_EQ(Platform::Evaluate(Ease::InOutBounce, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_EQ(Platform::Evaluate(static_cast<Ease>(25), 0.25f), 0.25f);  // not a curve: linear
}

TEST(Ease, KnownNumbersAreExactlyTheListedCurvesAndLoopTypes) {
    for (const Curve& c : kCurves) {
        const int n = static_cast<int>(c.ease);
        EXPECT_TRUE(Platform::IsKnownEase(n)) << n;
        EXPECT_EQ(Platform::EaseFromNumber(n), c.ease);
    }
    // Zero is refused, so a number left at its default is not taken for Linear. Evaluate falls
    // back to linear for 25, but the lookup must still report it as unknown.
    for (int n : {0, -1, 23, 24, 25, 26, 27, 28, 32, 1000}) {
        EXPECT_FALSE(Platform::IsKnownEase(n)) << n;
        EXPECT_FALSE(Platform::EaseFromNumber(n).has_value()) << n;
    }
    EXPECT_EQ(Platform::LoopTypeFromNumber(0), Platform::LoopType::Restart);
    EXPECT_EQ(Platform::LoopTypeFromNumber(1), Platform::LoopType::Yoyo);
    EXPECT_EQ(Platform::LoopTypeFromNumber(2), Platform::LoopType::Incremental);
    // The numbers just outside the valid range of 0 to 2.
    EXPECT_FALSE(Platform::IsKnownLoopType(-1));
    EXPECT_FALSE(Platform::IsKnownLoopType(3));
}

}  // namespace
