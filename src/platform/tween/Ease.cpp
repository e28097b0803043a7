#include "platform/tween/Ease.h"

#include <cmath>

namespace Platform {

float detail::OutBounce(float t) {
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

float detail::InOutPower(float t, float power) {
    if (t < 0.5f) return std::pow(2.0f * t, power) / 2.0f;
    return 1.0f - std::pow(-2.0f * t + 2.0f, power) / 2.0f;
}

bool IsKnownEase(int number) { return (number >= 1 && number <= 22) || (number >= 29 && number <= 31); }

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
