/*
 * Picks the concrete backend for each engine interface, with the headless flag deciding first. The
 * caller gets a unique_ptr to the interface and owns it. Only opening a window can leave the
 * caller with no object, since sound falls back to a silent device.
 */
#include "platform/sdl/SdlBackends.h"

#include "platform/engine/Log.h"
#include "platform/sdl/HeadlessDisplay.h"
#include "platform/sdl/MixerSoundDevice.h"
#include "platform/sdl/QuietAlsa.h"
#include "platform/sdl/SdlSystemServices.h"
#include "platform/desktop/SilentSoundDevice.h"
#include "platform/sdl/WindowDisplay.h"

namespace Platform::Sdl {

std::unique_ptr<Display> CreateDisplay(bool headless, int width, int height, std::string* error,
                                       const std::string& title, const std::optional<WindowPlacement>& restore) {
    // One bad side replaces both, so the shape stays sensible: 800 x 0 becomes 540 x 960.
    if (width <= 0 || height <= 0) {
        width = kDefaultWidth;
        height = kDefaultHeight;
    }
    if (headless) return std::make_unique<HeadlessDisplay>(width, height);
    return WindowDisplay::Open(width, height, title, error, restore);
}

std::optional<WindowPlacement> PlacementOf(const Display& display) {
    if (const auto* window = dynamic_cast<const WindowDisplay*>(&display)) return window->Placement();
    return std::nullopt;
}

std::unique_ptr<SoundDevice> CreateSoundDevice(bool headless) {
    if (headless) return std::make_unique<Desktop::SilentSoundDevice>();
    std::string reason;
    {
        // Lives only for this block: alsa-lib's own handler is back before the log line below, and
        // also once an opened device is returned.
        const QuietAlsa quiet;  // a failure is said here, in one line
        if (auto device = MixerSoundDevice::Open(&reason)) return device;
    }
    Log::Line("Sound: " + reason + "; the game runs silent");
    return std::make_unique<Desktop::SilentSoundDevice>();
}

std::unique_ptr<SystemServices> CreateSystemServices(bool headless) {
    SdlSystemServices::Options options;
    options.headless = headless;
    return std::make_unique<SdlSystemServices>(options);
}

}  // namespace Platform::Sdl
