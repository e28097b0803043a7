#pragma once
// Conversions between our units (degrees, Vec2) and Box2D's (radians, b2Vec2); internal to the
// physics files.
#include <box2d/b2_math.h>

#include <cmath>

#include "platform/engine/Math.h"

namespace Platform::PhysicsMath {

inline constexpr float kRadians = 3.14159265358979323846f / 180.0f;

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// The shortest turn from a to b, in degrees (-180, 180].
inline float TurnDegrees(float from, float to) {
    float d = RemainderDegrees(to - from);
    if (d <= -180.0f) d += 360.0f;
    return d;
}

}  // namespace Platform::PhysicsMath
