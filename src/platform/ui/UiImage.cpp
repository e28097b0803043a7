/*
 * Draws a shape or a picture over the object's rectangle by adding one screen-space item to the
 * draw list, with lengths scaled from reference units to pixels.
 */
#include "platform/ui/UiImage.h"

#include "platform/engine/Object.h"
#include "platform/ui/UiRect.h"

namespace Platform {

void UiImage::Draw(DrawList& list) const {
    const ScreenRect r = ScreenRectOf(GetObject());
    const auto* rect = GetObject().GetComponent<UiRect>();
    const float scale = rect ? rect->Scale() : 1.0f;
    DrawItem item;
    item.kind = image.empty() ? DrawItem::Kind::Shape : DrawItem::Kind::Image;
    item.screenSpace = true;
    item.shape = shape;
    item.center = r.Center();
    item.size = {r.w, r.h};
    // A mirrored layout turns the other way, so 30 degrees becomes -30 and the slant matches its
    // mirrored surroundings.
    item.rotation = rect && rect->Mirrored() ? -rotation : rotation;
    item.color = color;
    item.cornerRadius = cornerRadius * scale;
    item.thickness = thickness * scale;
    item.image = image;
    item.order = GetObject().CreationOrder();
    list.screen.push_back(std::move(item));
}

}  // namespace Platform
