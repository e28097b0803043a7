#pragma once
// The orthographic camera. Its object's position is the world point at the screen's centre.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Platform {

class Camera : public ComponentOf<Camera> {
public:
    float orthographicSize = 5;  // half the visible height, world units
    Color background{0.1f, 0.1f, 0.12f, 1};

    float Aspect() const;         // screen width / height
    float VisibleHeight() const { return 2 * orthographicSize; }
    float VisibleWidth() const { return VisibleHeight() * Aspect(); }
    // Pixels (origin bottom left) to world and back; z of the result is the camera's.
    Vec3 ScreenToWorld(Vec2 pixels) const;
    Vec2 WorldToScreen(Vec3 world) const;
};

}  // namespace Platform
