/*
 * Ties the panel's two switches and two bars to AccessSettings, which holds the values; the panel
 * keeps none itself. A change reads the present value, gives the altered one to the setter, and
 * then ShowState redraws all four controls from what was really stored. Opening redraws too,
 * before the animation starts, so the panel never appears with old values.
 */
#include "flow/AccessibilityManager.h"

#include "flow/AccessSettings.h"
#include "flow/WindowAnimeManager.h"
#include "platform/engine/Object.h"
#include "platform/ui/UiSlider.h"

namespace Trelvik::Pindrift {

namespace {
// Tolerates a missing state object or one with fewer than two children, and switches what is
// there.
void Show(Platform::Object* state, bool on) {
    if (!state) return;
    const auto& children = state->Children();
    if (children.size() > 0) children[0]->SetActive(on);
    if (children.size() > 1) children[1]->SetActive(!on);
}
}  // namespace

void AccessibilityManager::RemapReferences(const Platform::CopyMap& map) {
    map.Remap(colourSafeState);
    map.Remap(reducedMotionState);
    map.Remap(musicBar);
    map.Remap(effectsBar);
}

void AccessibilityManager::ShowState() {
    Show(colourSafeState, AccessSettings::ColourSafe());
    Show(reducedMotionState, AccessSettings::ReducedMotion());
    if (musicBar) musicBar->value = AccessSettings::Share(AccessSettings::MusicVolume());
    if (effectsBar) effectsBar->value = AccessSettings::Share(AccessSettings::EffectsVolume());
}

void AccessibilityManager::UIShow() {
    ShowState();
    if (auto* anime = GetObject().GetComponent<WindowAnimeManager>()) anime->ShowWindowAnime();
}

void AccessibilityManager::UIHide() {
    if (auto* anime = GetObject().GetComponent<WindowAnimeManager>()) anime->HideWindowAnime();
}

void AccessibilityManager::TurnColourSafe() {
    AccessSettings::SetColourSafe(!AccessSettings::ColourSafe());
    ShowState();
}

void AccessibilityManager::TurnReducedMotion() {
    AccessSettings::SetReducedMotion(!AccessSettings::ReducedMotion());
    ShowState();
}

// From 70, a step of -1 stores 60. No range check is needed here, as the setter clamps: at 100 a
// step up asks for 110 and the bar stays full.
void AccessibilityManager::StepMusic(int steps) {
    AccessSettings::SetMusicVolume(AccessSettings::MusicVolume() + steps * AccessSettings::kVolumeStep);
    ShowState();
}

void AccessibilityManager::StepEffects(int steps) {
    AccessSettings::SetEffectsVolume(AccessSettings::EffectsVolume() + steps * AccessSettings::kVolumeStep);
    ShowState();
}

}  // namespace Trelvik::Pindrift
