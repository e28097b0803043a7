#pragma once
// The rate window of the game scene: opened by the rate prompt, the main screen's rate button and
// the settings panel. Closing it after it was opened from the main screen brings the main screen
// back.
namespace Platform {
class Engine;
class Object;
}  // namespace Platform

namespace Trelvik::Plus {
class RateUsManger;
}

namespace Trelvik::Pindrift {

class CanvasManager;

// Builds the window under canvas, with its window animation.
Plus::RateUsManger& ComposeRateScreen(Platform::Engine& engine, Platform::Object& canvas, CanvasManager& menu);

// What the main screen's rate button does: hide the menu, open the window, come back to the menu.
void OpenRateFromMenu();

}  // namespace Trelvik::Pindrift
