#include "platform/tween/Tween.h"

#include <utility>

namespace Platform {
namespace {

// Negative and NaN durations mean "at once".
float Length(float seconds) { return seconds > 0 ? seconds : 0; }

}  // namespace

TweenSpec::TweenSpec(Kind kind, Accessor access, float duration)
    : kind_(kind), access_(std::move(access)), duration_(Length(duration)) {}

TweenSpec FloatTween(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    TweenSpec spec(TweenSpec::Kind::Value, TweenSpec::Access<float>{std::move(get), std::move(set)}, duration);
    spec.end_[0] = end;
    return spec;
}

TweenSpec Vec2Tween(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
    TweenSpec spec(TweenSpec::Kind::Value, TweenSpec::Access<Vec2>{std::move(get), std::move(set)}, duration);
    spec.end_[0] = end.x;
    spec.end_[1] = end.y;
    return spec;
}

TweenSpec Vec3Tween(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    TweenSpec spec(TweenSpec::Kind::Value, TweenSpec::Access<Vec3>{std::move(get), std::move(set)}, duration);
    spec.end_[0] = end.x;
    spec.end_[1] = end.y;
    spec.end_[2] = end.z;
    return spec;
}

TweenSpec ColorTween(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    TweenSpec spec(TweenSpec::Kind::Value, TweenSpec::Access<Color>{std::move(get), std::move(set)}, duration);
    spec.end_[0] = end.r;
    spec.end_[1] = end.g;
    spec.end_[2] = end.b;
    spec.end_[3] = end.a;
    return spec;
}

TweenSpec RotationTween(std::function<float()> get, std::function<void(float)> set, float endDegrees,
                        float duration, RotateMode mode) {
    TweenSpec spec(TweenSpec::Kind::Rotation, TweenSpec::Access<float>{std::move(get), std::move(set)}, duration);
    spec.end_[0] = endDegrees;
    spec.rotateMode_ = mode;
    return spec;
}

TweenSpec ShakeTween(std::function<Vec3()> get, std::function<void(Vec3)> set, float duration,
                     ShakeSettings settings, UniformSource random) {
    TweenSpec spec(TweenSpec::Kind::Shake, TweenSpec::Access<Vec3>{std::move(get), std::move(set)}, duration);
    spec.ease_ = Ease::Linear;
    spec.shake_ = settings;
    spec.random_ = std::move(random);
    return spec;
}

}  // namespace Platform
