/*
 * Runs the settings panel and passes its buttons' actions on to the game flow, reminders, rating,
 * language, sharing and link services. UIShow brings both switches up to date before the panel
 * appears and takes a hold on the board's input; UIHide gives it back, so the actions that leave
 * the panel call UIHide first.
 */
#include "flow/SettingManager.h"

#include "core/InputTouch.h"
#include "flow/CanvasManager.h"
#include "flow/Constant.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "services/DataManager.h"
#include "platform/tween/Tweens.h"
#include "services/Links.h"
#include "services/Notification.h"
#include "services/RateUsManger.h"
#include "services/ShareManager.h"
#include "text/TransManager.h"

namespace Trelvik::Plus {

using Pindrift::CanvasManager;
using Pindrift::InputTouch;

void SettingManager::RemapReferences(const Platform::CopyMap& map) {
    map.Remap(UI);
    map.Remap(ReplayBtn);
    map.Remap(HomeBtn);
    map.Remap(buttonSound);
    map.Remap(buttonReminders);
    map.Remap(share);
    map.Remap(SharedNote);
}

// The switch follows the stored MUSIC value alone, and a missing value counts as on.
void SettingManager::ShowSound() {
    CanvasManager::ShowSoundState(buttonSound, Platform::Preferences::Current().GetInt(Pindrift::Constant::MUSIC, 1) != 0);
}

void SettingManager::ShowReminders() { CanvasManager::ShowSoundState(buttonReminders, Notification::RemindersOn()); }

void SettingManager::UIShow() {
    const CanvasManager* menu = CanvasManager::Instance();
    // Without a CanvasManager this is true, so both buttons are offered.
    const bool overGame = !(menu && menu->MainScreenShown());
    if (ReplayBtn) ReplayBtn->SetActive(overGame);
    if (HomeBtn) HomeBtn->SetActive(overGame);
    ShowSound();
    ShowReminders();
    if (UI) UI->SetActive(true);
    // The hold is taken under this, and UIHide must release it with the same key.
    InputTouch::BLOCK_INPUT->Hold(this, UI);
}

void SettingManager::UIHide() {
    InputTouch::BLOCK_INPUT->Release(this);
    if (UI) UI->SetActive(false);
}

void SettingManager::Replay() {
    UIHide();
    if (CanvasManager* flow = CanvasManager::Instance()) flow->AnimationCameraGameOver();
}

void SettingManager::TurnSound() {
    if (CanvasManager* flow = CanvasManager::Instance()) flow->TurnSound();
    // Read back after the toggle, so the switch shows the stored setting, also when there was no
    // CanvasManager to change it.
    ShowSound();
}

void SettingManager::TurnReminders() {
    Notification::SetRemindersOn(!Notification::RemindersOn());
    ShowReminders();
}

void SettingManager::OpenRate() {
    UIHide();
    if (RateUsManger::instance) RateUsManger::instance->RateUIShow();
}

void SettingManager::OpenTrans() {
    UIHide();
    if (Pindrift::TransManager::instance) Pindrift::TransManager::instance->UIShow();
}

void SettingManager::invite() {
    if (DataManager::instance) DataManager::instance->DataUpload("Share");
}

void SettingManager::Share() {
    // ShareString runs before SharedNote is tested, so the invitation is shared even when there is
    // no note to show.
    if (!share || !share->ShareString() || !SharedNote) return;
    // Shown again from the start when shared again; it goes by itself, also after the panel closed.
    Platform::Tweens& tweens = Platform::Tweens::Current();
    // Cancels a hide still pending from an earlier share, which is found because the delayed call
    // below has the note as its target. Otherwise, with 2 seconds set, sharing again after 1.5
    // would hide the new note 0.5 seconds later.
    tweens.KillTarget(SharedNote);
    SharedNote->SetActive(true);
    tweens.DelayedCall(SharedNoteSeconds, [note = SharedNote] { note->SetActive(false); }, /*realTime=*/true, SharedNote);
}

void SettingManager::Marnex() { OpenLink("Marnex", Links::Website); }
void SettingManager::Facebook() { OpenLink("Facebook", Links::FacebookPage); }
void SettingManager::Twitter() { OpenLink("Twitter", Links::TwitterPage); }

void SettingManager::OpenLink(const char* action, const std::string& url) {
    Platform::SystemServices* services = GetEngine().GetServices();
    if (!services) {
        Platform::Log::Line(std::string(action) + ": this platform opens no web addresses");
        return;
    }
    if (!services->OpenUrl(url)) Platform::Log::Line(std::string(action) + ": cannot open " + url);
}

void SettingManager::Home() {
    UIHide();
    if (CanvasManager* flow = CanvasManager::Instance()) flow->UIShow();
}

}  // namespace Trelvik::Plus
