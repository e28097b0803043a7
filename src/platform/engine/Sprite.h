#pragma once
// A coloured shape (or picture) in the world, sized in world units before the object's scale.
#include <cmath>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Drawable.h"

namespace Platform {

struct Bounds {
    Vec2 min, max;
    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
};

class Sprite : public ComponentOf<Sprite>, public Drawable {
public:
    Shape shape = Shape::Circle;
    Color color;
    Vec2 size{1, 1};
    float cornerRadius = 0;
    float thickness = 0;
    std::string image;  // a resource path, for pictures

    // World-space box around the shape, after the object's scale.
    // Inline: asked every frame for the dot template's size.
    Bounds GetBounds() const {
        const Transform& t = GetTransform();
        const Vec3 p = t.Position();
        const Vec3 s = t.LossyScale();
        const Vec2 half{std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f};
        return {{p.x - half.x, p.y - half.y}, {p.x + half.x, p.y + half.y}};
    }
    void Draw(DrawList& list) const override;
};

}  // namespace Platform
