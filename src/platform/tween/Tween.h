#pragma once
// What a tween animates: a value reached through a getter and a setter, where it goes, how long
// it takes and how it eases. A tween does nothing by itself: Tweens::Play runs it, or a Sequence
// appends it. Getters and setters are plain callables; a capture of one or two pointers is stored
// without a heap allocation.
#include <cstdint>
#include <functional>
#include <utility>
#include <variant>

#include "platform/engine/Math.h"
#include "platform/tween/Ease.h"

namespace Platform {

class Transform;

// Uniform floats in [0, 1); shakes draw their directions from one.
using UniformSource = std::function<float()>;

enum class RotateMode : std::uint8_t {
    Shortest,   // to the end angle the short way round (at most 180 degrees)
    Beyond360,  // from the current angle, read in [0, 360), straight to the end value, however far
};

struct ShakeSettings {
    float strength = 1;      // the largest distance from the start position, world units
    float vibrato = 10;      // direction changes per second
    float randomness = 90;   // width in degrees of the cone, around the opposite of the last
                             // direction, that each new direction is drawn from (0 to 360)
    bool snapping = false;   // round x and y to whole units while shaking
    bool fadeOut = true;     // the strength falls linearly to 0 over the shake
};

class Tween {
public:
    // Each setter also has a form for a temporary, so that a tween built in one expression is
    // moved on, not copied.
    Tween& SetEase(Ease ease) & {
        ease_ = ease;
        return *this;
    }
    Tween&& SetEase(Ease ease) && { return std::move(SetEase(ease)); }
    // The key Tweens::KillTarget finds this tween by (a transform, a sprite, a UI element...).
    Tween& SetTarget(const void* target) & {
        target_ = target;
        return *this;
    }
    Tween&& SetTarget(const void* target) && { return std::move(SetTarget(target)); }
    // Rounds every written value to a whole number.
    Tween& SetSnapping(bool snapping) & {
        snapping_ = snapping;
        return *this;
    }
    Tween&& SetSnapping(bool snapping) && { return std::move(SetSnapping(snapping)); }

    float Duration() const { return duration_; }
    Ease GetEase() const { return ease_; }
    const void* Target() const { return target_; }

private:
    friend class Tweens;
    friend Tween FloatTween(std::function<float()>, std::function<void(float)>, float, float);
    friend Tween Vec2Tween(std::function<Vec2()>, std::function<void(Vec2)>, Vec2, float);
    friend Tween Vec3Tween(std::function<Vec3()>, std::function<void(Vec3)>, Vec3, float);
    friend Tween ColorTween(std::function<Color()>, std::function<void(Color)>, Color, float);
    friend Tween RotationTween(std::function<float()>, std::function<void(float)>, float, float, RotateMode);
    friend Tween ShakeTween(std::function<Vec3()>, std::function<void(Vec3)>, float, ShakeSettings,
                            UniformSource);
    friend Tween FieldTween(float&, float, float);
    friend Tween FieldTween(Color&, Color, float);
    friend Tween WorldAxisTween(Transform&, float Vec3::*, float, float);

    enum class Kind : std::uint8_t { Value, Rotation, Shake };
    template <class T>
    struct Access {
        std::function<T()> get;
        std::function<void(T)> set;
    };
    // One axis of a transform's world position, the others kept as they stand at each write.
    struct WorldAxis {
        Transform* transform;
        float Vec3::*axis;
    };
    // A shake's settings and source travel with its accessor: the many other tweens are moved and
    // freed without them.
    struct ShakeAccess {
        Access<Vec3> position;
        ShakeSettings settings;
        UniformSource random;
    };
    // A plain field is read and written in place, and a world axis without a callable: no calls
    // per frame besides the transform's own.
    using Accessor = std::variant<Access<float>, Access<Vec2>, Access<Vec3>, Access<Color>, float*, Color*, WorldAxis,
                                  ShakeAccess>;

    // The accessor is built in place: a variant handed over by value would be moved once more.
    // Negative and NaN durations mean "at once".
    template <class A>
    Tween(Kind kind, A&& access, float duration)
        : duration_(duration > 0 ? duration : 0), kind_(kind), access_(std::forward<A>(access)) {}

    // What every frame reads comes first, beside the runner's own values; the large accessor last.
    float duration_;
    Ease ease_ = DefaultEase;
    Kind kind_;
    bool snapping_ = false;
    RotateMode rotateMode_ = RotateMode::Shortest;
    const void* target_ = nullptr;
    float end_[4] = {0, 0, 0, 0};
    Accessor access_;
};

Tween FloatTween(std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween Vec2Tween(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
Tween Vec3Tween(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
Tween ColorTween(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);

// A plain field, written in place each frame; it must outlive the tween.
Tween FieldTween(float& field, float end, float duration);
Tween FieldTween(Color& field, Color end, float duration);

// One axis of a transform's world position (Vec3::x, y or z); the other two stay where they are at
// each write. The transform must outlive the tween.
Tween WorldAxisTween(Transform& transform, float Vec3::*axis, float end, float duration);

// An absolute angle in degrees about z. The start is read as the angle in [0, 360); the setter
// gets unnormalised values (the engine folds them back).
Tween RotationTween(std::function<float()> get, std::function<void(float)> set, float endDegrees,
                    float duration, RotateMode mode = RotateMode::Shortest);

// Shakes a position in its x-y plane and puts it back exactly where it started. Its ease is
// Linear unless set: the ease shapes the time along the shake's path. Directions come from
// `random` when given, else from the manager's source.
Tween ShakeTween(std::function<Vec3()> get, std::function<void(Vec3)> set, float duration,
                 ShakeSettings settings = {}, UniformSource random = {});

}  // namespace Platform
