#include "core/DotManager.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/engine/Body.h"
#include "platform/engine/CircleCollider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprite.h"

namespace Trelvik::Pindrift {

namespace {
Platform::Body& BodyOf(Platform::Object& object) {
    Platform::Body* body = object.GetComponent<Platform::Body>();
    return body ? *body : object.AddComponent<Platform::Body>();
}

void SetColliderEnabled(Platform::Object& object, bool enabled) {
    if (auto* collider = object.GetComponent<Platform::CircleCollider>()) collider->SetEnabled(enabled);
}

// At rest as a kinematic body a stopped dot stays exactly there: nothing steps it or nudges it
// off the rim dot until its reset makes it dynamic again.
void Stop(Platform::Object& dot) {
    Platform::Body& body = BodyOf(dot);
    body.SetVelocity({0, 0});
    body.SetType(Platform::BodyType::Kinematic);
}
}  // namespace

void DotManager::Reset() {
    isMoving = false;
    GameManager* game = GameManager::Instance;
    if (game && !game->dotColors.empty()) {
        colorNum = game->DrawBoardColor();
        if (DotSprite) DotSprite->color = game->dotColors[static_cast<std::size_t>(colorNum)].colorBright;
    }
    Platform::Transform& t = GetTransform();
    const Platform::Vec3 p = t.Position();
    t.SetPosition({p.x, p.y, -0.1f});
    StopAllRoutines();
    Platform::Body& body = BodyOf(GetObject());
    body.SetVelocity({0, 0});
    body.SetType(Platform::BodyType::Dynamic);
    SetColliderEnabled(GetObject(), false);
}

void DotManager::Shoot() {
    SetColliderEnabled(GetObject(), true);
    BodyOf(GetObject()).AddImpulse({0, kShotImpulse});
}

void DotManager::ActivateTrail() {
    SetColliderEnabled(GetObject(), true);
    Platform::Transform& t = GetTransform();
    const Platform::Vec3 p = t.Position();
    t.SetPosition({p.x, p.y, 0});
    BodyOf(GetObject()).SetType(Platform::BodyType::Kinematic);
}

void DotManager::Replace() {
    isMoving = false;
    BodyOf(GetObject()).SetVelocity({0, 0});
    SetColliderEnabled(GetObject(), false);
}

void DotManager::OnContact(Platform::Object& other) {
    GameManager* game = GameManager::Instance;
    if (!game) return;
    if (other.name.find("DestroyerCollider") != std::string::npos) {
        game->OnDespawnedDotOnTarget(*this);
        if (game->lastShoots) std::erase(*game->lastShoots, this);
        return;
    }
    GameOverLogic(other);
}

void DotManager::GameOverLogic(Platform::Object& obj) {
    GameManager* game = GameManager::Instance;
    if (!game || game->isGameOver || isOnCircle) return;
    // The shot dot stops where it met the rim dot (either side of the contact may get here first).
    Stop(GetObject());
    if (obj.GetComponent<DotManager>())
        Stop(obj);
    else if (auto* otherBody = obj.GetComponent<Platform::Body>())
        otherBody->SetVelocity({0, 0});
    game->GameOver();
}

}  // namespace Trelvik::Pindrift
