#include "platform/web/CanvasCommands.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using Platform::DrawItem;
using Platform::DrawList;
using Platform::Shape;
using Platform::Web::CanvasCommands;

float At(const CanvasCommands& c, int command, int field) {
    return c.numbers[static_cast<std::size_t>(command * CanvasCommands::kStride + field)];
}
int Op(const CanvasCommands& c, int command) { return static_cast<int>(At(c, command, 0)); }

DrawItem Item(Shape shape, Platform::Vec2 center, Platform::Vec2 size, bool screen = false) {
    DrawItem item;
    item.shape = shape;
    item.center = center;
    item.size = size;
    item.screenSpace = screen;
    item.color = {1, 0.5f, 0, 1};
    return item;
}

// The camera and the UI land where the desktop draws them: world through the camera, the UI in
// pixels from the bottom left, both on a canvas whose y grows downwards.
TEST(CanvasCommands, WorldAndScreenItemsLandOnTheCanvasAsTheDesktopDrawsThem) {
    DrawList list;
    list.camera.position = {1, 0};
    list.camera.orthographicSize = 5;  // 10 units on 1000 pixels: 100 a unit
    list.camera.background = {1, 0, 0.5f, 1};
    list.world.push_back(Item(Shape::Circle, {1, 2}, {0.5f, 0.5f}));
    list.world.push_back(Item(Shape::Circle, {40, 0}, {1, 1}));  // off the canvas
    list.screen.push_back(Item(Shape::Triangle, {50, 100}, {20, 10}, true));
    DrawItem text = Item(Shape::Rect, {300, 900}, {0, 0}, true);
    text.kind = DrawItem::Kind::Text;
    text.text = "Level 1";
    text.language = "en";
    text.fontPixels = 23.6f;
    text.rotation = 90;
    list.screen.push_back(text);

    CanvasCommands commands;
    commands.Encode(list, 600, 1000);
    ASSERT_EQ(commands.Count(), 3);
    EXPECT_EQ(commands.background, 0xFF0080u);
    EXPECT_EQ(Op(commands, 0), CanvasCommands::kEllipse);
    EXPECT_FLOAT_EQ(At(commands, 0, 1), 300);  // the camera's x is the canvas's middle
    EXPECT_FLOAT_EQ(At(commands, 0, 2), 300);  // 2 units up from the middle
    EXPECT_FLOAT_EQ(At(commands, 0, 3), 50);
    EXPECT_EQ(Op(commands, 1), CanvasCommands::kTriangle);
    EXPECT_FLOAT_EQ(At(commands, 1, 2), 900);
    EXPECT_EQ(Op(commands, 2), CanvasCommands::kText);
    EXPECT_FLOAT_EQ(At(commands, 2, 12), 24);
    EXPECT_NEAR(At(commands, 2, 5), -1.5707964f, 1e-6f);  // counter-clockwise is a negative turn
    ASSERT_EQ(commands.texts.size(), 2u);
    EXPECT_EQ(std::string(commands.texts[static_cast<std::size_t>(2 * At(commands, 2, 14))]), "Level 1");
    EXPECT_EQ(std::string(commands.texts[static_cast<std::size_t>(2 * At(commands, 2, 14) + 1)]), "en");
}

TEST(CanvasCommands, OutlinesRingsAndWhatCannotBeDrawn) {
    DrawList list;
    DrawItem outline = Item(Shape::RoundedRect, {100, 100}, {80, 40}, true);
    outline.cornerRadius = 2;
    outline.thickness = 6;
    list.screen.push_back(outline);
    DrawItem thick = Item(Shape::Rect, {100, 100}, {80, 40}, true);
    thick.thickness = 50;
    list.screen.push_back(thick);
    DrawItem ring = Item(Shape::Ring, {100, 100}, {40, 40}, true);
    ring.thickness = 5;
    list.screen.push_back(ring);
    DrawItem noRing = ring;
    noRing.thickness = 0;
    list.screen.push_back(noRing);
    DrawItem clear = Item(Shape::Rect, {100, 100}, {10, 10}, true);
    clear.color.a = 0;
    list.screen.push_back(clear);
    DrawItem broken = Item(Shape::Rect, {std::numeric_limits<float>::quiet_NaN(), 0}, {10, 10}, true);
    list.screen.push_back(broken);
    DrawItem image = Item(Shape::Rect, {100, 100}, {10, 10}, true);
    image.kind = DrawItem::Kind::Image;
    image.image = "icon.png";
    list.screen.push_back(image);

    CanvasCommands commands;
    commands.Encode(list, 400, 400);
    ASSERT_EQ(commands.Count(), 3);
    EXPECT_EQ(Op(commands, 0), CanvasCommands::kOutline);
    EXPECT_FLOAT_EQ(At(commands, 0, 11), 6);   // the band
    EXPECT_FLOAT_EQ(At(commands, 0, 10), 6);   // corners as round as the band is wide
    EXPECT_EQ(Op(commands, 1), CanvasCommands::kOutline);
    EXPECT_FLOAT_EQ(At(commands, 1, 11), 20);  // at most half the box: filled
    EXPECT_FLOAT_EQ(At(commands, 1, 10), 0);   // a sharp box keeps sharp corners
    EXPECT_EQ(Op(commands, 2), CanvasCommands::kRing);
    EXPECT_FLOAT_EQ(At(commands, 2, 11), 0.75f);
    EXPECT_TRUE(commands.skippedImage);
}

}  // namespace
