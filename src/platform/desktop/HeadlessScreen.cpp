#include "platform/desktop/HeadlessScreen.h"

namespace Platform::Desktop {

HeadlessScreen::HeadlessScreen(int width, int height, std::function<std::unique_ptr<Display>()> makeDrawing)
    : width_(width), height_(height), makeDrawing_(std::move(makeDrawing)) {}

Display* HeadlessScreen::Drawing() {
    if (!tried_) {
        tried_ = true;
        if (makeDrawing_) drawing_ = makeDrawing_();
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

}  // namespace Platform::Desktop
