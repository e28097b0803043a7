#include "missions/MissionItem.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "missions/MissionManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"

namespace Trelvik::Pindrift {

void MissionItem::RemapReferences(const Platform::CopyMap& map) {
    map.Remap(icon1);
    map.Remap(icon2);
    map.Remap(icon3);
    map.Remap(Bar);
    map.Remap(missionLable);
    map.Remap(missionNumLable);
}

void MissionItem::FillTarget(std::string& out, const std::string& text, int target) {
    char digits[16];
    // to_chars writes no terminator, so the length comes from its end pointer; 16 characters hold
    // any 32-bit int with its sign.
    const std::string_view number(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, target).ptr - digits));
    out.clear();  // written in place: a label's text keeps its room
    // With target 25, "Win {0} levels" appends "Win ", then "25", then the rest from just past the
    // braces. Only the source text is searched, never the inserted number.
    for (std::size_t at = 0;;) {
        const std::size_t found = text.find("{0}", at);
        out.append(text, at, found == std::string::npos ? std::string::npos : found - at);
        if (found == std::string::npos) return;
        out += number;
        at = found + 3;
    }
}

void MissionItem::SetMissionID(int i) {
    if (!MissionData::ValidIndex(i)) return;
    MID = i;
    char line[16] = "MID";  // on the stack: every loss refreshes a row
    Platform::Log::Line(std::string_view(line, static_cast<std::size_t>(std::to_chars(line + 3, line + sizeof line, i).ptr - line)));
    SetInts();
    updateMissionitem(MID);
}

void MissionItem::SetInts() { missionInts = &MissionData::TargetsOf(MID); }

void MissionItem::updateMissionitem(int i) {
    Mlv = MissionData::GetLevel(i);
    MRlv = MissionData::GetRewardLevel(i);
    MNum = MissionData::GetBalance(i);
    // Reward levels stay within 0 to 4 as the game moves them; a store edited by hand is read
    // within the list.
    MTag = (*missionInts)[static_cast<std::size_t>(std::clamp(MRlv, 0, 4))];
    const MissionData::Table& table = MissionData::Get();
    if (missionLable) {
        FillTarget(missionLable->text, table.missionText[static_cast<std::size_t>(i)], MTag);
        missionLable->language = table.textLanguage;
    }
    if (missionNumLable) {
        char digits[16];  // written in place: every loss refreshes a row
        const char* end = std::to_chars(digits, digits + sizeof digits, MNum).ptr;
        missionNumLable->text.assign(digits, static_cast<std::size_t>(end - digits));
    }
    SetIcon();
    SetBar(MNum, MTag);
}

void MissionItem::SetIcon() {
    Platform::Object* shown = Mlv >= 5 ? icon3 : Mlv >= 2 ? icon2 : icon1;
    for (Platform::Object* icon : {icon1, icon2, icon3})
        if (icon) icon->SetActive(icon == shown);
}

void MissionItem::SetBar(int Num, int Max) {
    // Targets are never 0; a count below its target shows how far it has come.
    if (Max <= 0 || Num / Max <= 0) {
        // The test above divides whole numbers: 49 / 50 is 0 and draws 0.98 here, while 50 / 50 is
        // 1 and goes on to the credits.
        if (Bar && Max > 0) Bar->value = static_cast<float>(Num) / static_cast<float>(Max);
        return;
    }
    // The reward level stops at 4, the last target's index, and the mission level at 5, so five
    // completions from 0 reach both ends. The row's own fields keep the values read before the
    // credit, so the next target appears at the next refresh.
    if (MRlv <= 3) MissionData::CreditRewardLevel(MID, 1);
    if (Mlv <= 4) MissionData::CreditLevel(MID, 1);
    if (MissionManager::Instance) MissionManager::Instance->ShowPoint(MRlv < 4);
}

}  // namespace Trelvik::Pindrift
