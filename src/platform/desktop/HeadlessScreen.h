#pragma once
// The display of headless runs: no window, nothing drawn per frame. Drawing a screenshot and
// measuring text need the drawing backend, which is made on the first such call (most headless
// runs never make one, so they never load the display libraries).
#include <functional>
#include <memory>

#include "platform/engine/Backend.h"

namespace Platform::Desktop {

class HeadlessScreen final : public Display {
public:
    using MakeDrawing = std::function<std::unique_ptr<Display>(int width, int height)>;
    // makeDrawing gives the display that draws off screen at a size; nullptr (having logged why)
    // when there is none, and screenshots then fail and text measures as empty.
    HeadlessScreen(int width, int height, MakeDrawing makeDrawing);

    bool Headless() const override { return true; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Poll(FrameInput&) override {}
    void Present(const DrawList&) override {}
    bool CaptureScreenshot(const DrawList& list, std::string* png) override;
    TextMetrics MeasureText(const std::string& text, float fontPixels, const std::string& language) override;
    // Takes the size as pixels, for the drawing too.
    bool Resize(int width, int height) override;

private:
    Display* Drawing();

    int width_, height_;
    MakeDrawing makeDrawing_;
    std::unique_ptr<Display> drawing_;
    bool tried_ = false;
};

}  // namespace Platform::Desktop
