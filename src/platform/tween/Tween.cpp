/*
 * Builds tweens as plain values: each factory packs a way to reach the animated value, a duration
 * and the end channels into a Tween. No getter is called and no field is read here; Tweens reads
 * the start when the tween begins, so a tween built early starts from the value found then.
 */
#include "platform/tween/Tween.h"

#include <utility>

namespace Platform {
Tween FloatTween(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    Tween tween(Tween::Kind::Value, Tween::Access<float>{std::move(get), std::move(set)}, duration);
    tween.end_[0] = end;
    return tween;
}

Tween Vec2Tween(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
    Tween tween(Tween::Kind::Value, Tween::Access<Vec2>{std::move(get), std::move(set)}, duration);
    // Channel order is a contract with Tweens, which reads the start and writes the result as x,
    // y, z, or r, g, b, a for colours.
    tween.end_[0] = end.x;
    tween.end_[1] = end.y;
    return tween;
}

Tween Vec3Tween(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    Tween tween(Tween::Kind::Value, Tween::Access<Vec3>{std::move(get), std::move(set)}, duration);
    tween.end_[0] = end.x;
    tween.end_[1] = end.y;
    tween.end_[2] = end.z;
    return tween;
}

Tween ColorTween(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    Tween tween(Tween::Kind::Value, Tween::Access<Color>{std::move(get), std::move(set)}, duration);
    tween.end_[0] = end.r;
    tween.end_[1] = end.g;
    tween.end_[2] = end.b;
    tween.end_[3] = end.a;
    return tween;
}

Tween FieldTween(float& field, float end, float duration) {
    // Only the address is kept, and its pointer type selects the accessor alternative that Tweens
    // writes without a callable.
    Tween tween(Tween::Kind::Value, &field, duration);
    tween.end_[0] = end;
    return tween;
}

Tween FieldTween(Color& field, Color end, float duration) {
    Tween tween(Tween::Kind::Value, &field, duration);
    tween.end_[0] = end.r;
    tween.end_[1] = end.g;
    tween.end_[2] = end.b;
    tween.end_[3] = end.a;
    return tween;
}

Tween WorldAxisTween(Transform& transform, float Vec3::*axis, float end, float duration) {
    Tween tween(Tween::Kind::Value, Tween::WorldAxis{&transform, axis}, duration);
    tween.end_[0] = end;
    return tween;
}

Tween RotationTween(std::function<float()> get, std::function<void(float)> set, float endDegrees,
                    float duration, RotateMode mode) {
    // The accessor type is the same as FloatTween's, so the kind alone makes Tweens normalise the
    // start and apply the mode: from 350 to 10 degrees, Shortest ends at 370, while Beyond360
    // turns back to 10.
    Tween tween(Tween::Kind::Rotation, Tween::Access<float>{std::move(get), std::move(set)}, duration);
    tween.end_[0] = endDegrees;
    tween.rotateMode_ = mode;
    return tween;
}

Tween ShakeTween(std::function<Vec3()> get, std::function<void(Vec3)> set, float duration,
                 ShakeSettings settings, UniformSource random) {
    Tween tween(Tween::Kind::Shake,
                Tween::ShakeAccess{{std::move(get), std::move(set)}, settings, std::move(random)}, duration);
    // Replaces the OutQuad default; a later SetEase still wins. The end channels stay zero, since
    // a shake returns to the origin read at its start.
    tween.ease_ = Ease::Linear;
    return tween;
}

}  // namespace Platform
