/*
 * Stands in for a window by remembering a size and passing screenshots and text measuring to a
 * drawing display made on first need.
 */
#include "platform/desktop/HeadlessScreen.h"

namespace Platform::Desktop {

HeadlessScreen::HeadlessScreen(int width, int height, MakeDrawing makeDrawing)
    : width_(width), height_(height), makeDrawing_(std::move(makeDrawing)) {}

Display* HeadlessScreen::Drawing() {
    // Set before the attempt, so a factory that gave nothing is not called again.
    if (!tried_) {
        tried_ = true;
        if (makeDrawing_) drawing_ = makeDrawing_(width_, height_);
    }
    return drawing_.get();
}

bool HeadlessScreen::CaptureScreenshot(const DrawList& list, std::string* png) {
    Display* drawing = Drawing();
    return drawing && drawing->CaptureScreenshot(list, png);
}

TextMetrics HeadlessScreen::MeasureText(const std::string& text, float fontPixels, const std::string& language) {
    Display* drawing = Drawing();
    return drawing ? drawing->MeasureText(text, fontPixels, language) : TextMetrics{};
}

bool HeadlessScreen::Resize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    // A drawing not made yet needs no call: it will be created at the stored size.
    if (drawing_) drawing_->Resize(width, height);
    return true;
}

}  // namespace Platform::Desktop
