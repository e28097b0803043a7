#pragma once
// The display of headless runs: no window, nothing drawn per frame. A screenshot draws the list
// with SDL's software renderer into a surface in memory (the same drawing code as the window),
// so it needs no display and gives the same bytes on every run.
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/engine/Backend.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SceneRenderer.h"

namespace Platform::Sdl {

class HeadlessDisplay final : public Display {
public:
    HeadlessDisplay(int width, int height);
    ~HeadlessDisplay() override;

    bool Headless() const override { return true; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    // Leaves input as the caller set it: headless input is scripted.
    void Poll(FrameInput&) override {}
    void Present(const DrawList&) override {}
    bool CaptureScreenshot(const DrawList& list, std::string* png) override;
    TextMetrics MeasureText(const std::string& text, float fontPixels, const std::string& language) override;
    bool Resize(int width, int height) override;

private:
    bool EnsureCanvas();
    void DropCanvas();

    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    FontLibrary fonts_;
    std::unique_ptr<SceneRenderer> scene_;
};

}  // namespace Platform::Sdl
