#pragma once
// One dot, on the ring or in the column: its colour pair, its body and collider, and what a
// contact means for the level.
#include "platform/engine/Component.h"

namespace Platform {
class Body;
class CircleCollider;
class Sprite;
class Object;
}  // namespace Platform

namespace Trelvik::Pindrift {

class DotManager : public Platform::ComponentOf<DotManager> {
public:
    static constexpr float kShotImpulse = 50;  // straight up, on a body of mass 1
    Platform::Sprite* DotSprite = nullptr;
    bool isOnCircle = false;  // contacts of such a dot never end the level
    bool isMoving = false;    // shot and in flight
    int colorNum = 0;         // index of its pair in the palette

    // Each activation (each take from the pool) resets the dot.
    void OnActivate() override { Reset(); }
    // Its collider, already out of the world, stays off in the pool: the reset at the next take
    // turns it off anyway, and one left on would be attached at activation only to be detached.
    void OnDeactivate() override { SetColliderEnabled(false); }
    void OnContact(Platform::Object& other) override;
    void RemapReferences(const Platform::CopyMap& map) override {
        map.Remap(DotSprite);
        map.Remap(body_);
        map.Remap(collider_);
    }

    void Reset();
    void Shoot();
    void ActivateTrail();
    void GameOverLogic(Platform::Object& obj);
    void Replace();

private:
    Platform::Body& OwnBody();
    void SetColliderEnabled(bool enabled);
    Platform::Body* body_ = nullptr;
    Platform::CircleCollider* collider_ = nullptr;
};

}  // namespace Trelvik::Pindrift
