#pragma once
// Tweens of engine objects. Each tween is keyed on what it animates: a transform for moves,
// turns and shakes (a camera shake moves its object's transform), a sprite or UI element for
// colours, a UI rect for slides. So Tweens::KillTarget(&transform) stops a dot's moves and
// leaves its sprite's fade running. They hold plain pointers: an object's tweens must be
// killed before it is freed (KillTweensOf).
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

namespace Platform {

class Camera;
class Engine;
class Object;
class Random;
class Sprite;
class Transform;
class UiImage;
class UiRect;

// World position, all of it or one axis.
Tween MoveTo(Transform& transform, Vec3 world, float duration);
Tween MoveXTo(Transform& transform, float x, float duration);
Tween MoveYTo(Transform& transform, float y, float duration);

// Absolute z angle in degrees, of the world rotation or of the local one.
Tween RotateTo(Transform& transform, float degrees, float duration, RotateMode mode = RotateMode::Shortest);
Tween LocalRotateTo(Transform& transform, float degrees, float duration, RotateMode mode = RotateMode::Shortest);

// Colours. A fade changes the alpha only.
Tween FadeTo(Sprite& sprite, float alpha, float duration);
Tween ColorTo(Sprite& sprite, Color color, float duration);
Tween ColorTo(UiImage& image, Color color, float duration);

// Shakes the camera's position and puts it back where it was.
Tween ShakePosition(Camera& camera, float duration, ShakeSettings settings = {}, UniformSource random = {});

// The anchored x of a UI element, in reference units.
Tween AnchoredXTo(UiRect& rect, float x, float duration);
Tween AnchoredXTo(std::function<float()> get, std::function<void(float)> set, const void* target, float x,
                  float duration);

// A progress from 0 to 1, linear over `duration`, handed to `apply` (an effect that changes
// several things at once), keyed on target.
Tween Progress(const void* target, float duration, std::function<void(float)> apply);

// Kills the tweens of an object's transform, of its components and keyed on the object itself,
// with its children's when asked. Answers how many were killed.
int KillTweensOf(Tweens& tweens, const Object& object, bool includeChildren = true);

// The engine's generator as a source for shakes.
UniformSource FromRandom(Random& random);

// Has the engine advance `tweens` in its tween phase and lends them its generator for shakes.
void DriveTweens(Engine& engine, Tweens& tweens);

}  // namespace Platform
