#include "platform/sdl/HeadlessDisplay.h"

#include "platform/engine/Log.h"

namespace Platform::Sdl {

HeadlessDisplay::HeadlessDisplay(int width, int height) : width_(width), height_(height) {}

HeadlessDisplay::~HeadlessDisplay() { DropCanvas(); }

void HeadlessDisplay::DropCanvas() {
    scene_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

bool HeadlessDisplay::Resize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    DropCanvas();  // the next screenshot makes one of the new size
    return true;
}

// Made on the first screenshot and kept: most headless runs never take one.
bool HeadlessDisplay::EnsureCanvas() {
    if (scene_) return true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) {
        Log::Line(std::string("Screenshot: cannot make a software canvas (") + SDL_GetError() + ")");
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = nullptr;
        return false;
    }
    scene_ = std::make_unique<SceneRenderer>(renderer_, fonts_);
    return true;
}

bool HeadlessDisplay::CaptureScreenshot(const DrawList& list, std::string* png) {
    if (!EnsureCanvas()) return false;
    scene_->Draw(list, width_, height_);
    SDL_RenderFlush(renderer_);  // drawing may be queued until now
    return EncodePng(surface_, png);
}

TextMetrics HeadlessDisplay::MeasureText(const std::string& text, float fontPixels, const std::string& language) {
    return fonts_.Measure(text, fontPixels, language);
}

}  // namespace Platform::Sdl
