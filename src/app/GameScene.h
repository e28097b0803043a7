#pragma once
// The game's one scene: which objects exist, what they carry and what refers to what.
namespace Platform {
class Engine;
class Resources;
}  // namespace Platform

namespace Trelvik::Pindrift {

// Builds every object of the game scene into the engine (called inside Engine::LoadScene).
// Sounds are loaded through resources when given.
void ComposeGameScene(Platform::Engine& engine, Platform::Resources* resources);

}  // namespace Trelvik::Pindrift
