#pragma once
// The skip-level offer: its screen opens and closes with the window animation of its object, its
// watch button plays a rewarded video in the mode that skips the level, and the earned reward
// moves on to the next level as after a win, crediting mission 5.
#include "platform/engine/Component.h"
#include "platform/engine/SessionValue.h"

namespace Platform {
class Object;
}

namespace Trelvik::Pindrift {

class UnlockManager : public Platform::ComponentOf<UnlockManager> {
public:
    static inline Platform::SessionValue<UnlockManager*> Instance;
    Platform::Object* UI = nullptr;  // the unlock screen's root, the window animation's MainUI; scene-supplied

    void OnCreate() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    void RemapReferences(const Platform::CopyMap& map) override { map.Remap(UI); }

    void UIShow();
    // The close button.
    void UIHide();
    // The watch button.
    void WatchRewardVedio();
    // The reward of a video shown in mode 0: a skip that counts as no win.
    void UnlockNextLevel();
};

}  // namespace Trelvik::Pindrift
