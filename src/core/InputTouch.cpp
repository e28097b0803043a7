#include "core/InputTouch.h"

#include "platform/engine/Engine.h"

namespace Trelvik::Pindrift {


void InputTouch::OnFrame() {
    if (BLOCK_INPUT) return;
    const Platform::Input& input = GetEngine().GetInput();
    // Touch screens raise for the first touch's beginning, desktops for the primary button: the
    // platform reports both as the primary press, with the presses the UI took left out.
    if (input.PrimaryPressed()) OnTouchScreen->Raise(input.PointerPosition());
}

}  // namespace Trelvik::Pindrift
