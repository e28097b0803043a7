#include "flow/GameUIManager.h"

#include "platform/engine/Object.h"
#include "services/RAD.h"

namespace Trelvik::Pindrift {


bool GameUIManager::RewardedVideoReady() { return Plus::RAD::RADs && Plus::RAD::RADs->VideoReady(); }

void GameUIManager::ShowLockBtn() {
    // Without a ready video the button keeps its state.
    if (LockBtn && RewardedVideoReady()) LockBtn->SetActive(true);
}

void GameUIManager::HideLockBtn() {
    if (LockBtn) LockBtn->SetActive(false);
}

}  // namespace Trelvik::Pindrift
