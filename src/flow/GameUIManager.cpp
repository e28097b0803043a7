/*
 * Passes the game screen's buttons on to the panels they open, doing nothing when a panel's
 * manager does not exist. The lock button is turned on only with a rewarded video ready, but can
 * be hidden at any time.
 */
#include "flow/GameUIManager.h"

#include "flow/SettingManager.h"
#include "flow/UnlockManager.h"
#include "missions/MissionManager.h"
#include "platform/engine/Object.h"
#include "services/RAD.h"

namespace Trelvik::Pindrift {

// The manager is tested first, so VideoReady() is not called through null.
bool GameUIManager::RewardedVideoReady() { return Plus::RAD::RADs && Plus::RAD::RADs->VideoReady(); }

void GameUIManager::ShowLockBtn() {
    // Without a ready video the button keeps its state.
    if (LockBtn && RewardedVideoReady()) LockBtn->SetActive(true);
}

void GameUIManager::HideLockBtn() {
    if (LockBtn) LockBtn->SetActive(false);
}

void GameUIManager::ShowUnlockUI() {
    if (UnlockManager::Instance) UnlockManager::Instance->UIShow();
}

void GameUIManager::ShowSettingUI() {
    if (Plus::SettingManager::Instance) Plus::SettingManager::Instance->UIShow();
}

void GameUIManager::ShowMissionUI() {
    if (MissionManager::Instance) MissionManager::Instance->UIShow();
}

}  // namespace Trelvik::Pindrift
