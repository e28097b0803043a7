#include "core/InputTouch.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace Trelvik::Pindrift {

void InputBlock::Hold(const void* screen) {
    if (!HeldBy(screen)) holders_.push_back(screen);
}

void InputBlock::Release(const void* screen) { std::erase(holders_, screen); }

bool InputBlock::HeldBy(const void* screen) const {
    return std::find(holders_.begin(), holders_.end(), screen) != holders_.end();
}

void InputTouch::OnFrame() {
    if (BLOCK_INPUT->Blocked()) return;
    const Platform::Input& input = GetEngine().GetInput();
    // Touch screens raise for the first touch's beginning, desktops for the primary button: the
    // platform reports both as the primary press, with the presses the UI took left out.
    if (input.PrimaryPressed()) OnTouchScreen->Raise(input.PointerPosition());
}

}  // namespace Trelvik::Pindrift
