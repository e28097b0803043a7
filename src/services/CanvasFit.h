#pragma once
// Picks the UI scaler's match once, at first run, so the whole reference layout fits the screen:
// screens relatively wider than the reference follow the height, others the width.
#include "platform/engine/Component.h"

namespace Platform {
class Canvas;
}

namespace Trelvik::Plus {

class CanvasFit : public Platform::ComponentOf<CanvasFit> {
public:
    Platform::Canvas* GameCanvas = nullptr;
    float SystemNum = 0;  // screen height / width
    float CanvasNum = 0;  // reference height / width

    void OnFirstRun() override;
    void SetCanvasBySize();
    void SetMatch1();
    void SetMatch0();
};

}  // namespace Trelvik::Plus
