/*
 * Shows a line on its panel and fades both with one tween tied to the panel, so that a newer call
 * can cancel the older fade.
 */
#include "flow/Notice.h"

#include <algorithm>

#include "platform/engine/Object.h"
#include "platform/tween/TweenTargets.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace Trelvik::Pindrift {

void Notice::Show(std::string line) {
    if (!text || !face) return;
    Platform::Tweens& tweens = Platform::Tweens::Current();
    tweens.KillTarget(face);
    text->text = std::move(line);
    Platform::UiText* label = text;
    Platform::UiImage* panel = face;
    // Stored only while still 0, because a later call may interrupt a fade, when the panel's
    // current alpha is already lowered.
    if (faceAlpha_ == 0) faceAlpha_ = face->color.a;
    const float faceAlpha = faceAlpha_;
    // Full for the first three quarters, then it fades out.
    const auto show = [label, panel, faceAlpha](float p) {
        const float a = std::min(1.0f, 4 * (1 - p));
        label->color.a = a;
        panel->color.a = a * faceAlpha;
        panel->GetObject().SetActive(p < 1);
    };
    show(0);
    tweens.Play(Platform::Progress(panel, kSeconds, show), {.realTime = true});
}

}  // namespace Trelvik::Pindrift
