#pragma once
// The settings panel of the game scene, over the main screen and the game screen, and the short
// confirmation of its share button.
namespace Platform {
class Engine;
class Object;
}  // namespace Platform

namespace Trelvik::Plus {
class ShareManager;
}

namespace Trelvik::Pindrift {

// Builds the panel under canvas (call after the screens it opens over, so it is drawn on top).
void ComposeSettingScreen(Platform::Engine& engine, Platform::Object& canvas, Plus::ShareManager& share);

}  // namespace Trelvik::Pindrift
