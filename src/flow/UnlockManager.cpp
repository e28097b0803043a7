#include "flow/UnlockManager.h"

#include "core/InputTouch.h"
#include "flow/CanvasManager.h"
#include "missions/MissionManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "services/RAD.h"

namespace Trelvik::Pindrift {

void UnlockManager::WatchRewardVedio() {
    Plus::RAD* ads = Plus::RAD::RADs;
    if (!ads) {
        Platform::Log::Line("WatchRewardVedio: the scene has no RAD");
        return;
    }
    ads->mode = 0;
    ads->ShowRewardBasedVideo();
}

void UnlockManager::UnlockNextLevel() {
    if (UI) UI->SetActive(false);
    if (CanvasManager* canvas = CanvasManager::Instance())
        canvas->AnimationCameraSuccess();
    else
        Platform::Log::Line("UnlockNextLevel: the scene has no CanvasManager");
    if (MissionManager::Instance) MissionManager::Instance->AddMissionNum(5);
}

}  // namespace Trelvik::Pindrift
