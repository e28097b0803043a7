/*
 * Turns a sprite's fields and its object's transform into one item appended to the world draw
 * list.
 */
#include "platform/engine/Sprite.h"

#include <cmath>

#include "platform/engine/Object.h"

namespace Platform {

void Sprite::Draw(DrawList& list) const {
    const Transform& t = GetTransform();
    const Vec3 p = t.Position();
    const Vec3 s = t.LossyScale();
    DrawItem item;
    item.kind = image.empty() ? DrawItem::Kind::Shape : DrawItem::Kind::Image;
    item.shape = shape;
    item.center = p.XY();
    item.size = {size.x * s.x, size.y * s.y};
    item.rotation = t.RotationZ();
    item.color = color;
    // Only the x scale counts, without its sign: at x scale -2 a radius of 3 becomes 6, while the
    // width above turns negative.
    item.cornerRadius = cornerRadius * std::fabs(s.x);
    item.thickness = thickness * std::fabs(s.x);
    item.image = image;
    item.z = p.z;
    item.order = GetObject().CreationOrder();
    list.world.push_back(std::move(item));
}

}  // namespace Platform
