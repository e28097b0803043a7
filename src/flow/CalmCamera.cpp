#include "flow/CalmCamera.h"

#include "flow/AccessSettings.h"
#include "platform/engine/Object.h"
#include "platform/tween/TweenTargets.h"
#include "platform/ui/UiImage.h"

namespace Trelvik::Pindrift {

namespace {

// Lasts `duration` and changes nothing.
Platform::Tween Pause(float duration) {
    return Platform::FloatTween([] { return 0.0f; }, [](float) {}, 1, duration);
}

void SetVeil(Platform::UiImage& image, Platform::Color color) {
    image.color = color;
    image.GetObject().SetActive(color.a > 0);
}
}  // namespace

Platform::Tween CalmCamera::MoveTo(Platform::Transform& eye, Platform::Vec3 to, float duration) {
    if (!AccessSettings::ReducedMotion()) return Platform::MoveTo(eye, to, duration);
    Platform::UiImage* image = veil;
    if (!image) return Pause(duration);
    Platform::Color end = image->color;
    // The camera rests over x = 0 (its height follows the screen): a move away covers the board,
    // a move back uncovers it.
    end.a = to.x == 0 ? 0.0f : 1.0f;
    return Platform::ColorTween([image] { return image->color; }, [image](Platform::Color c) { SetVeil(*image, c); },
                                end, duration)
        .SetTarget(image);
}

void CalmCamera::Cut(Platform::Transform& eye, Platform::Vec3 to) {
    if (!AccessSettings::ReducedMotion()) eye.SetPosition(to);
}

Platform::Tween CalmCamera::Shake(Platform::Camera& camera, float duration, Platform::ShakeSettings settings) {
    if (!AccessSettings::ReducedMotion()) return Platform::ShakePosition(camera, duration, settings);
    return Pause(duration);
}

void CalmCamera::ClearVeil() {
    Platform::UiImage* image = veil;
    if (!image) return;
    // A fade under way still ends its move: the level it leads to is built.
    Platform::Tweens::Current().KillTarget(image, true);
    Platform::Color clear = image->color;
    clear.a = 0;
    SetVeil(*image, clear);
}

}  // namespace Trelvik::Pindrift
