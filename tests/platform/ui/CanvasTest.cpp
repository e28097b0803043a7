/*
 * Checks how a canvas maps reference units to pixels and how it shares a pointer press between
 * buttons and the game. A fixture loads a scene with one button on a half-scale canvas, and the
 * tests inject pointer input one engine frame at a time. A press over the button is consumed
 * before the game can see it, and the click comes at the release, provided that press and release
 * belong to the same button. Further cases change the scene between or during these steps.
 */
#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRect.h"

namespace {

using namespace Platform;

struct CanvasFixture : ::testing::Test {
    // 540 x 960 against a reference of 1080 x 1920 gives a scale of 0.5.
    Engine engine{EngineConfig{540, 960, 1}, nullptr, nullptr};
    Canvas* canvas = nullptr;
    UiButton* button = nullptr;
    int clicks = 0;
    void SetUp() override {
        engine.LoadScene([&](Engine& e) {
            Object& root = e.CreateObject("Canvas");
            canvas = &root.AddComponent<Canvas>();
            canvas->referenceWidth = 1080;
            canvas->referenceHeight = 1920;
            Object& b = e.CreateObject("Play", &root);
            auto& r = b.AddComponent<UiRect>();
            r.size = {400, 200};
            // The centre lands at (270, 480 - 400 * 0.5) = (270, 280). With a size of 200 x 100
            // pixels the button covers x from 170 to 370 and y from 230 to 330, and the pointer
            // positions in the tests are chosen from that.
            r.anchoredPosition = {0, -400};  // below the centre
            button = &b.AddComponent<UiButton>();
        });
        button->onClick = [this] { ++clicks; };
    }
    // Runs exactly one frame with the given pointer state. With both flags set, press and release
    // arrive in the same frame and the pointer doesn't count as held.
    void Press(Vec2 at, bool press, bool release) {
        FrameInput in;
        in.pointer = at;
        in.primaryPressed = press;
        in.primaryReleased = release;
        in.primaryDown = press && !release;
        engine.InjectInput(in);
        engine.Frame();
    }
};

TEST_F(CanvasFixture, RectFollowsScaleAndAnchors) {
    const ScreenRect r = button->GetObject().GetComponent<UiRect>()->GetScreenRect();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(r.w, 200);
    EXPECT_FLOAT_EQ(r.h, 100);
    EXPECT_FLOAT_EQ(r.Center().x, 270);
    EXPECT_FLOAT_EQ(r.Center().y, 280);
}

TEST_F(CanvasFixture, PressOnButtonIsTheUisAndClicksOnReleaseOverIt) {
    Press({270, 280}, true, false);
    EXPECT_TRUE(engine.GetInput().PressConsumed());
    EXPECT_FALSE(engine.GetInput().PrimaryPressed());
    EXPECT_EQ(clicks, 0);
    // The pointer has moved a little since the press but is still over the button, which is enough
    // for a click.
    Press({280, 290}, false, true);
    EXPECT_EQ(clicks, 1);

    Press({270, 280}, true, true);  // a tap within one frame
    EXPECT_EQ(clicks, 2);
}

TEST_F(CanvasFixture, PressElsewhereReachesTheGameAndReleaseOutsideDoesNotClick) {
    Press({270, 800}, true, false);
    EXPECT_TRUE(engine.GetInput().PrimaryPressed());
    Press({270, 280}, false, true);  // began off the button
    EXPECT_EQ(clicks, 0);
    Press({270, 280}, true, false);
    Press({10, 10}, false, true);  // dragged away before release
    EXPECT_EQ(clicks, 0);
}

TEST_F(CanvasFixture, AButtonDestroyedBetweenPressAndReleaseIsNotClicked) {
    Press({270, 280}, true, false);
    engine.Destroy(button->GetObject());
    engine.Frame();  // freed at the end of this frame
    // The new button takes the same place and size, so the release falls on it although the press
    // went to the old one.
    Object& again = engine.CreateObject("Again", &canvas->GetObject());
    auto& r = again.AddComponent<UiRect>();
    r.size = {400, 200};
    r.anchoredPosition = {0, -400};
    int againClicks = 0;
    again.AddComponent<UiButton>().onClick = [&] { ++againClicks; };
    Press({270, 280}, false, true);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(againClicks, 0) << "the release belongs to the press, not to a new button in its place";
}

// A press may make a canvas (a screen opened by a button): the list of filters may grow.
TEST_F(CanvasFixture, APressThatMakesAnotherCanvasIsSafe) {
    button->onClick = [this] {
        ++clicks;
        // Enough new canvases to make a growing list move its storage while the press is still
        // being handled.
        for (int i = 0; i < 64; ++i) engine.CreateObject("More").AddComponent<Canvas>();
    };
    // The second tap runs with all the canvases made by the first, and the button must still get
    // it.
    Press({270, 280}, true, true);
    Press({270, 280}, true, true);
    EXPECT_EQ(clicks, 2);
}

TEST_F(CanvasFixture, MatchBlendsWidthAndHeight) {
    canvas->match = 1;
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);  // same aspect: both agree
    // A screen of another shape is needed to tell the two ends of match apart: 0 takes the width,
    // 1000 / 1080, about 0.93, and 1 takes the height, 960 / 1920 = 0.5.
    Engine wide{EngineConfig{1000, 960, 1}, nullptr, nullptr};
    Object& root = wide.CreateObject("c");
    auto& c = root.AddComponent<Canvas>();
    c.match = 0;
    EXPECT_NEAR(c.ScaleFactor(), 1000.0f / 1080, 1e-5);
    c.match = 1;
    EXPECT_NEAR(c.ScaleFactor(), 0.5f, 1e-5);
}

}  // namespace
