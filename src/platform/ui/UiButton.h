#pragma once
// A button acts when a press that began on it is released over it. Its press never reaches the
// game's board.
#include <functional>

#include "platform/engine/Component.h"

namespace Platform {

class UiButton : public ComponentOf<UiButton> {
public:
    std::function<void()> onClick;
    bool interactable = true;
    // The way out of the screen it is on: Escape (a controller's B) presses it.
    bool cancel = false;

    // What a release over the button does; also used by scripted runs and the keys.
    void Click();
    // Whether a click would act: active, interactable, with an action.
    bool Pressable() const;
};

}  // namespace Platform
