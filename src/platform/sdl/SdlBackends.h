#pragma once
// The SDL backends behind the engine's interfaces. Nothing here fails hard: a missing display
// is an answer (nullptr and a reason), a missing audio device is a silent device.
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Backend.h"

namespace Platform::Sdl {

inline constexpr int kDefaultWidth = 540;
inline constexpr int kDefaultHeight = 960;

// A headless display, or a window of about width x height (sizes <= 0 mean the defaults), or
// where and as big as an earlier run left it (restore). nullptr with a one-line reason in *error
// when no window can be opened.
std::unique_ptr<Display> CreateDisplay(bool headless, int width, int height, std::string* error,
                                       const std::string& title = "Pindrift",
                                       const std::optional<WindowPlacement>& restore = std::nullopt);
// The window's placement, to give back at the next run; none for a headless display.
std::optional<WindowPlacement> PlacementOf(const Display& display);

// Headless: a silent device. Otherwise the audio device, or, when it cannot be opened, one log
// line and a silent device.
std::unique_ptr<SoundDevice> CreateSoundDevice(bool headless);

std::unique_ptr<SystemServices> CreateSystemServices(bool headless);

}  // namespace Platform::Sdl
