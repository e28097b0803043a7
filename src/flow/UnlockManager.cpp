/*
 * Opens and closes the unlock window through the WindowAnimeManager on the same object, starts the
 * rewarded video, and moves the game on when the next level is unlocked. Missing scene parts are
 * skipped, in some cases with a log line.
 */
#include "flow/UnlockManager.h"

#include "flow/CanvasManager.h"
#include "flow/WindowAnimeManager.h"
#include "missions/MissionManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "services/RAD.h"

namespace Trelvik::Pindrift {

void UnlockManager::UIShow() {
    if (auto* anime = GetObject().GetComponent<WindowAnimeManager>())
        anime->ShowWindowAnime();
    else
        Platform::Log::Line("UnlockManager.UIShow: the scene has no window animation");
}

void UnlockManager::UIHide() {
    if (auto* anime = GetObject().GetComponent<WindowAnimeManager>()) anime->HideWindowAnime();
}

void UnlockManager::WatchRewardVedio() {
    Plus::RAD* ads = Plus::RAD::RADs;
    if (!ads) {
        Platform::Log::Line("WatchRewardVedio: the scene has no RAD");
        return;
    }
    // Set before the video is requested, so the RAD object already has this mode when the show
    // call runs.
    ads->mode = 0;
    ads->ShowRewardBasedVideo();
}

void UnlockManager::UnlockNextLevel() {
    // The screen goes at once, without its closing animation, and lets go of the board.
    if (auto* anime = GetObject().GetComponent<WindowAnimeManager>())
        anime->HideMainUI();
    else if (UI)
        UI->SetActive(false);
    if (CanvasManager* canvas = CanvasManager::Instance())
        canvas->AnimationCameraSuccess();
    else
        Platform::Log::Line("UnlockNextLevel: the scene has no CanvasManager");
    // Runs whether or not a CanvasManager was found, so mission progress does not depend on the
    // camera animation.
    if (MissionManager::Instance) MissionManager::Instance->AddMissionNum(5);
}

}  // namespace Trelvik::Pindrift
