// Pictures drawn headless: same bytes on every run, shapes where the camera puts them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "SdlTestSupport.h"
#include "platform/desktop/FileStorage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameWriter.h"
#include "platform/sdl/SdlBackends.h"

namespace {

using namespace SdlTest;
using Platform::Color;
using Platform::DrawList;
using Platform::Shape;

// Uses EXPECT because gtest's ASSERT macros return without a value and cannot stand in a function
// that returns one. A failed creation is therefore reported here, but the caller still receives
// the null pointer.
std::unique_ptr<Platform::Display> Headless(int w = 540, int h = 960) {
    std::string error;
    auto display = Platform::Sdl::CreateDisplay(true, w, h, &error);
    EXPECT_TRUE(display) << error;
    return display;
}

// A test run with PINDRIFT_KEEP_PICTURES=dir keeps the sample scene for looking at.
void KeepForLooking(const std::string& path, const std::string& name) {
    // Without the variable getenv gives null and nothing is copied, so ordinary runs leave no
    // files behind.
    if (const char* dir = std::getenv("PINDRIFT_KEEP_PICTURES")) {
        std::filesystem::copy_file(path, std::filesystem::path(dir) / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

TEST(HeadlessDrawing, SampleSceneIsTheSameEveryTimeAndHasItsColoursWhereExpected) {
    TempDir dir;
    const DrawList scene = SampleScene();
    auto first = Headless();
    ASSERT_TRUE(SaveShot(*first, scene, dir.File("a.png")));
    ASSERT_TRUE(SaveShot(*first, scene, dir.File("b.png")));  // same display, warm caches
    ASSERT_TRUE(SaveShot(*Headless(), scene, dir.File("c.png")));  // a fresh one
    KeepForLooking(dir.File("a.png"), "headless-sample.png");

    const auto bytes = ReadBytes(dir.File("a.png"));
    // Two unreadable files could compare equal as empty, so the comparisons below mean something
    // only once the first is known to hold bytes.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes, ReadBytes(dir.File("b.png")));
    EXPECT_EQ(bytes, ReadBytes(dir.File("c.png")));

    Picture pic(dir.File("a.png"));
    ASSERT_TRUE(pic.Loaded());
    ASSERT_EQ(pic.Width(), 540);
    ASSERT_EQ(pic.Height(), 960);
    EXPECT_EQ(pic.At(0, 0), kBackgroundRgb);
    EXPECT_EQ(pic.At(539, 959), kBackgroundRgb);
    // Picture rows are counted from the bottom here, like the scene's own y, so adding to y moves
    // towards the top edge.
    EXPECT_EQ(pic.At(270, 672), (Rgb{255, 0, 0})) << "red circle's centre";
    EXPECT_EQ(pic.At(270, 672 + 85), (Rgb{255, 0, 0})) << "inside its top edge";
    EXPECT_EQ(pic.At(270, 672 + 100), kBackgroundRgb) << "outside its top edge";
    // Half green over the background.
    EXPECT_TRUE(Near(pic.At(270 - 144, 480), Rgb{13, 140, 15}, 3)) << pic.At(270 - 144, 480);
    EXPECT_TRUE(Near(pic.At(270 + 144, 480), Rgb{51, 102, 255}, 3)) << pic.At(270 + 144, 480);
    EXPECT_EQ(pic.At(270, 288), kBackgroundRgb) << "the ring's hole";
    EXPECT_EQ(pic.At(270 + 137, 288), (Rgb{255, 255, 255})) << "the ring's band, 130 to 144 px out";

    // The button at (270, 120) from the bottom left, with text over it.
    const Rgb orange{230, 115, 26};
    EXPECT_EQ(pic.At(270 - 150, 120), orange);
    EXPECT_EQ(pic.At(270 - 159, 120 + 44), kBackgroundRgb) << "rounded-off corner";
    // Counts pure white pixels in a 140 by 30 window around the label's centre at (270, 120).
    // Smoothed glyph edges do not count, and the low bar of 100 out of 4200 leaves room for the
    // font's exact shapes.
    int white = 0;
    for (int x = 200; x < 340; ++x) {
        for (int y = 105; y < 135; ++y) white += pic.At(x, y) == Rgb{255, 255, 255};
    }
    EXPECT_GT(white, 100) << "the label's glyphs";
}

TEST(HeadlessDrawing, CameraMapsWorldYUpAroundItsPositionAndScreenItemsFromTheBottomLeft) {
    TempDir dir;
    DrawList list;
    list.camera.position = {2, 10};
    list.camera.orthographicSize = 5;  // 96 pixels a unit on 960 rows
    list.camera.background = kBackground;
    list.world.push_back(Disc({3, 12}, 0.5f, {1, 0, 0, 1}));     // (270 + 96, 480 + 192)
    list.world.push_back(Disc({2, 10}, 0.5f, {0, 1, 0, 1}));     // the centre
    list.screen.push_back(Disc({30, 40}, 20, {0, 0, 1, 1}));     // pixels
    ASSERT_TRUE(SaveShot(*Headless(), list, dir.File("p.png")));
    Picture pic(dir.File("p.png"));
    ASSERT_TRUE(pic.Loaded());
    // One unit right and two up from the camera at 96 pixels a unit: 270 + 96 = 366 and 480 + 192
    // = 672. The next check looks at 480 - 192 = 288, where an upside-down picture would have put
    // the disc.
    EXPECT_EQ(pic.At(366, 672), (Rgb{255, 0, 0}));
    EXPECT_EQ(pic.At(366, 288), kBackgroundRgb) << "mirrored: y must grow upwards";
    EXPECT_EQ(pic.At(270, 480), (Rgb{0, 255, 0}));
    EXPECT_EQ(pic.At(30, 40), (Rgb{0, 0, 255}));
    // Row 920 is 960 - 40, where the blue disc would be if screen items were measured from the
    // top.
    EXPECT_EQ(pic.At(30, 920), kBackgroundRgb);
}

TEST(HeadlessDrawing, RectanglesTurnCounterClockwiseAndRoundedCornersAreCut) {
    TempDir dir;
    DrawList list;
    // Twice 10 units fill the 960 rows, which makes 48 pixels a unit; five units up is then 240
    // pixels above the middle row.
    list.camera.orthographicSize = 10;
    list.camera.background = kBackground;
    // A long bar turned 45 degrees: it must run from bottom left to top right.
    list.world.push_back(Box(Shape::Rect, {0, 5}, {6, 0.5f}, {1, 1, 0, 1}, 45));
    // A rounded box at the screen's lower half.
    list.world.push_back(Box(Shape::RoundedRect, {0, -5}, {6, 4}, {0, 1, 1, 1}, 0, 1));
    ASSERT_TRUE(SaveShot(*Headless(), list, dir.File("r.png")));
    Picture pic(dir.File("r.png"));
    ASSERT_TRUE(pic.Loaded());
    const int cx = 270, barY = 480 + 240, d = 48;  // one unit along each axis
    // One unit right and one up is about 1.41 units from the bar's centre, well within its half
    // length of 3. The mirrored points lie the same distance across the bar, far beyond its half
    // thickness of 0.25. A clockwise turn would swap all four results.
    EXPECT_EQ(pic.At(cx + d, barY + d), (Rgb{255, 255, 0}));
    EXPECT_EQ(pic.At(cx - d, barY - d), (Rgb{255, 255, 0}));
    EXPECT_EQ(pic.At(cx + d, barY - d), kBackgroundRgb);
    EXPECT_EQ(pic.At(cx - d, barY + d), kBackgroundRgb);

    const int boxY = 480 - 240;
    EXPECT_EQ(pic.At(cx, boxY), (Rgb{0, 255, 255}));
    // The box is 6 units wide, so its left edge is 3 * 48 = 144 pixels from the centre; this looks
    // 2 pixels inside it.
    EXPECT_EQ(pic.At(cx - 3 * d + 2, boxY), (Rgb{0, 255, 255})) << "inside the left edge";
    EXPECT_EQ(pic.At(cx, boxY + 2 * d - 2), (Rgb{0, 255, 255})) << "inside the top edge";
    // The corner's radius of 1 unit is 48 pixels. This point is 46 pixels left of and 46 above the
    // arc's centre, about 65 away, so it is cut off although it lies inside the box's plain
    // rectangle.
    EXPECT_EQ(pic.At(cx - 3 * d + 2, boxY + 2 * d - 2), kBackgroundRgb) << "the corner is round";
    EXPECT_EQ(pic.At(cx - 3 * d - 3, boxY), kBackgroundRgb);
}

TEST(HeadlessDrawing, BoxesWithAThicknessAreOutlinesRoundedLikeTheirFill) {
    TempDir dir;
    DrawList list;
    list.camera.background = kBackground;
    Platform::DrawItem rounded = Box(Shape::RoundedRect, {270, 480}, {200, 100}, {1, 0, 1, 1}, 0, 30);
    // The band runs inwards from the box's edge. The top edge is at 480 + 50 = 530, so the band
    // fills 522 to 530: the sample at 526 must be coloured and the one at 518 must not.
    rounded.thickness = 8;
    Platform::DrawItem sharp = Box(Shape::Rect, {270, 200}, {100, 60}, {1, 1, 0, 1});
    sharp.thickness = 6;
    // Goes through pointers so that the flag is set on the items themselves before they are added
    // to the list.
    for (Platform::DrawItem* item : {&rounded, &sharp}) {
        item->screenSpace = true;
        list.screen.push_back(*item);
    }
    ASSERT_TRUE(SaveShot(*Headless(), list, dir.File("o.png")));
    Picture pic(dir.File("o.png"));
    ASSERT_TRUE(pic.Loaded());
    const Rgb magenta{255, 0, 255}, yellow{255, 255, 0};
    EXPECT_EQ(pic.At(270, 480 + 50 - 4), magenta) << "the top band";
    EXPECT_EQ(pic.At(270 - 100 + 3, 480), magenta) << "the left band";
    EXPECT_EQ(pic.At(270, 480 - 50 + 2), magenta) << "the bottom band";
    EXPECT_EQ(pic.At(270, 480), kBackgroundRgb) << "no fill";
    EXPECT_EQ(pic.At(270, 480 + 50 - 12), kBackgroundRgb) << "inside the band";
    // With radius 30 the arc's centre is at (-70, 20) from the middle of the box. This point, at
    // (-99, 49), is 41 pixels from it and so outside the curve.
    EXPECT_EQ(pic.At(270 - 100 + 1, 480 + 50 - 1), kBackgroundRgb) << "the corner is round";
    // At (-90, 40) from the middle the distance to the arc's centre is about 28.3, between the
    // band's inner radius of 22 and its outer one of 30. An outline with square inner corners or a
    // thinner bend would miss it.
    EXPECT_TRUE(Near(pic.At(270 - 100 + 10, 480 + 50 - 10), magenta, 8)) << "on the corner's arc";
    // Two pixels in from both edges is within the 6 pixel band, and would be cut away if this box
    // were rounded too.
    EXPECT_EQ(pic.At(270 - 50 + 2, 200 + 30 - 2), yellow) << "a sharp box's corner is square";
    EXPECT_EQ(pic.At(270 + 50 - 3, 200), yellow);
    EXPECT_EQ(pic.At(270, 200), kBackgroundRgb);
}

TEST(HeadlessDrawing, TrianglesStandOnTheirBaseAndTurnLikeBoxes) {
    TempDir dir;
    DrawList list;
    list.camera.orthographicSize = 10;
    list.camera.background = kBackground;
    // Upright in the upper half; turned a quarter counter-clockwise (apex to the left) below.
    list.world.push_back(Box(Shape::Triangle, {0, 5}, {4, 4}, {1, 0, 1, 1}));
    list.world.push_back(Box(Shape::Triangle, {0, -5}, {4, 4}, {1, 0, 1, 1}, 90));
    ASSERT_TRUE(SaveShot(*Headless(), list, dir.File("t.png")));
    Picture pic(dir.File("t.png"));
    ASSERT_TRUE(pic.Loaded());
    const int cx = 270, upY = 480 + 240, downY = 480 - 240, d = 48;
    const Rgb magenta{255, 0, 255};
    EXPECT_EQ(pic.At(cx, upY), magenta);
    // Each side moves in by half a pixel per row, as the triangle is 192 pixels high and 96 wide
    // on either side of its middle. Three rows above the base the edge is 1.5 pixels in, so 6
    // pixels in is coloured.
    EXPECT_EQ(pic.At(cx - 2 * d + 6, upY - 2 * d + 3), magenta) << "a corner of the base";
    EXPECT_EQ(pic.At(cx - 2 * d + 4, upY + 2 * d - 4), kBackgroundRgb) << "beside the apex";
    // Eight rows below the apex the triangle is only 4 pixels wide on either side, so the sample
    // has to sit on the middle column.
    EXPECT_EQ(pic.At(cx, upY + 2 * d - 8), magenta) << "below the apex";
    // This point would be coloured with the apex on the right as well, since it would then lie in
    // the base. The two checks after it settle the direction.
    EXPECT_EQ(pic.At(cx - 2 * d + 8, downY), magenta) << "the turned apex points left";
    EXPECT_EQ(pic.At(cx - 2 * d + 4, downY + 2 * d - 4), kBackgroundRgb);
    // Four pixels in from the base the triangle reaches 94 pixels from its middle row, and the
    // sample is at 92. A clockwise turn would leave this point bare and colour the one before.
    EXPECT_EQ(pic.At(cx + 2 * d - 4, downY + 2 * d - 4), magenta) << "its base is on the right";
}

TEST(HeadlessDrawing, TextSitsByItsAlignmentAndMeasuresLikeItDraws) {
    TempDir dir;
    auto display = Headless();
    const Platform::TextMetrics one = display->MeasureText("Level 1", 40, "en");
    const Platform::TextMetrics longer = display->MeasureText("Level 1200", 40, "en");
    const Platform::TextMetrics twoLines = display->MeasureText("Level\n1200", 40, "en");
    // The bounds on the measurements are loose on purpose of comparison: they fix the order of the
    // sizes and a rough line height, not the font's exact numbers.
    EXPECT_GT(one.width, 80);
    EXPECT_GT(longer.width, one.width);
    EXPECT_GT(one.height, 40 * 1.1f);
    EXPECT_LT(twoLines.width, longer.width);
    EXPECT_GT(twoLines.height, 2 * one.height * 0.9f);

    DrawList list;
    list.camera.background = kBackground;
    list.screen.push_back(Label("Level 1", {100, 300}, 40, {1, 1, 1, 1}, 0.0f));    // starts at x 100
    list.screen.push_back(Label("Level 1", {440, 600}, 40, {1, 1, 1, 1}, 1.0f));    // ends at x 440
    ASSERT_TRUE(SaveShot(*display, list, dir.File("t.png")));
    Picture pic(dir.File("t.png"));
    ASSERT_TRUE(pic.Loaded());
    // Finds the first and last column from x0 up to, but not including, x1 that has a pixel unlike
    // the background within 20 rows of y. Gives -1 for both when there is none. The two labels are
    // 300 rows apart, so neither scan can pick up the other's ink.
    const auto inkColumns = [&](int x0, int x1, int y) {
        int first = -1, last = -1;
        for (int x = x0; x < x1; ++x) {
            for (int dy = -20; dy <= 20; ++dy) {
                if (pic.At(x, y + dy) != kBackgroundRgb) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
            }
        }
        return std::pair{first, last};
    };
    const auto [leftFirst, leftLast] = inkColumns(0, 540, 300);
    const auto [rightFirst, rightLast] = inkColumns(0, 540, 600);
    // Ink may begin a little after the box does, because a glyph has its own space on the left; up
    // to 6 pixels are allowed, but nothing before x 100.
    EXPECT_GE(leftFirst, 100);
    EXPECT_LE(leftFirst, 106);
    EXPECT_LE(rightLast, 440);
    // The same text in boxes [100, 100 + w] and [440 - w, 440]: its ink moves by 340 - w.
    EXPECT_NEAR(rightFirst - leftFirst, 340 - one.width, 1);
    EXPECT_NEAR(rightLast - leftLast, 340 - one.width, 1);
}

TEST(HeadlessDrawing, PicturesAreScaledAndTintedAndAMissingOneIsLoggedOnce) {
    TempDir dir;
    SDL_Surface* grey = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(grey, nullptr, SDL_MapRGBA(grey->format, 200, 200, 200, 255));
    std::string greyPng;
    ASSERT_TRUE(Platform::Sdl::EncodePng(grey, &greyPng));
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the picture is loaded.
    std::ofstream(dir.File("grey.png"), std::ios::binary) << greyPng;
    SDL_FreeSurface(grey);

    DrawList list;
    list.camera.background = kBackground;
    Platform::DrawItem picture;
    picture.kind = Platform::DrawItem::Kind::Image;
    picture.image = dir.File("grey.png");
    picture.center = {100, 100};
    picture.size = {60, 40};
    // The tint multiplies each channel of the grey 200: 200 * 1, 200 * 0.5 and 200 * 0 give the
    // expected (200, 100, 0).
    picture.color = {1, 0.5f, 0, 1};
    list.screen.push_back(picture);
    // The list already has its own copy of the item, so changing the path here affects just the
    // second one.
    picture.image = dir.File("missing.png");
    list.screen.push_back(picture);

    // Has to exist before the first shot, as the missing picture is logged while drawing.
    LogCapture log;
    auto display = Headless();
    ASSERT_TRUE(SaveShot(*display, list, dir.File("a.png")));
    ASSERT_TRUE(SaveShot(*display, list, dir.File("b.png")));
    EXPECT_EQ(log.lines.size(), 1u) << "one line for the missing picture, not one per frame";
    Picture pic(dir.File("b.png"));
    ASSERT_TRUE(pic.Loaded());
    EXPECT_TRUE(Near(pic.At(100, 100), Rgb{200, 100, 0}, 2)) << pic.At(100, 100);
    // Centred on (100, 100), 60 by 40 covers x 70 to 130 and y 80 to 120. The 8 by 8 source must
    // be stretched to reach (72, 82), and y 125 below is already past the top.
    EXPECT_TRUE(Near(pic.At(72, 82), Rgb{200, 100, 0}, 2)) << "inside a corner of 60 x 40";
    EXPECT_EQ(pic.At(100, 125), kBackgroundRgb);
}

TEST(HeadlessDrawing, BrokenOrHugeItemsAreSkippedAndTheRestIsDrawn) {
    TempDir dir;
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    DrawList list;
    list.camera.background = kBackground;
    list.screen.push_back(Disc({nan, 10}, 50, {1, 1, 1, 1}));
    list.screen.push_back(Disc({10, 10}, inf, {1, 1, 1, 1}));
    list.screen.push_back(Box(Shape::Rect, {270, 480}, {1e7f, 1e7f}, {1, 1, 1, 1}, 10));  // would need terabytes
    Platform::DrawItem label = Label("x", {100, 100}, nan, {1, 1, 1, 1});
    list.screen.push_back(label);
    // Comes last in the list, so it appears only if the broken items before it did not end the
    // drawing.
    list.screen.push_back(Disc({270, 480}, 40, {1, 0, 0, 1}));
    ASSERT_TRUE(SaveShot(*Headless(), list, dir.File("s.png")));
    Picture pic(dir.File("s.png"));
    ASSERT_TRUE(pic.Loaded());
    EXPECT_EQ(pic.At(270, 480), (Rgb{255, 0, 0}));
    // The endless disc or the huge box would have painted this point white.
    EXPECT_EQ(pic.At(10, 900), kBackgroundRgb);
}

// A caption sits on its optical centre in every script: the body of its letters (a Latin capital,
// a Devanagari letter up to its headline, an ideograph) is centred on the point it is drawn at,
// whatever the font's own ascent and descent. Text in Latin letters sits alike in every language.
TEST(HeadlessDrawing, TextIsCentredOnTheBodyOfItsScriptsLettersInEveryScript) {
    struct Case {
        const char* language;
        const char* letter;  // the script's body, without marks above or below
    };
    const Case cases[] = {{"en", "H"},        {"ru", "\u041d"}, {"hi", "\u0915"}, {"bn", "\u0995"},
                          {"ta", "\u0b95"},   {"th", "\u0e01"}, {"ar", "\u0627"}, {"zh-Hans", "\u4e2d"},
                          {"ja", "\u4e2d"},   {"ko", "\ud55c"}, {"hi", "H"}};
    TempDir dir;
    auto display = Headless(200, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.letter);
        DrawList list;
        list.camera.background = kBackground;
        Platform::DrawItem label = Label(c.letter, {100, 100}, 80, {1, 1, 1, 1});
        // The language is set along with the letter; the last case pairs Hindi with a Latin H to
        // show that the letter's script decides, not the language.
        label.language = c.language;
        list.screen.push_back(label);
        ASSERT_TRUE(SaveShot(*display, list, dir.File("c.png")));
        Picture pic(dir.File("c.png"));
        ASSERT_TRUE(pic.Loaded());
        // Starts with the range inside out, so that a picture without ink leaves `high` below
        // `low` and fails the check after the loop instead of passing with a made-up centre.
        int low = pic.Height(), high = -1;
        for (int y = 0; y < pic.Height(); ++y)
            for (int x = 0; x < pic.Width(); ++x)
                if (pic.At(x, y).r > 128) {
                    low = std::min(low, y);
                    high = std::max(high, y);
                }
        ASSERT_GE(high, low) << "the letter was drawn";
        // The middle of the inked rows must be the row the label was placed at: ink from 71 to
        // 129, for example, gives exactly 100.
        EXPECT_NEAR(0.5 * (low + high), 100, 1.5) << "ink from " << low << " to " << high;
    }
}

TEST(HeadlessDrawing, AScreenshotIsKeptInStorageAndOneThatCannotBeIsLogged) {
    TempDir dir;
    Platform::Desktop::FileStorage files(dir.File("data"));
    Platform::FrameWriter writer;
    auto display = Headless();
    Platform::Engine engine({540, 960, 1}, display.get(), nullptr);
    engine.SetStorage(&files, &writer);
    // The key is relative to the storage folder, and the "shots" folder does not exist yet:
    // keeping the picture has to create it.
    engine.RequestScreenshot("shots/first.png");
    engine.Frame();  // the frame writer keeps it as the frame ends
    Picture pic(dir.File("data/shots/first.png"));
    ASSERT_TRUE(pic.Loaded());
    EXPECT_EQ(pic.Width(), 540);

    // A file where its folder should be: nothing can be written there, even by root.
    std::ofstream(dir.File("data/blocked")) << "x";
    LogCapture log;
    engine.RequestScreenshot("blocked/second.png");
    engine.Frame();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("screenshot not saved: " + dir.File("data/blocked/second.png")), std::string::npos)
        << log.lines[0];

    // Only a .png name takes a screenshot: the app's own files keep what they hold.
    std::ofstream(dir.File("data/prefs.json")) << "{}";
    for (const std::string& key : std::vector<std::string>{"prefs.json", "prefs.json.tmp", "analytics.jsonl",
                                                           std::string("a\0b.png", 7), "shots/", "shots/png"}) {
        SCOPED_TRACE(key);
        log.lines.clear();
        // Starts empty so that "told no" differs from "never told": an empty optional does not
        // equal false, so the check below fails if the callback is not called during the frame.
        std::optional<bool> kept;
        engine.RequestScreenshot(key, [&kept](bool k) { kept = k; });
        engine.Frame();
        EXPECT_EQ(kept, false);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0], "screenshot not saved: " + Platform::ScreenshotKeyProblem(key));
    }
    std::string kept;
    std::getline(std::ifstream(dir.File("data/prefs.json")), kept);
    EXPECT_EQ(kept, "{}");
    // A key cut at its zero byte would have left a file called "a".
    EXPECT_FALSE(std::filesystem::exists(dir.File("data/a")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("data/analytics.jsonl")));
    // An empty answer means that the key is fine; capitals in the ending and a space in the name
    // are accepted.
    EXPECT_EQ(Platform::ScreenshotKeyProblem("Shots/Level 2.PNG"), "");
}

TEST(HeadlessDisplay, HasTheGivenSizeOrTheDefaultAndLeavesScriptedInputAlone) {
    std::string error;
    auto sized = Platform::Sdl::CreateDisplay(true, 300, 400, &error);
    ASSERT_TRUE(sized);
    EXPECT_TRUE(sized->Headless());
    EXPECT_EQ(sized->Width(), 300);
    EXPECT_EQ(sized->Height(), 400);
    // Zero for both sides asks for the default size.
    auto standard = Platform::Sdl::CreateDisplay(true, 0, 0, &error);
    EXPECT_EQ(standard->Width(), 540);
    EXPECT_EQ(standard->Height(), 960);

    Platform::FrameInput input;
    input.primaryPressed = true;
    input.pointer = {10, 20};
    // A window would fill the input from its events; the headless display must hand back the press
    // and pointer a script has put there.
    sized->Poll(input);
    EXPECT_TRUE(input.primaryPressed);
    EXPECT_EQ(input.pointer, (Platform::Vec2{10, 20}));
}

}  // namespace
