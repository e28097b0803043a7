/*
 * Loads a small scene for each screen shape and checks which match value the canvas ends up with.
 */
#include "services/CanvasFit.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"

namespace {

using namespace Platform;

// Reference 1080 x 1920 (aspect 1.78) on screens of several shapes.
TEST(CanvasFit, FollowsHeightOnlyOnScreensRelativelyWiderThanTheReference) {
    struct Case {
        int width, height;
        float match;
    };
    // 900 x 1200 has an aspect of 1.33, below 1.78, and gets 1. 540 x 1170 is 2.17 and gets 0, as
    // do the two with the reference's own shape.
    for (const Case c : {Case{540, 1170, 0}, Case{900, 1200, 1}, Case{540, 960, 0}, Case{1080, 1920, 0}}) {
        Engine engine{EngineConfig{c.width, c.height, 1}, nullptr, nullptr};
        Canvas* canvas = nullptr;
        engine.LoadScene([&](Engine& e) {
            Object& root = e.CreateObject("Canvas");
            canvas = &root.AddComponent<Canvas>();
            // Neither expected result, so a value left untouched fails.
            canvas->match = 0.5f;
            root.AddComponent<Trelvik::Plus::CanvasFit>();
        });
        EXPECT_EQ(canvas->match, c.match) << c.width << "x" << c.height;
    }
}

}  // namespace
