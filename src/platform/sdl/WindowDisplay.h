#pragma once
// The windowed display: a resizable, high-DPI aware portrait window with an accelerated,
// vsynced renderer (software when there is none). Presenting does not pace: the engine's loop
// keeps 60 frames a second. F11 switches fullscreen on and off; the placement (position, size,
// fullscreen) can be read at the end and given back at the next opening. Game controllers are
// opened and closed as they come and go.
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/engine/Backend.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/GameControllers.h"
#include "platform/sdl/InputMapper.h"
#include "platform/sdl/SceneRenderer.h"

namespace Platform::Sdl {

class WindowDisplay final : public Display {
public:
    // Window size in window coordinates, shrunk to fit the screen; nullptr and a one-line reason
    // when no window can be opened. A placement from an earlier run wins over the size when it
    // still fits a screen of this machine (else the window opens centred at that size).
    static std::unique_ptr<WindowDisplay> Open(int width, int height, const std::string& title, std::string* error,
                                               const std::optional<WindowPlacement>& restore = std::nullopt);
    ~WindowDisplay() override;

    bool Headless() const override { return false; }
    int Width() const override;
    int Height() const override;
    void Poll(FrameInput& input) override;
    void Present(const DrawList& list) override;
    bool CaptureScreenshot(const DrawList& list, std::string* png) override;
    TextMetrics MeasureText(const std::string& text, float fontPixels, const std::string& language) override;
    void WaitForEvent(double seconds) override;
    bool Resize(int width, int height) override;

    // Where the window is now; while fullscreen, the window it came from, with fullscreen set.
    WindowPlacement Placement() const;
    bool Fullscreen() const;
    void SetFullscreen(bool fullscreen);

private:
    WindowDisplay() = default;
    void RememberWindowed();

    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    FontLibrary fonts_;
    std::unique_ptr<SceneRenderer> scene_;
    InputMapper input_;
    std::unique_ptr<GameControllers> controllers_;
    WindowPlacement windowed_;  // the window's own place, kept while fullscreen
};

}  // namespace Platform::Sdl
