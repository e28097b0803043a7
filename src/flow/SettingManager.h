#pragma once
// The settings panel, opened over the main screen or the game screen: replay the level, the sound
// and reminder switches, the language screen, the rate window, the invite event, sharing the
// game, the maker's site and pages, home and close. It opens and closes at once. Over the main
// screen it offers neither replay nor home: no level is being played there, and home is where
// the player already is.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/SessionValue.h"

namespace Platform {
class Object;
class UiButton;
}  // namespace Platform

namespace Trelvik::Plus {

class ShareManager;

class SettingManager : public Platform::ComponentOf<SettingManager> {
public:
    static inline Platform::SessionValue<SettingManager*> Instance;
    // Scene references.
    Platform::Object* UI = nullptr;         // the panel's root
    Platform::Object* ReplayBtn = nullptr;  // the two offered only over the game screen
    Platform::Object* HomeBtn = nullptr;
    Platform::UiButton* buttonSound = nullptr;      // its first child shows "on", its second "off"
    Platform::UiButton* buttonReminders = nullptr;  // the same, for reminders
    ShareManager* share = nullptr;
    Platform::Object* SharedNote = nullptr;  // the short confirmation that the invitation was shared
    float SharedNoteSeconds = 2;

    void OnCreate() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    void RemapReferences(const Platform::CopyMap& map) override;

    // Shows the panel, which keeps taps from the board until it closes.
    void UIShow();
    void UIHide();
    // Starts the level again without counting a loss.
    void Replay();
    void TurnSound();
    void TurnReminders();
    // Closes the panel, then opens the language screen.
    void OpenTrans();
    // Closes the panel, then opens the rate window.
    void OpenRate();
    // Records the "Share" event; the panel stays open.
    void invite();
    // Shares the invitation and, once it is handed on, shows the confirmation for a moment.
    void Share();
    void Marnex();
    void Facebook();
    void Twitter();
    // Closes the panel and shows the main screen, where Play goes on with the same level.
    void Home();

private:
    void ShowSound();
    void ShowReminders();
    void OpenLink(const char* action, const std::string& url);
};

}  // namespace Trelvik::Plus
