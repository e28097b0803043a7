#pragma once
// The mission list screen, and the way game events credit missions: a credit stores the
// mission's new balance and refreshes that mission's row, which is where a tier completes. The
// indicator tells the player a tier was completed; closing the list hides it.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/SessionValue.h"

namespace Platform {
class Object;
}

namespace Trelvik::Pindrift {

class MissionItem;

class MissionManager : public Platform::ComponentOf<MissionManager> {
public:
    static inline Platform::SessionValue<MissionManager*> Instance;
    // Scene references.
    Platform::Object* pointAni = nullptr;           // the tier-completed indicator
    Platform::Object* MissionCellPrefab = nullptr;  // the row template, kept inactive
    Platform::Object* MissionListObj = nullptr;     // where the rows go, in mission order
    std::vector<MissionItem*> MissionList;          // row i shows mission i; built at first run

    void OnCreate() override { Instance = this; }
    void OnFirstRun() override;
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    void RemapReferences(const Platform::CopyMap& map) override;

    // One more unit for mission i.
    void AddMissionNum(int i);
    // Mission i's balance becomes at least level (the highest level won).
    void SetMissionNum(int i, int level);
    void SetCell();
    void UpdateMissionList();
    void UIShow();
    void UIHide();
    void ShowPoint(bool show);

private:
    void Refresh(int i);
};

}  // namespace Trelvik::Pindrift
