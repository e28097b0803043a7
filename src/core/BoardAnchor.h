#pragma once
// Keeps a UI element on a point of the board wherever the screen puts the board: the ring's
// centre (the first level's hint, a win's caption), spanning the ring's inside, or the right of
// the column's front dot (the dots left), whose parts show only once a board is built. It follows
// the board as the camera at rest shows it: slides and shakes move the board, not these labels.
#include "platform/engine/Component.h"

namespace Platform {
class UiRect;
}

namespace Trelvik::Pindrift {

class BoardAnchor : public Platform::ComponentOf<BoardAnchor> {
public:
    enum class Point { RingCentre, BesideColumn };
    Point point = Point::RingCentre;
    float gap = 0;     // reference units to the right of the point
    float inset = 0;   // at the ring's centre: reference units kept clear of the rim dots each side

    void OnFrame() override;
    void RemapReferences(const Platform::CopyMap& map) override { map.Remap(rect_); }

private:
    // Its object's UiRect, found once: components stay on their object for its whole life.
    Platform::UiRect* rect_ = nullptr;
};

}  // namespace Trelvik::Pindrift
