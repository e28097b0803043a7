#pragma once
// F12: a picture of the next frame in the data folder. The log says where it went (or why not)
// and a notice says so for a moment on screen.
#include <cstdint>

namespace Platform {
class Engine;
}

namespace Trelvik::Pindrift {

// Named after the frame it is asked in: screenshot-FRAME.png.
void TakeScreenshot(Platform::Engine& engine, std::uint64_t frame);

}  // namespace Trelvik::Pindrift
