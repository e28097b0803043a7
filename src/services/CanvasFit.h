#pragma once
// Picks the UI scaler's match so the whole reference layout fits the screen: screens relatively
// wider than the reference follow the height, others the width. A phone's screen keeps its shape;
// a desktop window does not, so the match is picked again whenever the drawable size changes.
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
    void OnFrame() override;
    void SetCanvasBySize();
    void SetMatch1();
    void SetMatch0();

private:
    // Reads the screen's aspect and sets the match from it.
    void Fit();
    int fittedWidth_ = 0, fittedHeight_ = 0;
};

}  // namespace Trelvik::Plus
