/*
 * Chooses the language at start-up, switches it on request, and shows or hides the language panel.
 * OnFirstRun hands StartupChoice's name to Changelanguage, which stores a name it knows, so a
 * language taken from the device is read back as the stored choice from then on. UIShow and UIHide
 * work as a pair around one hold on the board's input, taken and released under this object.
 */
#include "text/TransManager.h"

#include "core/InputTouch.h"
#include "flow/Constant.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Preferences.h"
#include "platform/locale/DeviceLanguage.h"

namespace Trelvik::Pindrift {

void TransManager::OnCreate() { instance = this; }

void TransManager::OnDestroy() {
    // A later object may have taken the slot; only the one still in it clears it.
    if (instance == this) instance = nullptr;
}

void TransManager::RemapReferences(const Platform::CopyMap& map) {
    map.Remap(TransUI);
    map.Remap(TransList);
    map.Remap(BtnTamil);
}

void TransManager::OnFirstRun() { Changelanguage(StartupChoice()); }

std::string TransManager::StartupChoice() const {
    const std::string stored = Platform::Preferences::Current().GetString(Constant::USER_LANGUAGE, kNothingChosen);
    Platform::Log::Line(std::string(Constant::USER_LANGUAGE) + " " + stored);
    // Not checked against the list here: Changelanguage ignores a name it does not know.
    if (stored != kNothingChosen) return stored;
    const std::string device = Platform::DeviceLanguageName(GetEngine().GetServices());
    // An empty name (a language not known by name) would match an unnamed child.
    if (device.empty() || !TransList || !TransList->FindChild(device)) return "English";
    return device;
}

void TransManager::Changelanguage(const std::string& name) {
    const std::optional<Language> found = LanguageFromName(name, /*ignoreCase=*/true);
    if (!found) return;
    ChangeLanguage(*found);
    Platform::Preferences::Current().SetString(Constant::USER_LANGUAGE, name);
    Platform::Log::Line("changelanguage " + name);
}

void TransManager::UIShow() {
    InputTouch::BLOCK_INPUT->Hold(this, TransUI);
    if (TransUI) TransUI->SetActive(true);
}

void TransManager::UIHide() {
    if (TransUI) TransUI->SetActive(false);
    InputTouch::BLOCK_INPUT->Release(this);
}

}  // namespace Trelvik::Pindrift
