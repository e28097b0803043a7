/*
 * Draws a bar as one or two items: the track over the whole rectangle, then a fill whose width is
 * the clamped share of it. The fill starts as a copy of the track, so it shares its height, corner
 * radius and order and is pushed after it.
 */
#include "platform/ui/UiSlider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Object.h"
#include "platform/ui/UiRect.h"

namespace Platform {

void UiSlider::Draw(DrawList& list) const {
    const ScreenRect r = ScreenRectOf(GetObject());
    const auto* rect = GetObject().GetComponent<UiRect>();
    const float scale = rect ? rect->Scale() : 1.0f;
    DrawItem track;
    track.screenSpace = true;
    track.shape = Shape::RoundedRect;
    track.center = r.Center();
    track.size = {r.w, r.h};
    track.color = trackColor;
    track.cornerRadius = cornerRadius * scale;
    track.order = GetObject().CreationOrder();
    list.screen.push_back(track);

    // NaN counts as empty.
    const float filled = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (filled <= 0) return;
    DrawItem fill = track;
    const float w = r.w * filled;
    const bool fromRight = rect && rect->Mirrored();
    // An item is placed by its centre: for a bar at x 100, 200 wide and a quarter full, the fill
    // is 50 wide and centred at 125, or at 275 when mirrored.
    fill.center = {fromRight ? r.x + r.w - w * 0.5f : r.x + w * 0.5f, r.y + r.h * 0.5f};
    fill.size = {w, r.h};
    fill.color = fillColor;
    list.screen.push_back(fill);
}

}  // namespace Platform
