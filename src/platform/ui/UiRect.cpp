#include "platform/ui/UiRect.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"

namespace Platform {

Canvas* UiRect::GetCanvas() const {
    for (const Object* o = &GetObject(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

float UiRect::Scale() const {
    const Canvas* c = GetCanvas();
    return c ? c->ScaleFactor() : 1.0f;
}

namespace {
ScreenRect WholeScreen(const Engine& e) {
    return {0, 0, static_cast<float>(e.ScreenWidth()), static_cast<float>(e.ScreenHeight())};
}
}  // namespace

ScreenRect ScreenRectOf(const Object& object) {
    if (auto* r = object.GetComponent<UiRect>()) return r->GetScreenRect();
    if (object.GetComponent<Canvas>() || !object.Parent()) return WholeScreen(object.GetEngine());
    return ScreenRectOf(*object.Parent());
}

ScreenRect UiRect::GetScreenRect() const {
    // A canvas fills the screen; anything else sits in its parent's rectangle.
    const Object* parentObject = GetObject().Parent();
    if (GetObject().GetComponent<Canvas>()) return WholeScreen(GetEngine());
    const ScreenRect parent = parentObject ? ScreenRectOf(*parentObject) : WholeScreen(GetEngine());
    const float s = Scale();
    const float left = parent.x + parent.w * anchorMin.x;
    const float bottom = parent.y + parent.h * anchorMin.y;
    const float spanW = parent.w * (anchorMax.x - anchorMin.x);
    const float spanH = parent.h * (anchorMax.y - anchorMin.y);
    const float w = spanW + size.x * s;
    const float h = spanH + size.y * s;
    const float pivotX = left + spanW * pivot.x + anchoredPosition.x * s;
    const float pivotY = bottom + spanH * pivot.y + anchoredPosition.y * s;
    return {pivotX - w * pivot.x, pivotY - h * pivot.y, w, h};
}

}  // namespace Platform
