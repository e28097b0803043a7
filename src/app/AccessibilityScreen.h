#pragma once
// The accessibility panel of the game scene, opened from the settings panel, and the veil that
// stands in for the camera's moves under reduced motion.
namespace Platform {
class Engine;
class Object;
}  // namespace Platform

namespace Trelvik::Pindrift {

// Builds the panel under canvas.
void ComposeAccessibilityScreen(Platform::Engine& engine, Platform::Object& canvas);
// Builds the veil under canvas: call before the game's screens, so it covers the board only.
void ComposeMotionVeil(Platform::Engine& engine, Platform::Object& canvas);

}  // namespace Trelvik::Pindrift
