/*
 * Stacks the active children that have a UiRect by rewriting their vertical placement.
 */
#include "platform/ui/UiList.h"

#include "platform/engine/Object.h"
#include "platform/ui/UiRect.h"

namespace Platform {

void UiList::Arrange() {
    float y = padding;
    bool first = true;
    for (Object* child : GetObject().Children()) {
        auto* rect = child->GetComponent<UiRect>();
        if (!rect || !child->ActiveSelf()) continue;
        if (!first) y += spacing;
        first = false;
        rect->anchorMin.y = rect->anchorMax.y = 1;
        rect->pivot.y = 1;
        // With padding 10, spacing 5 and heights 40 and 60, the children sit at -10 and -55, and a
        // fitted list is 55 + 60 + 10 = 125 high.
        rect->anchoredPosition.y = -y;
        y += rect->size.y;
    }
    if (fitHeight)
        if (auto* own = GetObject().GetComponent<UiRect>()) own->size.y = y + padding;
}

}  // namespace Platform
