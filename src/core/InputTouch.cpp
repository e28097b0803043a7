#include "core/InputTouch.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace Trelvik::Pindrift {

void InputBlock::Hold(const void* screen, Platform::Object* root) {
    if (!HeldBy(screen)) holders_.push_back({screen, root});
}

void InputBlock::Release(const void* screen) {
    std::erase_if(holders_, [screen](const Holder& h) { return h.screen == screen; });
}

bool InputBlock::HeldBy(const void* screen) const {
    return std::any_of(holders_.begin(), holders_.end(), [screen](const Holder& h) { return h.screen == screen; });
}

Platform::Object* InputBlock::Front() const {
    Platform::Object* front = nullptr;
    for (const Holder& h : holders_)
        if (h.root && (!front || h.root->CreationOrder() > front->CreationOrder())) front = h.root;
    return front;
}

void InputTouch::OnFrame() {
    if (BLOCK_INPUT->Blocked()) return;
    Platform::Engine& engine = GetEngine();
    const Platform::Input& input = engine.GetInput();
    // Touch screens raise for the first touch's beginning, desktops for the primary button: the
    // platform reports both as the primary press, with the presses the UI took left out.
    if (input.PrimaryPressed()) {
        OnTouchScreen->Raise(input.PointerPosition());
    } else if (input.KeyPressed(Platform::Key::Space) || input.KeyPressed(Platform::Key::Enter)) {
        OnTouchScreen->Raise({engine.ScreenWidth() * 0.5f, engine.ScreenHeight() * 0.5f});
    }
}

}  // namespace Trelvik::Pindrift
