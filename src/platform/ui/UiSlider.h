#pragma once
// A bar that shows a value from 0 to 1: a track over its rectangle with a fill along it, from the
// left (from the right where its rect is mirrored). It takes no input.
#include "platform/engine/Component.h"
#include "platform/engine/Drawable.h"

namespace Platform {

class UiSlider : public ComponentOf<UiSlider>, public Drawable {
public:
    float value = 0;  // drawn clamped to [0, 1]
    Color trackColor;
    Color fillColor;
    float cornerRadius = 0;  // reference units

    void Draw(DrawList& list) const override;
};

}  // namespace Platform
