#include "platform/ui/UiButton.h"

namespace Platform {

void UiButton::Click() {
    if (!interactable || !IsActive() || !onClick) return;
    // A copy: the action may replace this button's own action.
    auto action = onClick;
    action();
}

}  // namespace Platform
