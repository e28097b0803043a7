#include "flow/SettingManager.h"

#include "core/InputTouch.h"
#include "flow/CanvasManager.h"
#include "flow/Constant.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "services/DataManager.h"
#include "services/Links.h"
#include "text/TransManager.h"

namespace Trelvik::Plus {

using Pindrift::CanvasManager;
using Pindrift::InputTouch;

void SettingManager::RemapReferences(const Platform::CopyMap& map) {
    map.Remap(UI);
    map.Remap(ReplayBtn);
    map.Remap(HomeBtn);
    map.Remap(buttonSound);
}

void SettingManager::ShowSound() {
    CanvasManager::ShowSoundState(buttonSound, Platform::Preferences::Current().GetInt(Pindrift::Constant::MUSIC, 1) != 0);
}

void SettingManager::UIShow() {
    const CanvasManager* menu = CanvasManager::Instance();
    const bool overGame = !(menu && menu->MainScreenShown());
    if (ReplayBtn) ReplayBtn->SetActive(overGame);
    if (HomeBtn) HomeBtn->SetActive(overGame);
    ShowSound();
    if (UI) UI->SetActive(true);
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
    ShowSound();
}

void SettingManager::OpenTrans() {
    UIHide();
    if (Pindrift::TransManager::instance) Pindrift::TransManager::instance->UIShow();
}

void SettingManager::invite() {
    if (DataManager::instance) DataManager::instance->DataUpload("Share");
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
