// Lists, bars and the mirrored layout of right-to-left languages.
#include <gtest/gtest.h>

#include <limits>

#include "platform/engine/Engine.h"
#include "platform/engine/SessionValue.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiList.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"

namespace {

using namespace Platform;

// A 540 x 960 screen on a 1080 x 1920 canvas: half a pixel per reference unit.
struct Layout : ::testing::Test {
    SessionScope session;  // the UI's language goes back to English after each test
    Engine engine{EngineConfig{540, 960, 1}, nullptr, nullptr};
    Object* canvas = nullptr;

    void SetUp() override {
        engine.LoadScene([&](Engine& e) { canvas = &e.CreateObject("Canvas"); });
        canvas->AddComponent<Canvas>();
    }
    // Both anchors are the same point, so the size is fixed and the position is the offset of the
    // element's centre from that point of its parent. All values are in reference units.
    UiRect& Element(const char* name, Object* parent, Vec2 anchor, Vec2 position, Vec2 size) {
        auto& r = engine.CreateObject(name, parent).AddComponent<UiRect>();
        r.anchorMin = r.anchorMax = anchor;
        r.anchoredPosition = position;
        r.size = size;
        return r;
    }
};

TEST_F(Layout, AListStacksItsShownChildrenDownFromItsTopAndCanFitItsHeight) {
    // The height starts at 0 because the list is to work it out from its children.
    UiRect& box = Element("List", canvas, {0.5f, 0.5f}, {0, 0}, {600, 0});
    auto& list = box.GetObject().AddComponent<UiList>();
    list.padding = 20;
    list.spacing = 10;
    list.fitHeight = true;
    // The y of 999 must be replaced by the stacking, while the x of 50 must survive it.
    UiRect& a = Element("A", &box.GetObject(), {0.5f, 0.5f}, {50, 999}, {200, 100});
    UiRect& hidden = Element("Hidden", &box.GetObject(), {0.5f, 0.5f}, {0, 0}, {200, 300});
    // Anchored at the left edge with no offset, so its centre stays on the edge of the list
    // whatever its row.
    UiRect& b = Element("B", &box.GetObject(), {0, 0.5f}, {0, 0}, {200, 60});
    hidden.GetObject().SetActive(false);
    list.Arrange();

    EXPECT_FLOAT_EQ(box.size.y, 20 + 100 + 10 + 60 + 20) << "a hidden child takes no room";
    // The sizes above are in reference units but these rectangles are in pixels, so a padding of
    // 20 shows as 10 and a spacing of 10 as 5.
    const ScreenRect whole = box.GetScreenRect(), first = a.GetScreenRect(), second = b.GetScreenRect();
    EXPECT_FLOAT_EQ(first.y + first.h, whole.y + whole.h - 10) << "the padding, in pixels";
    EXPECT_FLOAT_EQ(second.y + second.h, first.y - 5);
    EXPECT_FLOAT_EQ(first.Center().x, whole.Center().x + 25) << "children keep their own x";
    EXPECT_FLOAT_EQ(second.Center().x, whole.x);

    hidden.GetObject().SetActive(true);
    // The hidden child comes back between the other two, in the order of creation. Its 300 and one
    // more spacing raise the height from 210 to 520.
    list.Arrange();
    EXPECT_FLOAT_EQ(box.size.y, 20 + 100 + 10 + 300 + 10 + 60 + 20);
}

TEST_F(Layout, ElementsThatFollowTheTextDirectionMirrorInRightToLeftLanguages) {
    UiRect& panel = Element("Panel", canvas, {0.5f, 0.5f}, {-100, 0}, {800, 400});
    UiRect& icon = Element("Icon", &panel.GetObject(), {0, 0.5f}, {60, 0}, {80, 80});
    auto& turned = icon.GetObject().AddComponent<UiImage>();
    turned.rotation = 30;
    UiRect& label = Element("Label", &panel.GetObject(), {0.5f, 0.5f}, {0, 0}, {400, 60});
    auto& text = label.GetObject().AddComponent<UiText>();
    text.text = "x";
    text.alignX = 0;
    UiRect& free = Element("Free", canvas, {0, 0}, {100, 100}, {50, 50});
    // Set on the panel alone: the icon and the label are mirrored because they are inside it.
    panel.followsTextDirection = true;

    // Returns a copy of the items, so each call shows the state at that moment.
    const auto drawn = [&] { return engine.BuildDrawList().screen; };
    // The panel's centre is at 270 - 50 = 220 and its left edge 200 further left, at 20. The
    // icon's centre is 30 pixels in from there, at 50.
    EXPECT_FLOAT_EQ(icon.GetScreenRect().Center().x, 270 - 50 - 200 + 30);
    EXPECT_FLOAT_EQ(drawn()[0].rotation, 30);

    UiText::SetDefaultLanguage("ar");
    EXPECT_TRUE(icon.Mirrored());
    // The offset of -100 units changes sign, so the panel moves from 220 to 320. Its right edge is
    // then at 520, and the icon goes 30 pixels in from that side, to 490.
    EXPECT_FLOAT_EQ(panel.GetScreenRect().Center().x, 270 + 50);
    EXPECT_FLOAT_EQ(icon.GetScreenRect().Center().x, 270 + 50 + 200 - 30) << "the start edge is on the right";
    const auto items = drawn();
    ASSERT_EQ(items.size(), 2u);
    // A tilt has to change its direction too, or a mirrored icon would lean the wrong way.
    EXPECT_FLOAT_EQ(items[0].rotation, -30);
    EXPECT_FLOAT_EQ(items[1].alignX, 1) << "text aligned at its start sits at the right";
    // For right-aligned text the drawn position is the right edge of the label and not its middle.
    EXPECT_FLOAT_EQ(items[1].center.x, label.GetScreenRect().x + label.GetScreenRect().w);
    EXPECT_FALSE(free.Mirrored()) << "only what asks for it";
    EXPECT_FLOAT_EQ(free.GetScreenRect().Center().x, 50);

    // Under an element that keeps its inside as drawn, nothing mirrors; the element itself does.
    UiRect& play = Element("Play", &icon.GetObject(), {0.5f, 0.5f}, {10, 0}, {20, 20});
    icon.keepsInsideAsDrawn = true;
    EXPECT_TRUE(icon.Mirrored());
    EXPECT_FALSE(play.Mirrored());
    // The offset of 10 units still goes to the right, as 5 pixels. Mirrored, it would be 5 to the
    // left.
    EXPECT_FLOAT_EQ(play.GetScreenRect().Center().x, icon.GetScreenRect().Center().x + 5);

    // A language with a region after it must be recognised by its language part.
    UiText::SetDefaultLanguage("fa_IR");
    EXPECT_TRUE(icon.Mirrored());
    // Going back to a left-to-right language undoes the mirroring without touching the elements.
    UiText::SetDefaultLanguage("ja");
    EXPECT_FALSE(icon.Mirrored());
}

TEST_F(Layout, ABarFillsItsValueFromTheStartEdgeAndDrawsNoFillAtZero) {
    UiRect& rect = Element("Bar", canvas, {0.5f, 0.5f}, {0, 0}, {400, 40});
    rect.followsTextDirection = true;
    auto& bar = rect.GetObject().AddComponent<UiSlider>();
    // Taken once for all cases: the bar is centred without an offset, so mirroring leaves its
    // rectangle where it is, from x 170 to 370.
    const ScreenRect r = rect.GetScreenRect();
    struct Case {
        float value;
        const char* language;
        float fillWidth;  // 0: no fill drawn
        float fillCentreX;
    };
    // A quarter of the 200 pixels is 50, so the fill is centred 25 in from the start edge: at 195
    // in English and at 345 in Arabic. Values above 1 fill the bar and no more. Negative values
    // and NaN count as empty.
    const Case cases[] = {
        {0.25f, "en", 50, r.x + 25},
        {0.25f, "ar", 50, r.x + r.w - 25},
        {1.7f, "en", 200, r.Center().x},
        {0, "en", 0, 0},
        {-1, "en", 0, 0},
        {std::numeric_limits<float>::quiet_NaN(), "en", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.language);
        bar.value = c.value;
        UiText::SetDefaultLanguage(c.language);
        const auto& items = engine.BuildDrawList().screen;
        // An assert and not an expect, because the lines below index the items. With no fill the
        // track is the only item.
        ASSERT_EQ(items.size(), c.fillWidth > 0 ? 2u : 1u);
        EXPECT_FLOAT_EQ(items[0].size.x, 200) << "the track is the whole bar";
        if (c.fillWidth > 0) {
            EXPECT_FLOAT_EQ(items[1].size.x, c.fillWidth);
            EXPECT_FLOAT_EQ(items[1].center.x, c.fillCentreX);
        }
    }
}

}  // namespace
