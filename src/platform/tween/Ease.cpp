/*
 * Computes the shaping curves behind tween easing and turns stored numbers into the curve and loop
 * enumerations. Evaluate, inline in the header, answers the end points, Linear and OutQuad itself
 * and sends the rest to Curve, which builds the in-out powers and the bounces from two shared
 * helpers. Nothing here keeps state.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace Platform {

float detail::OutBounce(float t) {
    // Since n equals d squared, each arc meets the next at exactly 1: at t = 1/d the first gives
    // n/d² = 1, and the second, half a unit of 1/d from its centre, gives 0.25 + 0.75 = 1.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// With power 2, t = 0.25 gives 0.5²/2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
float detail::InOutPower(float t, float power) {
    if (t < 0.5f) return std::pow(2.0f * t, power) / 2.0f;
    return 1.0f - std::pow(-2.0f * t + 2.0f, power) / 2.0f;
}

float detail::Curve(Ease ease, float t) {
    constexpr float Pi = 3.14159265358979323846f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * Pi / 2.0f);
        case Ease::OutSine: return std::sin(t * Pi / 2.0f);
        case Ease::InOutSine: return -(std::cos(Pi * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad: return InOutPower(t, 2);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic: return InOutPower(t, 3);
        case Ease::InQuart: return std::pow(t, 4.0f);
        case Ease::OutQuart: return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart: return InOutPower(t, 4);
        case Ease::InQuint: return std::pow(t, 5.0f);
        case Ease::OutQuint: return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::InOutQuint: return InOutPower(t, 5);
        // At t = 0 this would give 2^-10, about 0.001, so the exact ends rest on Evaluate's own
        // checks.
        case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        // A t above 1 would make the root's argument negative and the result NaN.
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    return t;
}

// The gap from 23 to 28 has no enumerators; a new curve needs its number admitted here and a case
// in Curve.
bool IsKnownEase(int number) { return (number >= 1 && number <= 22) || (number >= 29 && number <= 31); }

// The range check comes before the cast, so 25 gives nullopt, not an Ease without a name.
std::optional<Ease> EaseFromNumber(int number) {
    if (!IsKnownEase(number)) return std::nullopt;
    return static_cast<Ease>(number);
}

bool IsKnownLoopType(int number) { return number >= 0 && number <= 2; }

std::optional<LoopType> LoopTypeFromNumber(int number) {
    if (!IsKnownLoopType(number)) return std::nullopt;
    return static_cast<LoopType>(number);
}

}  // namespace Platform
