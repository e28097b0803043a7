#pragma once
// The settings panel, opened over the main screen or the game screen: replay the level, the sound
// switch, the language screen, the invite event, the maker's site and pages, home and close. It
// opens and closes at once. Over the main screen it offers neither replay nor home: no level is
// being played there, and home is where the player already is.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/SessionValue.h"

namespace Platform {
class Object;
class UiButton;
}  // namespace Platform

namespace Trelvik::Plus {

class SettingManager : public Platform::ComponentOf<SettingManager> {
public:
    static inline Platform::SessionValue<SettingManager*> Instance;
    // Scene references.
    Platform::Object* UI = nullptr;         // the panel's root
    Platform::Object* ReplayBtn = nullptr;  // the two offered only over the game screen
    Platform::Object* HomeBtn = nullptr;
    Platform::UiButton* buttonSound = nullptr;  // its first child shows "on", its second "off"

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
    // Closes the panel, then opens the language screen.
    void OpenTrans();
    // Records the "Share" event; the panel stays open.
    void invite();
    void Marnex();
    void Facebook();
    void Twitter();
    // Closes the panel and shows the main screen, where Play goes on with the same level.
    void Home();

private:
    void ShowSound();
    void OpenLink(const char* action, const std::string& url);
};

}  // namespace Trelvik::Plus
