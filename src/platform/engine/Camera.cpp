/*
 * Maps between screen pixels and world units with one scale for both axes, taken from the height,
 * so the two conversions undo each other in x and y.
 */
#include "platform/engine/Camera.h"

#include "platform/engine/Engine.h"

namespace Platform {

float Camera::Aspect() const {
    const Engine& e = GetEngine();
    return e.ScreenHeight() > 0 ? static_cast<float>(e.ScreenWidth()) / static_cast<float>(e.ScreenHeight()) : 1.0f;
}

Vec3 Camera::ScreenToWorld(Vec2 pixels) const {
    const Engine& e = GetEngine();
    const Vec3 c = GetTransform().Position();
    // With orthographicSize 5 and a screen 1000 pixels high this is 0.01, so a pixel 250 above the
    // middle lands 2.5 units above the camera.
    const float unitsPerPixel = VisibleHeight() / static_cast<float>(e.ScreenHeight());
    return {c.x + (pixels.x - e.ScreenWidth() * 0.5f) * unitsPerPixel,
            c.y + (pixels.y - e.ScreenHeight() * 0.5f) * unitsPerPixel, c.z};
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
    const Engine& e = GetEngine();
    const Vec3 c = GetTransform().Position();
    const float pixelsPerUnit = static_cast<float>(e.ScreenHeight()) / VisibleHeight();
    return {(world.x - c.x) * pixelsPerUnit + e.ScreenWidth() * 0.5f,
            (world.y - c.y) * pixelsPerUnit + e.ScreenHeight() * 0.5f};
}

}  // namespace Platform
