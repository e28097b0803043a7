#pragma once
// The keys that act on the screens (a controller's B and A arrive as Escape and Enter). Escape
// presses the way out of the open screen in front; where there is none (the main screen, the game
// screen) it opens the settings. Enter presses the focused button, or with none focused puts the
// focus on the first button, while a screen is open or a game-screen button has the focus;
// otherwise it is left to the board, which shoots. The focus follows what is in front: the open
// screen on top, else the game screen.
#include "platform/engine/Component.h"
#include "platform/engine/Input.h"

namespace Platform {
class Object;
class UiFocus;
}  // namespace Platform

namespace Trelvik::Pindrift {

class KeyControl : public Platform::ComponentOf<KeyControl>, public Platform::InputFilter {
public:
    // Scene references.
    Platform::UiFocus* focus = nullptr;
    Platform::Object* gameScreen = nullptr;  // the game screen's buttons, when no screen is open

    KeyControl() = default;
    KeyControl(const KeyControl& other);
    ~KeyControl() override;

    void OnCreate() override;
    void OnDestroy() override;
    void RemapReferences(const Platform::CopyMap& map) override;
    void FilterInput(Platform::Input& input) override;

private:
    void Escape();
    bool registered_ = false;
};

}  // namespace Trelvik::Pindrift
