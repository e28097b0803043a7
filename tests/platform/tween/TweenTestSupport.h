/*
 * Gives the tween tests plain values to animate through getters and setters, a way to step the
 * manager by whole frames, and readable vectors and colours in failed checks.
 */
#pragma once
// Small holders that stand in for engine objects in tween tests.
#include <ostream>

#include "platform/engine/Math.h"
#include "platform/tween/Tweens.h"

namespace Platform {
// GoogleTest finds PrintTo by argument-dependent lookup, so it must live in the type's own
// namespace.
inline void PrintTo(Vec3 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(Color c, std::ostream* os) { *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")"; }
}  // namespace Platform

namespace TweenTest {

struct Value {
    float v = 0;
    // The lambdas hold this, so the holder must outlive its tweens and stay in place.
    auto Get() { return [this] { return v; }; }
    auto Set() { return [this](float x) { v = x; }; }
};

// Reads back in [0, 360) like the engine's transforms.
struct Angle {
    float degrees = 0;
    int writes = 0;
    auto Get() { return [this] { return degrees; }; }
    auto Set() {
        return [this](float d) {
            degrees = Platform::NormalizeDegrees(d);
            ++writes;
        };
    }
};

struct Position {
    Platform::Vec3 p;
    auto Get() { return [this] { return p; }; }
    auto Set() { return [this](Platform::Vec3 x) { p = x; }; }
};

inline void Frames(Platform::Tweens& tweens, int count, float delta, float realDelta) {
    for (int i = 0; i < count; ++i) tweens.Update(delta, realDelta);
}
// 0.125 is exact in binary: eight frames make exactly one second.
inline void Frames(Platform::Tweens& tweens, int count, float delta = 0.125f) { Frames(tweens, count, delta, delta); }

}  // namespace TweenTest
