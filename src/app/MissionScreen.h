#pragma once
// The mission list of the game scene, opened from the game screen.
namespace Platform {
class Engine;
class Object;
}  // namespace Platform

namespace Trelvik::Pindrift {

// Builds the screen under canvas; pointAni is the tier indicator (on the game screen's mission
// button), which the list shows and hides.
void ComposeMissionScreen(Platform::Engine& engine, Platform::Object& canvas, Platform::Object& pointAni);

}  // namespace Trelvik::Pindrift
