// The windowed display on SDL's dummy video driver (or a real X server when run by hand with
// SDL_VIDEODRIVER unset under xvfb-run): same pictures as headless, events through Poll.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "SdlTestSupport.h"
#include "platform/sdl/SdlBackends.h"
#include "platform/sdl/SdlSystemServices.h"
#include "platform/desktop/WindowPlacement.h"

namespace {

using namespace SdlTest;

// A fatal assertion can be used only in functions that return nothing, so this one records a
// failure and still returns. Callers have to check for null before they use the window.
std::unique_ptr<Platform::Display> OpenWindow() {
    std::string error;
    auto display = Platform::Sdl::CreateDisplay(false, 540, 960, &error);
    EXPECT_TRUE(display) << error;
    return display;
}

TEST(WindowDisplay, ItsFrameLooksLikeTheHeadlessScreenshot) {
    auto window = OpenWindow();
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->Headless());
    const int w = window->Width(), h = window->Height();
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    std::string error;
    // Made with the size the window really got, not the one asked for, so that the two pictures
    // can be compared pixel by pixel.
    auto headless = Platform::Sdl::CreateDisplay(true, w, h, &error);

    // The sample scene scaled to the window (which may have been fitted to a small screen).
    Platform::DrawList scene = SampleScene();
    // The scene is laid out for a height of 960. In a window 720 high everything shrinks by 0.75,
    // so a 40 pixel font becomes 30. Both axes use the factor from the height, which keeps the
    // shapes undistorted.
    for (auto& item : scene.screen) {
        item.center = item.center * (h / 960.0f);
        item.size = item.size * (h / 960.0f);
        item.cornerRadius *= h / 960.0f;
        item.fontPixels *= h / 960.0f;
    }
    TempDir dir;
    window->Present(scene);
    ASSERT_TRUE(SaveShot(*window, scene, dir.File("window.png")));
    ASSERT_TRUE(SaveShot(*headless, scene, dir.File("headless.png")));
    // Setting the variable to a directory keeps the window's picture for looking at. The copy is
    // made before the comparison, so it is there even when the comparison fails.
    if (const char* keep = std::getenv("PINDRIFT_KEEP_PICTURES")) {
        std::filesystem::copy_file(dir.File("window.png"), std::filesystem::path(keep) / "window-sample.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    Picture a(dir.File("window.png")), b(dir.File("headless.png"));
    ASSERT_TRUE(a.Loaded());
    ASSERT_TRUE(b.Loaded());
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    // A GPU renderer places and filters edges a little differently (sub-pixel positions, where
    // the software renderer rounds); shapes and colours must agree to within a pixel.
    const auto nearby = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = std::clamp(x + dx, 0, w - 1), ny = std::clamp(y + dy, 0, h - 1);
                if (Near(a.At(x, y), b.At(nx, ny), 24)) return true;
            }
        }
        return false;
    };
    long far = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) far += !nearby(x, y);
    }
    // Half a percent of the pixels may differ. At 540 by 960 that is 518400 / 200 = 2592.
    EXPECT_LT(far, static_cast<long>(w) * h / 200) << "pixels that differ clearly";
    // Two blank pictures would agree perfectly, so one point inside a shape and one corner are
    // also checked against fixed colours.
    EXPECT_EQ(a.At(w / 2, h * 7 / 10), (Rgb{255, 0, 0}));
    EXPECT_EQ(a.At(0, 0), kBackgroundRgb);
}

TEST(WindowDisplay, PollReportsPushedEventsInDrawablePixels) {
    auto window = OpenWindow();
    ASSERT_TRUE(window);
    Platform::FrameInput input;
    window->Poll(input);  // drain what the window's opening produced

    SDL_Event press{};
    // SDL measures the pointer from the top left corner with y growing downwards. The game's y
    // grows upwards, so a press at y = 0 must come out near the window's height.
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 0;
    press.button.y = 0;
    SDL_PushEvent(&press);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F12;
    SDL_PushEvent(&key);
    // Both events are waiting, and one call has to deliver them together.
    window->Poll(input);
    EXPECT_TRUE(input.primaryPressed);
    EXPECT_EQ(input.keysPressed, std::vector<int>{Platform::Key::F12});
    EXPECT_NEAR(input.pointer.y, window->Height(), 2.0f) << "the top row is the highest y";

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The same input object is used again, so this also shows that Poll clears what lasts one
    // frame. The press is over after the frame it happened in, while the held state stays because
    // no release has arrived.
    window->Poll(input);
    EXPECT_TRUE(input.quit);
    EXPECT_FALSE(input.primaryPressed);
    EXPECT_TRUE(input.primaryDown) << "still held";
}

TEST(WindowDisplay, OpensWhereItWasLeftAndKeepsItsWindowedPlaceWhileFullscreen) {
    const Platform::WindowPlacement left{40, 30, 400, 600, false};  // fits the dummy screen
    std::string error;
    // The size asked for, 540 by 960, is only the default. The saved place brings its own 400 by
    // 600, and that has to win.
    auto window = Platform::Sdl::CreateDisplay(false, 540, 960, &error, "Pindrift", left);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(Platform::Sdl::PlacementOf(*window), left);

    // F11 switches fullscreen on and off; the game never sees the key.
    Platform::FrameInput input;
    window->Poll(input);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&key);
    window->Poll(input);
    EXPECT_TRUE(input.keysPressed.empty());
    // While fullscreen, the placement must not report the size of the screen. Otherwise a game
    // closed in fullscreen would lose its windowed place at the next start.
    Platform::WindowPlacement full = left;
    full.fullscreen = true;
    EXPECT_EQ(Platform::Sdl::PlacementOf(*window), full) << "the window's own place is kept for later";
    // SDL copies an event when it is pushed, so the same one can be sent again to switch back.
    SDL_PushEvent(&key);
    window->Poll(input);
    EXPECT_EQ(Platform::Sdl::PlacementOf(*window), left);

    std::string headlessError;
    // Without a window there is no place to report, which is different from a place at zero.
    EXPECT_EQ(Platform::Sdl::PlacementOf(*Platform::Sdl::CreateDisplay(true, 540, 960, &headlessError)), std::nullopt);
}

// The saved size differs from the default 540 by 960, so finding 420 by 700 shows that only the
// position was given up. The exact centre depends on the screen, so the test just checks that x
// has changed to something smaller.
TEST(WindowDisplay, APlaceOnNoScreenOpensCentredAtItsSize) {
    std::string error;
    auto window = Platform::Sdl::CreateDisplay(false, 540, 960, &error, "Pindrift",
                                               Platform::WindowPlacement{90000, 90000, 420, 700, false});
    ASSERT_TRUE(window) << error;
    const auto placement = Platform::Sdl::PlacementOf(*window);
    ASSERT_TRUE(placement);
    EXPECT_LT(placement->x, 90000);
    EXPECT_EQ(placement->width, 420);
    EXPECT_EQ(placement->height, 700);
}

// A negative x is valid, since a window can hang over the left edge. The reason may be left out by
// passing null. Among the bad texts, 2147483648 is one more than a 32-bit int holds and must be
// refused rather than wrap to a negative height. The 2000 brackets are reported as too long and
// not as bad JSON, so the length is checked before the content.
TEST(WindowPlacement, ReadsBackWhatItWritesAndRejectsWhatNoWindowCouldBe) {
    const Platform::WindowPlacement p{-20, 35, 600, 900, true};
    EXPECT_EQ(Platform::Desktop::ParseWindowPlacement(Platform::Desktop::FormatWindowPlacement(p), nullptr), p);
    const std::pair<std::string, std::string> bad[] = {
        {"", "not a JSON object"},
        {"[1,2]", "not a JSON object"},
        {R"({"x":1,"y":2,"width":500})", "no plausible size"},
        {R"({"x":"1","y":2,"width":500,"height":800})", "no position"},
        {R"({"x":1,"y":2,"width":5,"height":800})", "no plausible size"},
        {R"({"x":1,"y":2,"width":500,"height":2147483648})", "no plausible size"},
        {R"({"x":1,"y":2,"width":500,"height":800,"fullscreen":1})", "fullscreen is not true or false"},
        {std::string(2000, '['), "too long"},
    };
    for (const auto& [text, why] : bad) {
        // Shortened so that the text of 2000 brackets does not flood the failure message.
        SCOPED_TRACE(text.substr(0, 60));
        std::string reason;
        EXPECT_EQ(Platform::Desktop::ParseWindowPlacement(text, &reason), std::nullopt);
        EXPECT_EQ(reason, why);
    }
}

TEST(WindowDisplay, NoVideoMeansNoDisplayAndAOneLineReason) {
    // With neither an X display nor a Wayland one to find, the machine running the tests cannot
    // supply a real screen.
    EnvOverride noDisplay("DISPLAY", nullptr);
    EnvOverride noWayland("WAYLAND_DISPLAY", nullptr);
    EnvOverride noRuntime("XDG_RUNTIME_DIR", nullptr);  // Wayland would try its default socket
    // A driver that does not exist, and none named (SDL would pick its invisible offscreen one).
    for (const char* driver : {"no-such-driver", static_cast<const char*>(nullptr)}) {
        EnvOverride video("SDL_VIDEODRIVER", driver);
        std::string error;
        EXPECT_FALSE(Platform::Sdl::CreateDisplay(false, 540, 960, &error)) << (driver ? driver : "(none named)");
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos);
        // Tried under the same settings, so a failure above cannot come from something that
        // headless drawing needs as well.
        EXPECT_TRUE(Platform::Sdl::CreateDisplay(true, 540, 960, &error)) << "headless needs no video";
    }
}

TEST(WindowDisplay, ClipboardGoesToTheSystemWhileAWindowIsOpen) {
    auto window = OpenWindow();
    ASSERT_TRUE(window);
    // The services are made separately from the window and are not handed it. Both work on SDL's
    // global video state, so the window has to stay open during the test.
    auto services = Platform::Sdl::CreateSystemServices(false);
    EXPECT_TRUE(services->SetClipboardText("关卡 12 https://example.test"));
    // Read through SDL directly and not through the services, so a text merely held in memory
    // would not pass. SDL hands over a copy that the caller must release with SDL_free.
    char* held = SDL_GetClipboardText();
    EXPECT_STREQ(held, "关卡 12 https://example.test");
    SDL_free(held);
}

}  // namespace
