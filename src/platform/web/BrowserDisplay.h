#pragma once
// The page's canvas as the engine's display: the draw list goes to the page in one call a frame
// (CanvasCommands), input comes from emscripten's html5 events queued in a PointerInput. Touch
// events are taken whole (their default prevented), so the browser makes no mouse press of them.
#include <emscripten/html5.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "platform/engine/Backend.h"
#include "platform/web/CanvasCommands.h"
#include "platform/web/PointerInput.h"

namespace Platform::Web {

class BrowserDisplay final : public Display {
public:
    BrowserDisplay();
    ~BrowserDisplay() override;
    BrowserDisplay(const BrowserDisplay&) = delete;
    BrowserDisplay& operator=(const BrowserDisplay&) = delete;

    bool Headless() const override { return false; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Poll(FrameInput& input) override;
    void Present(const DrawList& list) override;
    bool CaptureScreenshot(const DrawList& list, std::string* png) override;
    TextMetrics MeasureText(const std::string& text, float fontPixels, const std::string& language) override;

    // Input waits for the next frame.
    bool Pending() const { return input_.Pending(); }
    // Called as the page is hidden, after the event is queued.
    void OnHidden(std::function<void()> hidden) { onHidden_ = std::move(hidden); }

private:
    static EM_BOOL Touch(int type, const EmscriptenTouchEvent* e, void* self);
    static EM_BOOL Mouse(int type, const EmscriptenMouseEvent* e, void* self);
    static EM_BOOL Keys(int type, const EmscriptenKeyboardEvent* e, void* self);
    static EM_BOOL Visibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
    Vec2 ToPixels(double cssX, double cssY) const;
    void Draw(const DrawList& list);

    int width_ = 1, height_ = 1;
    PointerInput input_;
    CanvasCommands commands_;
    std::function<void()> onHidden_;
    bool drawn_ = false;
    bool warnedImage_ = false;
    // Layout measures the same texts every frame; asking the page once is enough.
    std::map<std::tuple<std::string, int, std::string>, TextMetrics> measured_;
};

}  // namespace Platform::Web
