#pragma once
// The game screen's buttons: settings, missions, and the lock button that is offered at a new
// attempt after five losses in a row when a rewarded video is ready.
#include "platform/engine/Component.h"
#include "platform/engine/SessionValue.h"

namespace Platform {
class Object;
}

namespace Trelvik::Pindrift {

class GameUIManager : public Platform::ComponentOf<GameUIManager> {
public:
    static inline Platform::SessionValue<GameUIManager*> Instance;
    Platform::Object* LockBtn = nullptr;

    void OnCreate() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    void RemapReferences(const Platform::CopyMap& map) override { map.Remap(LockBtn); }
    void ShowLockBtn();
    void HideLockBtn();
    void ShowUnlockUI();
    void ShowSettingUI();
    void ShowMissionUI();

    // The rewarded-video manager holds an ad to show and it is loaded.
    static bool RewardedVideoReady();
};

}  // namespace Trelvik::Pindrift
