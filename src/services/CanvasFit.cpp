#include "services/CanvasFit.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"

namespace Trelvik::Plus {

void CanvasFit::OnFirstRun() {
    GameCanvas = GetObject().GetComponent<Platform::Canvas>();
    if (!GameCanvas) return;
    const auto& engine = GetEngine();
    SystemNum = static_cast<float>(engine.ScreenHeight()) / static_cast<float>(engine.ScreenWidth());
    CanvasNum = GameCanvas->referenceHeight / GameCanvas->referenceWidth;
    SetCanvasBySize();
}

void CanvasFit::SetCanvasBySize() {
    if (SystemNum < CanvasNum)
        SetMatch1();
    else
        SetMatch0();
}

void CanvasFit::SetMatch1() {
    if (GameCanvas) GameCanvas->match = 1;
}

void CanvasFit::SetMatch0() {
    if (GameCanvas) GameCanvas->match = 0;
}

}  // namespace Trelvik::Plus
