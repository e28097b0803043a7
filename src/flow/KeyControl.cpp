/*
 * Lets the keyboard work the screens by filtering the engine's input: keys move the focus, Enter
 * presses, Escape backs out or opens the settings. It stays registered from OnCreate until
 * OnDestroy or the destructor, whichever comes first.
 */
#include "flow/KeyControl.h"

#include "core/InputTouch.h"
#include "flow/SettingManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFocus.h"

namespace Trelvik::Pindrift {

namespace Key = Platform::Key;

// registered_ is not taken over: a copy is a filter of its own and registers in its own OnCreate.
KeyControl::KeyControl(const KeyControl& other)
    : ComponentOf<KeyControl>(other), InputFilter(), focus(other.focus), gameScreen(other.gameScreen) {}

KeyControl::~KeyControl() {
    if (registered_) GetEngine().RemoveInputFilter(this);
}

void KeyControl::OnCreate() {
    GetEngine().AddInputFilter(this);
    registered_ = true;
    if (focus)
        focus->front = [screen = gameScreen]() -> Platform::Object* {
            // Looked up at each call, so the focus follows screens as they open and close; only
            // the game screen is fixed here.
            Platform::Object* open = InputTouch::BLOCK_INPUT->Front();
            return open ? open : screen;
        };
}

void KeyControl::OnDestroy() {
    if (registered_) GetEngine().RemoveInputFilter(this);
    registered_ = false;
}

void KeyControl::RemapReferences(const Platform::CopyMap& map) {
    map.Remap(focus);
    map.Remap(gameScreen);
}

void KeyControl::FilterInput(Platform::Input& input) {
    if (!IsActive() || !focus) return;
    // Whoever points has no use for the ring.
    if (input.Raw().primaryPressed) focus->Clear();
    focus->FollowKeys(input);
    if (input.KeyPressed(Key::Escape)) {
        input.ConsumeKey(Key::Escape);
        Escape();
    }
    // With no screen open and nothing focused, Enter is left unconsumed.
    if (input.KeyPressed(Key::Enter) && (InputTouch::BLOCK_INPUT->Blocked() || focus->Focused())) {
        input.ConsumeKey(Key::Enter);
        focus->Press();
    }
}

void KeyControl::Escape() {
    if (Platform::Object* open = InputTouch::BLOCK_INPUT->Front()) {
        if (Platform::UiButton* way = Platform::UiFocus::CancelButton(*open)) {
            way->Click();
            return;
        }
    }
    // Reached from the bare game, and also when the front screen has no cancel button.
    if (Plus::SettingManager* settings = Plus::SettingManager::Instance) settings->UIShow();
}

}  // namespace Trelvik::Pindrift
