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

TEST(UiText, AWrappingTextBreaksAfterSpacesOrBetweenIdeographsBeforeItShrinks) {
    MeasuringDisplay display;  // a character (byte) is half the font size wide: 10 at size 20
    Engine engine({540, 960, 1}, &display, nullptr);
    UiText* text = nullptr;
    engine.LoadScene([&](Engine& e) {
        Object& o = e.CreateObject("paragraph");
        o.AddComponent<UiRect>().size = {100, 80};  // ten characters a line
        text = &o.AddComponent<UiText>();
        text->fontSize = 20;
        text->shrinkToFit = true;
        text->maxLines = 2;
    });
    const struct {
        const char* text;
        const char* drawn;
        bool fullSize;
    } cases[] = {
        {"short", "short", true},
        {"one two three", "one two\nthree", true},
        {"aaaa bbbb cccc", "aaaa bbbb\ncccc", true},
        {"aaaa bbbb cccc dddd eeee", "aaaa bbbb cccc\ndddd eeee", false},  // three lines' worth: smaller
        {"abcdefghijklmno", "abcdefghijklmno", false},                      // one word: it only shrinks
        // Ideographs are three bytes here: three to a line, and the full stop never starts one.
        {"\u4E00\u4E8C\u4E09\u3002\u56DB", "\u4E00\u4E8C\n\u4E09\u3002\u56DB", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        text->text = c.text;
        EXPECT_EQ(text->DrawnText(), c.drawn);
        if (c.fullSize)
            EXPECT_FLOAT_EQ(text->FittedFontPixels(), 20);
        else
            EXPECT_LT(text->FittedFontPixels(), 20);
        for (const DrawItem& item : engine.BuildDrawList().screen) EXPECT_EQ(item.text, c.drawn);
    }
}

}  // namespace
