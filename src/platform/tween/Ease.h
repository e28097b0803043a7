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

namespace detail {
// Every curve, for a t strictly inside (0, 1).
float Curve(Ease ease, float t);
}  // namespace detail

// The eased progress for a linear progress t; t is clamped to [0, 1], and 0 and 1 map exactly to
// 0 and 1. A value outside the enumeration is treated as Linear. Small and inline: it runs at every
// write, and most tweens take the default or a linear ease.
inline float Evaluate(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // also NaN
    if (t >= 1.0f) return 1.0f;
    if (ease == Ease::OutQuad) return 1.0f - (1.0f - t) * (1.0f - t);
    if (ease == Ease::Linear) return t;
    return detail::Curve(ease, t);
}

// Evaluate for a t known to lie in [0, 1), as a forward tween's is before its end: the two usual
// curves need no checks, and both give exactly 0 at 0, as Evaluate does.
inline float EvaluateBeforeEnd(Ease ease, float t) {
    if (ease == Ease::OutQuad) return 1.0f - (1.0f - t) * (1.0f - t);
    if (ease == Ease::Linear) return t;
    return Evaluate(ease, t);
}

// Level data carries curves and loop types as numbers: these tell which numbers are known.
bool IsKnownEase(int number);
std::optional<Ease> EaseFromNumber(int number);
bool IsKnownLoopType(int number);
std::optional<LoopType> LoopTypeFromNumber(int number);

}  // namespace Platform
