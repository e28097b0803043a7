#pragma once
// Conversions between our units (degrees, Vec2) and Box2D's (radians, b2Vec2); internal to the
// physics files.
#include <box2d/b2_body.h>
#include <box2d/b2_math.h>
#include <box2d/b2_world.h>

#include <cmath>

#include "platform/engine/Math.h"

namespace Platform::PhysicsMath {

inline constexpr float kRadians = 3.14159265358979323846f / 180.0f;

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }

// Box2D's integration turns a -0 into +0, so a pose holding one cannot wait through a step.
inline bool NegativeZero(float f) { return f == 0 && std::signbit(f); }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// The shortest turn from a to b, in degrees (-180, 180].
inline float TurnDegrees(float from, float to) {
    float d = to - from;
    // Inside half a turn the fold below gives d back to the bit (zeros keep their sign).
    if (std::fabs(d) < 180.0f) return d;
    d = RemainderDegrees(d);
    if (d <= -180.0f) d += 360.0f;
    return d;
}

// A dynamic body with no fixtures, no velocity and no gravity to feel (a waiting dot with its
// collider off) has nothing for a step to compute. Waking it only makes Box2D solve it alone
// every step until it falls asleep again, so moves and stops leave it as it is; a velocity, an
// impulse or a collider wakes it as before.
inline bool NothingToStep(const b2Body& body) {
    const b2Vec2 v = body.GetLinearVelocity();
    if (body.GetType() != b2_dynamicBody || body.GetFixtureList() != nullptr || v.x != 0 || v.y != 0 ||
        body.GetAngularVelocity() != 0)
        return false;
    const b2Vec2 fall = body.GetGravityScale() * body.GetWorld()->GetGravity();
    return fall.x == 0 && fall.y == 0;
}

// Box2D's step of h seconds limits how far a body may move and turn in it, in this arithmetic.
inline void LimitToStep(b2Vec2& v, float& w, float h) {
    const b2Vec2 translation = h * v;
    if (b2Dot(translation, translation) > b2_maxTranslationSquared) v *= b2_maxTranslation / translation.Length();
    const float rotation = h * w;
    if (rotation * rotation > b2_maxRotationSquared) w *= b2_maxRotation / b2Abs(rotation);
}

// Whether a body leaving a step at these velocities has its sleep clock set back to zero: it moves
// faster than bodies that may sleep.
inline bool KeptAwake(b2Vec2 v, float w) {
    return w * w > b2_angularSleepTolerance * b2_angularSleepTolerance ||
           b2Dot(v, v) > b2_linearSleepTolerance * b2_linearSleepTolerance;
}

// Whether Box2D's step of h seconds would leave a kinematic body moving at its set velocity (limited
// as the step limits it) with its sleep clock at zero.
inline bool KeptAwakeByItsStep(const b2Body& body, float h) {
    b2Vec2 v = body.GetLinearVelocity();
    float w = body.GetAngularVelocity();
    LimitToStep(v, w, h);
    return KeptAwake(v, w);
}

}  // namespace Platform::PhysicsMath
