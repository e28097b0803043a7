#pragma once
// Easing curves and loop types of tweens. The numbers are the ones stored level records carry,
// so they must never be renumbered.
#include <cmath>
#include <optional>

namespace Platform {

enum class Ease : int {
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
};

enum class LoopType : int {
    Restart = 0,      // each loop starts again from the start values
    Yoyo = 1,         // every other loop plays backwards
    Incremental = 2,  // each loop goes on from where the last ended, by the same change
};

// The ease of every tween that sets none.
inline constexpr Ease DefaultEase = Ease::OutQuad;

namespace detail {
// Four parabolic arcs, each bounce lower than the one before.
float OutBounce(float t);
// In-out of a power curve: the in-curve on the first half, mirrored on the second.
float InOutPower(float t, float power);
}  // namespace detail

// The eased progress for a linear progress t; t is clamped to [0, 1], and 0 and 1 map exactly to
// 0 and 1. A value outside the enumeration is treated as Linear. Inline: it runs at every write.
inline float Evaluate(Ease ease, float t) {
    using detail::InOutPower, detail::OutBounce;
    constexpr float Pi = 3.14159265358979323846f;
    if (!(t > 0.0f)) return 0.0f;  // also NaN
    if (t >= 1.0f) return 1.0f;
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
        case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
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

// Level data carries curves and loop types as numbers: these tell which numbers are known.
bool IsKnownEase(int number);
std::optional<Ease> EaseFromNumber(int number);
bool IsKnownLoopType(int number);
std::optional<LoopType> LoopTypeFromNumber(int number);

}  // namespace Platform
