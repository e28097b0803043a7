/*
 * Builds one row per mission at first run and routes credits to them. A credit stores the balance
 * before it refreshes the row, because the row reads its count back from the store. Opening the
 * screen refreshes all rows, then starts the window animation.
 */
#include "missions/MissionManager.h"

#include <string>

#include "flow/WindowAnimeManager.h"
#include "missions/MissionData.h"
#include "missions/MissionItem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace Trelvik::Pindrift {

void MissionManager::RemapReferences(const Platform::CopyMap& map) {
    map.Remap(pointAni);
    map.Remap(MissionCellPrefab);
    map.Remap(MissionListObj);
    // Taken by reference, so the list's own pointers are changed.
    for (MissionItem*& row : MissionList) map.Remap(row);
}

void MissionManager::OnFirstRun() {
    ShowPoint(false);
    UpdateMissionList();
}

void MissionManager::UpdateMissionList() {
    if (!MissionCellPrefab || !MissionListObj) {
        Platform::Log::Line("UpdateMissionList: the scene has no row template or list");
        return;
    }
    // Rows are appended in mission order because Refresh uses the mission index as the list index;
    // a second call would append six more. A new row stays unbound until its first Refresh.
    for (int i = 0; i < MissionData::kMissions; ++i) {
        Platform::Object& row = GetEngine().Instantiate(*MissionCellPrefab, MissionListObj);
        row.name = MissionCellPrefab->name;
        row.GetTransform().SetLocalScale({1, 1, 1});
        row.SetActive(true);
        if (auto* item = row.GetComponent<MissionItem>()) MissionList.push_back(item);
    }
}

void MissionManager::Refresh(int i) {
    if (i < 0 || i >= static_cast<int>(MissionList.size())) {
        Platform::Log::Line("MissionManager: no row for mission " + std::to_string(i));
        return;
    }
    MissionList[static_cast<std::size_t>(i)]->SetMissionID(i);
}

void MissionManager::AddMissionNum(int i) {
    MissionData::CreditBalance(i, 1);
    Refresh(i);
}

void MissionManager::SetMissionNum(int i, int level) {
    MissionData::SetNewBalance(i, level);
    Refresh(i);
}

void MissionManager::SetCell() {
    for (int i = 0; i < MissionData::kMissions; ++i) Refresh(i);
}

void MissionManager::UIShow() {
    // Opening can itself complete a tier: a fresh first mission raised to 30 meets target 10 at
    // that credit, then target 25 at the next refresh.
    SetCell();
    if (auto* anime = GetObject().GetComponent<WindowAnimeManager>()) anime->ShowWindowAnime();
}

void MissionManager::UIHide() {
    ShowPoint(false);
    if (auto* anime = GetObject().GetComponent<WindowAnimeManager>()) anime->HideWindowAnime();
}

void MissionManager::ShowPoint(bool show) {
    if (pointAni) pointAni->SetActive(show);
}

}  // namespace Trelvik::Pindrift
