#pragma once
// A language button: a click selects its language, stores the button's own name as the player's
// choice and, when set to, moves on to the localisation service's next scene.
#include "platform/engine/Component.h"
#include "text/Language.h"

namespace Trelvik::Pindrift {

class Flag : public Platform::ComponentOf<Flag> {
public:
    Language language = Language::English;
    bool loadNextLevel = false;

    // Takes over the click of the button on its object.
    void OnFirstRun() override;
    void OnClick();
};

}  // namespace Trelvik::Pindrift
