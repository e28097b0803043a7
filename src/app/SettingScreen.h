#pragma once
// The settings panel of the game scene, over the main screen and the game screen.
namespace Platform {
class Engine;
class Object;
}  // namespace Platform

namespace Trelvik::Pindrift {

// Builds the panel under canvas (call after the screens it opens over, so it is drawn on top).
void ComposeSettingScreen(Platform::Engine& engine, Platform::Object& canvas);

}  // namespace Trelvik::Pindrift
