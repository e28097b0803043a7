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

    // What a release over the button does; also used by scripted runs.
    void Click();
};

}  // namespace Platform
