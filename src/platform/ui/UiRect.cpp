/*
 * Turns anchors, pivot, position and size into a pixel rectangle by recursing up the parents.
 * GetScreenRect gathers what the whole chain shares, Placed asks AreaOf for the parent's
 * rectangle, and AreaOf calls Placed again for a parent with a UiRect, until it reaches the
 * canvas's object or the root. Rectangles are worked out afresh on each call; only the canvas
 * lookup is kept.
 */
#include "platform/ui/UiRect.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiText.h"

namespace Platform {

// A miss is kept like a hit: the keys are set even when no canvas was found, so an element without
// one does not climb again until its parent or the tree version changes.
Canvas* UiRect::FindCanvas() const {
    canvas_ = nullptr;
    for (const Object* o = &GetObject(); o && !canvas_; o = o->Parent()) canvas_ = o->GetComponent<Canvas>();
    canvasOf_ = &GetObject();
    canvasUnder_ = GetObject().Parent();
    canvasAt_ = GetEngine().TreeVersion();
    return canvas_;
}

bool UiRect::Mirrored() const { return UiText::DefaultRightToLeft() && MirroredWhenRightToLeft(); }

// The nearest element that decides wins, starting with this one. On a single element neverMirrored
// beats followsTextDirection.
bool UiRect::MirroredWhenRightToLeft() const {
    for (const Object* o = &GetObject(); o; o = o->Parent()) {
        const auto* r = o->GetComponent<UiRect>();
        if (!r) continue;
        if (r->neverMirrored) return false;
        if (r->keepsInsideAsDrawn && o != &GetObject()) return false;
        if (r->followsTextDirection) return true;
    }
    return false;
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
    // A canvas fills the screen; anything else sits in its parent's rectangle. The canvas is
    // looked for from this element up, so an element that holds one finds its own.
    const Canvas* canvas = GetCanvas();
    const Engine& e = GetEngine();
    const int width = e.ScreenWidth(), height = e.ScreenHeight();
    const ScreenRect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
    if (canvas && &canvas->GetObject() == &GetObject()) return screen;
    const Chain chain{canvas ? &canvas->GetObject() : nullptr, screen,
                      canvas ? canvas->ScaleFactor(width, height) : 1.0f, UiText::DefaultRightToLeft()};
    return Placed(chain);
}

// As ScreenRectOf, for the parents of an element up to its canvas: the first of them that holds a
// canvas is the canvas's object.
ScreenRect UiRect::AreaOf(const Object& object, const Chain& chain) {
    // Tested before the UiRect, because the canvas's object may carry one, whose anchors must not
    // apply.
    if (&object == chain.canvas) return chain.screen;
    if (auto* r = object.GetComponent<UiRect>()) return r->Placed(chain);
    if (!object.Parent()) return chain.screen;
    return AreaOf(*object.Parent(), chain);
}

ScreenRect UiRect::Placed(const Chain& chain) const {
    const float s = chain.scale;
    const bool rightToLeft = chain.rightToLeft;
    const Object* parentObject = GetObject().Parent();
    const ScreenRect parent = parentObject ? AreaOf(*parentObject, chain) : chain.screen;
    Vec2 lo = anchorMin, hi = anchorMax, turn = pivot, at = anchoredPosition;
    if (rightToLeft && MirroredWhenRightToLeft()) {
        lo.x = 1 - anchorMax.x;
        hi.x = 1 - anchorMin.x;
        turn.x = 1 - pivot.x;
        at.x = -anchoredPosition.x;
    }
    // With a 1000 pixel wide parent at x 0, scale 0.5, anchors and pivot 0, position 40 and size
    // 200, the element spans 20 to 120; mirrored, it spans 880 to 980.
    const float left = parent.x + parent.w * lo.x;
    const float bottom = parent.y + parent.h * lo.y;
    const float spanW = parent.w * (hi.x - lo.x);
    const float spanH = parent.h * (hi.y - lo.y);
    const float w = spanW + size.x * s;
    const float h = spanH + size.y * s;
    const float pivotX = left + spanW * turn.x + at.x * s;
    const float pivotY = bottom + spanH * turn.y + at.y * s;
    return {pivotX - w * turn.x, pivotY - h * turn.y, w, h};
}

}  // namespace Platform
