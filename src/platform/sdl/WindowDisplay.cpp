#include "platform/sdl/WindowDisplay.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/engine/Log.h"

namespace Platform::Sdl {
namespace {

// Shrinks a window that would not fit the screen's usable area, keeping its shape.
void FitToScreen(int& width, int& height) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    const double scale = std::min({1.0, 0.95 * usable.w / width, 0.95 * usable.h / height});
    width = std::max(1, static_cast<int>(width * scale));
    height = std::max(1, static_cast<int>(height * scale));
}

// Whether the machine shows a graphics device to draw with. Without one, GL on Linux is a
// software rasteriser (Mesa's llvmpipe), slower to start and far heavier than SDL's own software
// renderer, which then draws instead.
bool HasGraphicsDevice() {
#ifdef __linux__
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", ec);
#else
    return true;
#endif
}

// Whether a window at this place would show at least a grabbable corner on some screen.
bool OnSomeScreen(const WindowPlacement& p) {
    const int screens = SDL_GetNumVideoDisplays();
    for (int i = 0; i < screens; ++i) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        const SDL_Rect window{p.x, p.y, p.width, p.height};
        SDL_Rect seen{};
        if (SDL_IntersectRect(&window, &bounds, &seen) && seen.w >= 64 && seen.h >= 64) return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<WindowDisplay> WindowDisplay::Open(int width, int height, const std::string& title, std::string* error,
                                                   const std::optional<WindowPlacement>& restore) {
    const auto fail = [&](const std::string& reason) {
        if (error) *error = reason;
        return nullptr;
    };
    // With no display server named and no driver asked for, say so before SDL probes its drivers
    // (the Wayland probe prints its own complaint on the way).
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!asked && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY"))
        return fail("no display available (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    std::unique_ptr<WindowDisplay> display(new WindowDisplay());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no display available: ") + SDL_GetError());
    display->videoStarted_ = true;
    // Without a display server SDL falls back to drivers that draw where nobody can see; they
    // count only when asked for by name (tests ask for "dummy").
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((driver == "offscreen" || driver == "dummy") && !(requested && driver == requested)) {
        return fail("no display available (no X11 or Wayland session; SDL offers only its " + driver + " driver)");
    }

    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (restore) {
        width = restore->width;
        height = restore->height;
        if (OnSomeScreen(*restore)) {
            x = restore->x;
            y = restore->y;
        } else {
            Log::Line("window: the last place is on no screen now; opening centred");
        }
    }
    FitToScreen(width, height);
    display->window_ = SDL_CreateWindow(title.c_str(), x, y, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!display->window_) return fail(std::string("cannot open a window: ") + SDL_GetError());
    display->RememberWindowed();
    if (restore && restore->fullscreen) display->SetFullscreen(true);

    // A renderer asked for by name (SDL_RENDER_DRIVER) is taken as asked.
    if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER) && !HasGraphicsDevice()) {
        Log::Line("Display: no graphics device; drawing in software");
        // The window's surface reaches the screen through X11 or Wayland, not through GL.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        display->renderer_ = SDL_CreateRenderer(display->window_, -1, SDL_RENDERER_SOFTWARE);
    } else {
        display->renderer_ = SDL_CreateRenderer(display->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (!display->renderer_) {
        Log::Line(std::string("Display: no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        display->renderer_ = SDL_CreateRenderer(display->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!display->renderer_) return fail(std::string("cannot create a renderer: ") + SDL_GetError());
    display->scene_ = std::make_unique<SceneRenderer>(display->renderer_, display->fonts_);
    display->controllers_ = std::make_unique<GameControllers>();
    return display;
}

WindowDisplay::~WindowDisplay() {
    scene_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int WindowDisplay::Width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int WindowDisplay::Height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

bool WindowDisplay::Fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void WindowDisplay::RememberWindowed() {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
}

void WindowDisplay::SetFullscreen(bool fullscreen) {
    if (fullscreen == Fullscreen()) return;
    if (fullscreen) RememberWindowed();
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Line(std::string("window: cannot switch fullscreen (") + SDL_GetError() + ")");
        return;
    }
    // Not every window manager gives the window its place back.
    if (!fullscreen) {
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
}

WindowPlacement WindowDisplay::Placement() const {
    WindowPlacement p = windowed_;
    p.fullscreen = Fullscreen();
    if (!p.fullscreen) {
        SDL_GetWindowPosition(window_, &p.x, &p.y);
        SDL_GetWindowSize(window_, &p.width, &p.height);
    }
    return p;
}

void WindowDisplay::Poll(FrameInput& input) {
    int windowW = 0, windowH = 0, drawableW = 0, drawableH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SDL_GetRendererOutputSize(renderer_, &drawableW, &drawableH);
    input_.BeginFrame(input);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        input.anyEvent = true;
        if (event.type == SDL_RENDER_DEVICE_RESET) scene_->ForgetTextures();
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            SDL_GetWindowSize(window_, &windowW, &windowH);
            SDL_GetRendererOutputSize(renderer_, &drawableW, &drawableH);
        }
        if (controllers_) controllers_->Handle(event);
        input_.Handle(event, input, windowW, windowH, drawableW, drawableH);
    }
    input_.EndFrame(input);
    // Fullscreen is the window's business: the game never sees F11.
    if (std::erase(input.keysPressed, Key::F11) > 0) SetFullscreen(!Fullscreen());
}

void WindowDisplay::Present(const DrawList& list) {
    scene_->Draw(list, Width(), Height());
    SDL_RenderPresent(renderer_);
}

bool WindowDisplay::CaptureScreenshot(const DrawList& list, std::string* png) {
    const int w = Width(), h = Height();
    scene_->Draw(list, w, h);
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!frame || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, frame->pixels, frame->pitch) != 0) {
        Log::Line("Screenshot: cannot read the frame (" + std::string(SDL_GetError()) + ")");
        SDL_FreeSurface(frame);
        return false;
    }
    const bool saved = EncodePng(frame, png);
    SDL_FreeSurface(frame);
    return saved;
}

bool WindowDisplay::Resize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    SetFullscreen(false);
    SDL_SetWindowSize(window_, width, height);
    return true;
}

void WindowDisplay::WaitForEvent(double seconds) {
    // A null event waits without taking the event: Poll reads it.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000));
}

TextMetrics WindowDisplay::MeasureText(const std::string& text, float fontPixels, const std::string& language) {
    return fonts_.Measure(text, fontPixels, language);
}

}  // namespace Platform::Sdl
