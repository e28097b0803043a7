/*
 * Connects a button's click to the language change: OnFirstRun installs the handler, and OnClick
 * switches the language, stores the choice and then may move to the next scene.
 */
#include "text/Flag.h"

#include "flow/Constant.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Preferences.h"
#include "platform/locale/Localization.h"
#include "platform/ui/UiButton.h"
#include "text/TransManager.h"

namespace Trelvik::Pindrift {

void Flag::OnFirstRun() {
    auto* button = GetObject().GetComponent<Platform::UiButton>();
    if (!button) {
        Platform::Log::Line("Flag on " + GetObject().name + ": no button to listen to");
        return;
    }
    button->onClick = [this] { OnClick(); };
}

void Flag::OnClick() {
    ChangeLanguage(language);
    // The stored text is the object's name, while the switch above uses the language field, so a
    // scene must keep the two in agreement.
    Platform::Preferences::Current().SetString(Constant::USER_LANGUAGE, GetObject().name);
    if (loadNextLevel) Platform::Localization::Current().MoveToNextScene();
}

}  // namespace Trelvik::Pindrift
