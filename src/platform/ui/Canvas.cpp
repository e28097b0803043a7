#include "platform/ui/Canvas.h"

#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRect.h"

namespace Platform {

Canvas::Canvas(const Canvas& other)
    : ComponentOf<Canvas>(other), InputFilter(), referenceWidth(other.referenceWidth),
      referenceHeight(other.referenceHeight), match(other.match) {}

Canvas::~Canvas() {
    if (registered_) GetEngine().RemoveInputFilter(this);
}

float Canvas::ScaleFactor() const {
    const Engine& e = GetEngine();
    const int width = e.ScreenWidth(), height = e.ScreenHeight();
    Scaled& k = scaled_;
    if (k.width == width && k.height == height && k.referenceWidth == referenceWidth &&
        k.referenceHeight == referenceHeight && k.match == match)
        return k.factor;
    const float byWidth = static_cast<float>(width) / referenceWidth;
    const float byHeight = static_cast<float>(height) / referenceHeight;
    // Blend in log space, so that match 0.5 on a doubled width and halved height keeps scale 1.
    const float factor = std::exp2(std::log2(byWidth) * (1 - match) + std::log2(byHeight) * match);
    k = {width, height, referenceWidth, referenceHeight, match, factor};
    return factor;
}

void Canvas::OnCreate() {
    GetEngine().AddInputFilter(this);
    registered_ = true;
}

void Canvas::OnDestroy() {
    if (registered_) GetEngine().RemoveInputFilter(this);
    registered_ = false;
}

void Canvas::FilterInput(Input& input) {
    if (!IsActive()) return;
    const FrameInput& raw = input.Raw();
    std::vector<UiButton*>& buttons = buttons_;
    buttons.clear();
    if (raw.primaryPressed) {
        pressed_.reset();
        // An overlay before this canvas took the press.
        if (input.PressConsumed()) return;
        GetObject().GetComponentsInChildren(buttons, false);
        // Later elements are drawn on top: the topmost button under the pointer takes the press.
        for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
            auto* rect = (*it)->GetObject().GetComponent<UiRect>();
            if (rect && rect->GetScreenRect().Contains(raw.pointer)) {
                pressed_ = (*it)->GetObject().CreationOrder();
                input.ConsumePress();
                break;
            }
        }
    }
    if (raw.primaryReleased && pressed_) {
        const std::uint64_t pressed = *pressed_;
        pressed_.reset();
        buttons.clear();
        GetObject().GetComponentsInChildren(buttons, false);
        for (UiButton* button : buttons) {
            if (button->GetObject().CreationOrder() != pressed) continue;
            auto* rect = button->GetObject().GetComponent<UiRect>();
            if (button->IsActive() && rect && rect->GetScreenRect().Contains(raw.pointer)) button->Click();
            break;
        }
    }
}

}  // namespace Platform
