// The page's frames: requestAnimationFrame through emscripten's main loop, with no thread.
#include <emscripten/emscripten.h>

#include "platform/web/BrowserDisplay.h"
#include "platform/web/BrowserGlue.h"
#include "platform/web/WebBackends.h"

namespace Platform::Web {

namespace {

// How long a still game goes without a frame at most, milliseconds: what falls due in real time
// is looked at now and then.
constexpr double kStillWakeMs = 250;

struct Loop {
    BrowserDisplay* display = nullptr;
    std::function<void(double)> frame;
    std::function<bool()> still;
    double last = 0;

    void Run() {
        const double now = pd_now();
        frame((now - last) / 1000.0);
        last = now;
    }
};

Loop g_loop;

void Tick(void*) {
    if (g_loop.still() && !g_loop.display->Pending() && pd_now() - g_loop.last < kStillWakeMs) return;
    g_loop.Run();
}

}  // namespace

void RunFrames(Display& display, std::function<void(double)> frame, std::function<bool()> still) {
    g_loop.display = &dynamic_cast<BrowserDisplay&>(display);
    g_loop.frame = std::move(frame);
    g_loop.still = std::move(still);
    g_loop.last = pd_now();
    // The browser may end a hidden page without another event: the background starts now.
    g_loop.display->OnHidden([] { g_loop.Run(); });
    emscripten_set_main_loop_arg(Tick, nullptr, 0, 0);
}

}  // namespace Platform::Web
