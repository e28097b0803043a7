#pragma once
// The missions' counters as the board credits them. For now it keeps the counts of this run
// only; the mission records with their persistence and screen build on these two operations.
#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/SessionValue.h"

namespace Trelvik::Pindrift {

class MissionManager : public Platform::ComponentOf<MissionManager> {
public:
    static inline Platform::SessionValue<MissionManager*> Instance;
    std::array<int, 6> counts{};

    void OnCreate() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    // One more unit for mission i.
    void AddMissionNum(int i);
    // Mission i's count becomes at least value (the highest level won).
    void SetMissionNum(int i, int value);
};

}  // namespace Trelvik::Pindrift
