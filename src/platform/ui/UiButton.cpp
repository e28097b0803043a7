#include "platform/ui/UiButton.h"

namespace Platform {

bool UiButton::Pressable() const { return interactable && IsActive() && onClick; }

void UiButton::Click() {
    if (!Pressable()) return;
    // A copy: the action may replace this button's own action.
    auto action = onClick;
    action();
}

}  // namespace Platform
