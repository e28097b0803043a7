#pragma once
// The skip-level screen of the game scene, opened by the game screen's lock button.
namespace Platform {
class Engine;
class Object;
}  // namespace Platform

namespace Trelvik::Pindrift {

class UnlockManager;

// Builds the screen under canvas, with its window animation.
UnlockManager& ComposeUnlockScreen(Platform::Engine& engine, Platform::Object& canvas);

}  // namespace Trelvik::Pindrift
