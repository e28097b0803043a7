#include "flow/GameUIManager.h"

#include "platform/engine/Object.h"

namespace Trelvik::Pindrift {


void GameUIManager::ShowLockBtn() {
    // Without a ready video the button keeps its state.
    if (LockBtn && RewardedVideoReady()) LockBtn->SetActive(true);
}

void GameUIManager::HideLockBtn() {
    if (LockBtn) LockBtn->SetActive(false);
}

}  // namespace Trelvik::Pindrift
