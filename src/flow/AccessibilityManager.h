#pragma once
// The accessibility panel, opened from the settings panel: the colour-blind-safe shapes and
// reduced motion as switches, the music and effects volumes in steps. It opens and closes as
// the mission list does; every change is saved and applied at once.
#include "platform/engine/Component.h"
#include "platform/engine/SessionValue.h"

namespace Platform {
class Object;
class UiSlider;
}  // namespace Platform

namespace Trelvik::Pindrift {

class AccessibilityManager : public Platform::ComponentOf<AccessibilityManager> {
public:
    static inline Platform::SessionValue<AccessibilityManager*> Instance;
    // Scene references. A switch's state: its first child shows "on", its second "off".
    Platform::Object* colourSafeState = nullptr;
    Platform::Object* reducedMotionState = nullptr;
    Platform::UiSlider* musicBar = nullptr;
    Platform::UiSlider* effectsBar = nullptr;

    void OnCreate() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    void RemapReferences(const Platform::CopyMap& map) override;

    void UIShow();
    void UIHide();
    void TurnColourSafe();
    void TurnReducedMotion();
    // One step up (+1) or down (-1).
    void StepMusic(int steps);
    void StepEffects(int steps);

private:
    void ShowState();
};

}  // namespace Trelvik::Pindrift
