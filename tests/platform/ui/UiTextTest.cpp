#include "platform/ui/UiText.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/UiRect.h"

namespace {

using namespace Platform;

// Measures every character as half the font size wide; draws nothing.
class MeasuringDisplay : public Display {
public:
    bool Headless() const override { return true; }
    int Width() const override { return 540; }
    int Height() const override { return 960; }
    void Poll(FrameInput&) override {}
    void Present(const DrawList&) override {}
    bool CaptureScreenshot(const DrawList&, std::string*) override { return false; }
    TextMetrics MeasureText(const std::string& text, float fontPixels, const std::string&) override {
        return {static_cast<float>(text.size()) * fontPixels * 0.5f, fontPixels};
    }
};

TEST(UiText, ShrinkToFitDrawsAWideTextSmallerAndLeavesOthersAlone) {
    MeasuringDisplay display;
    Engine engine({540, 960, 1}, &display, nullptr);
    UiText* fit = nullptr;
    UiText* plain = nullptr;
    engine.LoadScene([&](Engine& e) {
        for (UiText** text : {&fit, &plain}) {
            Object& o = e.CreateObject("label");
            o.AddComponent<UiRect>().size = {100, 40};  // no canvas: reference units are pixels
            *text = &o.AddComponent<UiText>();
            (*text)->fontSize = 20;
        }
        fit->shrinkToFit = true;
    });
    const auto drawnSize = [&](UiText* text) {
        for (const DrawItem& item : engine.BuildDrawList().screen)
            if (item.order == text->GetObject().CreationOrder()) return item.fontPixels;
        return 0.0f;
    };
    fit->text = plain->text = "short";  // 50 of 100 wide
    EXPECT_FLOAT_EQ(drawnSize(fit), 20);
    fit->text = plain->text = "twenty characters!!!";  // 200 of 100 wide
    EXPECT_LE(drawnSize(fit), 10);
    EXPECT_GT(drawnSize(fit), 9);
    EXPECT_FLOAT_EQ(drawnSize(plain), 20);
}

}  // namespace
