#pragma once
// One row of the mission list: the mission's text with its current target, its count, a bar
// towards the target and an icon for the tiers done. A refresh is where a mission advances: a
// row that finds its count at its target moves the mission on one tier (see SetBar).
#include "missions/MissionData.h"
#include "platform/engine/Component.h"

namespace Platform {
class Object;
class UiSlider;
class UiText;
}  // namespace Platform

namespace Trelvik::Pindrift {

class MissionItem : public Platform::ComponentOf<MissionItem> {
public:
    // Scene references, set on the row template; each row refers to its own.
    // The three tier icons, of which the row shows one.
    Platform::Object* icon1 = nullptr;        // tier levels 0 and 1
    Platform::Object* icon2 = nullptr;        // levels 2 to 4
    Platform::Object* icon3 = nullptr;        // level 5: every tier done
    Platform::UiSlider* Bar = nullptr;
    Platform::UiText* missionLable = nullptr;
    Platform::UiText* missionNumLable = nullptr;
    // As read at the last refresh.
    int MID = 0;
    int Mlv = 0;
    int MRlv = 0;
    int MNum = 0;
    int MTag = 0;  // the current target
    const MissionData::Targets* missionInts = nullptr;

    void RemapReferences(const Platform::CopyMap& map) override;

    // Binds the row to mission i and refreshes it.
    void SetMissionID(int i);
    void SetInts();
    void updateMissionitem(int i);
    void SetIcon();
    // Draws the bar, or moves the mission on a tier when Num has reached Max.
    void SetBar(int Num, int Max);

    // The mission's text with every "{0}" replaced by the target, other braces left alone.
    static void FillTarget(std::string& out, const std::string& text, int target);
};

}  // namespace Trelvik::Pindrift
