/*
 * Compares the screen's height-to-width ratio with the reference layout's and sets the canvas
 * match to 1 or 0; between size changes a frame costs two comparisons.
 */
#include "services/CanvasFit.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"

namespace Trelvik::Plus {

void CanvasFit::OnFirstRun() {
    GameCanvas = GetObject().GetComponent<Platform::Canvas>();
    Fit();
}

void CanvasFit::OnFrame() {
    const auto& engine = GetEngine();
    if (engine.ScreenWidth() != fittedWidth_ || engine.ScreenHeight() != fittedHeight_) Fit();
}

void CanvasFit::Fit() {
    const auto& engine = GetEngine();
    // Stored before the early return, so an unusable size is not tried again until it changes.
    fittedWidth_ = engine.ScreenWidth();
    fittedHeight_ = engine.ScreenHeight();
    if (!GameCanvas || fittedWidth_ <= 0 || fittedHeight_ <= 0) return;
    SystemNum = static_cast<float>(fittedHeight_) / static_cast<float>(fittedWidth_);
    CanvasNum = GameCanvas->referenceHeight / GameCanvas->referenceWidth;
    SetCanvasBySize();
}

void CanvasFit::SetCanvasBySize() {
    // With a 1080 by 1920 reference (1.78), a 1920 by 1080 screen gives 0.56 and match 1; equal
    // ratios take match 0.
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
