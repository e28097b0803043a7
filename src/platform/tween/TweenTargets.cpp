#include "platform/tween/TweenTargets.h"

#include <memory>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Random.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace Platform {

// Each tween is keyed in place and returned by name: a chained setter would hand back a reference,
// and every tween started would be moved once more.

Tween MoveTo(Transform& transform, Vec3 world, float duration) {
    Transform* t = &transform;
    Tween tween = Vec3Tween([t] { return t->Position(); }, [t](Vec3 p) { t->SetPosition(p); }, world, duration);
    tween.SetTarget(t);
    return tween;
}

namespace {
Tween MoveAxisTo(Transform& transform, float Vec3::*axis, float value, float duration) {
    Tween tween = WorldAxisTween(transform, axis, value, duration);
    tween.SetTarget(&transform);
    return tween;
}
}  // namespace

Tween MoveXTo(Transform& transform, float x, float duration) { return MoveAxisTo(transform, &Vec3::x, x, duration); }

Tween MoveYTo(Transform& transform, float y, float duration) { return MoveAxisTo(transform, &Vec3::y, y, duration); }

Tween RotateTo(Transform& transform, float degrees, float duration, RotateMode mode) {
    Transform* t = &transform;
    Tween tween =
        RotationTween([t] { return t->RotationZ(); }, [t](float d) { t->SetRotationZ(d); }, degrees, duration, mode);
    tween.SetTarget(t);
    return tween;
}

Tween LocalRotateTo(Transform& transform, float degrees, float duration, RotateMode mode) {
    Transform* t = &transform;
    Tween tween = RotationTween([t] { return t->LocalRotationZ(); }, [t](float d) { t->SetLocalRotationZ(d); },
                                degrees, duration, mode);
    tween.SetTarget(t);
    return tween;
}

Tween FadeTo(Sprite& sprite, float alpha, float duration) {
    Tween tween = FieldTween(sprite.color.a, alpha, duration);
    tween.SetTarget(&sprite);
    return tween;
}

Tween ColorTo(Sprite& sprite, Color color, float duration) {
    Tween tween = FieldTween(sprite.color, color, duration);
    tween.SetTarget(&sprite);
    return tween;
}

Tween ColorTo(UiImage& image, Color color, float duration) {
    Tween tween = FieldTween(image.color, color, duration);
    tween.SetTarget(&image);
    return tween;
}

Tween ShakePosition(Camera& camera, float duration, ShakeSettings settings, UniformSource random) {
    Transform* t = &camera.GetTransform();
    Tween tween = ShakeTween([t] { return t->Position(); }, [t](Vec3 p) { t->SetPosition(p); }, duration, settings,
                             std::move(random));
    tween.SetTarget(t);
    return tween;
}

Tween AnchoredXTo(UiRect& rect, float x, float duration) {
    Tween tween = FieldTween(rect.anchoredPosition.x, x, duration);
    tween.SetTarget(&rect);
    return tween;
}

Tween AnchoredXTo(std::function<float()> get, std::function<void(float)> set, const void* target, float x,
                  float duration) {
    Tween tween = FloatTween(std::move(get), std::move(set), x, duration);
    tween.SetTarget(target);
    return tween;
}

Tween Progress(const void* target, float duration, std::function<void(float)> apply) {
    // The start is read once, when the tween begins: always 0. The setter is apply itself, so a
    // small apply costs no heap allocation.
    Tween tween = FloatTween([] { return 0.0f; }, std::move(apply), 1, duration);
    tween.SetTarget(target).SetEase(Ease::Linear);
    return tween;
}

int KillTweensOf(Tweens& tweens, const Object& object, bool includeChildren) {
    // A tween killed through one key is no longer alive, so a second matching key does not count
    // it again.
    int killed = tweens.KillTarget(&object) + tweens.KillTarget(&object.GetTransform());
    // Keys are the components' own addresses (a Sprite*, a UiRect*), which need not be those of
    // their Component base.
    for (const auto& component : object.Components())
        killed += tweens.KillTarget(dynamic_cast<const void*>(component.get()));
    if (includeChildren)
        for (const Object* child : object.Children()) killed += KillTweensOf(tweens, *child, true);
    return killed;
}

UniformSource FromRandom(Random& random) {
    Random* r = &random;
    return [r] { return r->Value(); };
}

void DriveTweens(Engine& engine, Tweens& tweens) {
    // The updater and the destroy hook keep this pointer, so the manager must outlive the engine's
    // use of them.
    Tweens* t = &tweens;
    engine.SetTweenUpdater([t](float scaled, float real) { t->Update(scaled, real); },
                           [t](bool gameTimeRuns) { return t->Moving(gameTimeRuns); });
    // Tweens hold plain pointers into objects: a destroyed object's tweens die with it.
    engine.SetDestroyHook([t](Object& object) { KillTweensOf(*t, object, false); });
    tweens.SetRandom(FromRandom(engine.GetRandom()));
}

}  // namespace Platform
