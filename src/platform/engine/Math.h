#pragma once
// Small value types shared by every layer: positions in world units, colours as four floats.
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Platform {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2, Vec2) = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3, Vec3) = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec2 XY() const { return {x, y}; }
};

// A float's bits, for comparisons where the sign of a zero counts (the browser build's library
// has no std::bit_cast).
inline std::uint32_t FloatBits(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }

// Red, green, blue, alpha, each 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
};

// Rotation of a 2D point by degrees (counter-clockwise).
inline Vec2 Rotate(Vec2 p, float degrees) {
    const float rad = degrees * 3.14159265358979323846f / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// std::fmod(x, 360) and std::remainder(x, 360), to the bit, for floats: a float divided by 360 in
// double precision lands on the right whole number of turns, and what is left is exact. Angles
// are folded several times per body every step, where the library calls cost more than the rest.
inline float FmodDegrees(float x) {
    if (!(std::fabs(x) < 1e12f)) return std::fmod(x, 360.0f);  // huge, infinite or NaN
    const double turns = std::trunc(static_cast<double>(x) / 360.0);
    const float r = static_cast<float>(static_cast<double>(x) - turns * 360.0);
    return r == 0.0f ? std::copysign(0.0f, x) : r;
}
inline float RemainderDegrees(float x) {
    if (!(std::fabs(x) < 1e12f)) return std::remainder(x, 360.0f);
    const double turns = std::nearbyint(static_cast<double>(x) / 360.0);
    const float r = static_cast<float>(static_cast<double>(x) - turns * 360.0);
    return r == 0.0f ? std::copysign(0.0f, x) : r;
}

// Any angle to [0, 360).
inline float NormalizeDegrees(float degrees) {
    if (degrees >= 0.0f && degrees < 360.0f) return degrees;  // folds to itself, -0 included
    float d = FmodDegrees(degrees);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f) d = 0.0f;
    return d;
}

}  // namespace Platform
