#pragma once
// A filled UI shape (panel, button face, icon) over its rectangle.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Drawable.h"

namespace Platform {

class UiImage : public ComponentOf<UiImage>, public Drawable {
public:
    Shape shape = Shape::RoundedRect;
    Color color;
    float cornerRadius = 24;  // reference units
    float thickness = 0;      // rings
    float rotation = 0;       // degrees counter-clockwise (clockwise where its rect is mirrored)
    std::string image;        // a picture resource instead of a shape

    void Draw(DrawList& list) const override;
};

}  // namespace Platform
