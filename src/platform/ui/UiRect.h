#pragma once
// Where a UI element sits: anchors as fractions of the parent's rectangle, a pivot, a position of
// the pivot relative to the anchors and a size, both in the canvas's reference units. An element
// that follows the text direction, or sits under one that does, is laid out mirrored left to
// right while the UI's language is written right to left, unless it or a parent below that one is
// never mirrored, or it sits under one that keeps what it holds as drawn.
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/ui/Canvas.h"

namespace Platform {

struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;  // pixels, origin bottom left
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

class UiRect : public ComponentOf<UiRect> {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 size{100, 100};  // added to the anchors' span (stretching anchors: a margin)
    bool followsTextDirection = false;  // for this element and everything under it
    bool keepsInsideAsDrawn = false;    // what is under it is never mirrored (a play mark)
    // Never mirrored, nor anything under it, whatever its parents follow: a symbol that has no
    // direction, such as a check mark.
    bool neverMirrored = false;

    ScreenRect GetScreenRect() const;
    // Whether it is laid out mirrored now.
    bool Mirrored() const;
    // The canvas above this element, and its scale (1 without one). Read inline while the element
    // keeps its parent and the tree above it stays as it was: layout asks for them many times a
    // frame, and dots going to and from their pools change neither.
    Canvas* GetCanvas() const {
        const Object& object = GetObject();
        return canvasOf_ == &object && canvasUnder_ == object.Parent() && canvasAt_ == GetEngine().TreeVersion()
                   ? canvas_
                   : FindCanvas();
    }
    float Scale() const {
        const Canvas* c = GetCanvas();
        return c ? c->ScaleFactor() : 1.0f;
    }

private:
    Canvas* FindCanvas() const;
    // Its rectangle and its parents', given the screen, their canvas's scale and whether the UI
    // reads right to left: the parents up to the canvas share all three, so they are worked out
    // once for the chain (the screen's size is a virtual call on the display).
    struct Chain {
        const Object* canvas;  // the canvas's object, nullptr without one
        ScreenRect screen;
        float scale;
        bool rightToLeft;
    };
    ScreenRect Placed(const Chain& chain) const;
    static ScreenRect AreaOf(const Object& object, const Chain& chain);
    bool MirroredWhenRightToLeft() const;
    // The canvas as found for this object under its parent at the engine's tree version (copies
    // find their own).
    mutable const Object* canvasOf_ = nullptr;
    mutable const Object* canvasUnder_ = nullptr;
    mutable Canvas* canvas_ = nullptr;
    mutable unsigned canvasAt_ = 0;
};

// The rectangle of an object: its UiRect's, or its canvas's whole screen.
ScreenRect ScreenRectOf(const Object& object);

}  // namespace Platform
