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

// At rest as a kinematic body a stopped dot stays exactly there: nothing steps it or nudges it
// off the rim dot until its reset makes it dynamic again.
void Stop(Platform::Body& body) {
    body.SetVelocity({0, 0});
    body.SetType(Platform::BodyType::Kinematic);
}
}  // namespace

// Found once and kept: components stay on their object for its whole life, and a dot asks for its
// body and collider at every reset, shot and contact.
Platform::Body& DotManager::OwnBody() {
    if (!body_) body_ = &BodyOf(GetObject());
    return *body_;
}

void DotManager::SetColliderEnabled(bool enabled) {
    if (!collider_) collider_ = GetObject().GetComponent<Platform::CircleCollider>();
    if (collider_) collider_->SetEnabled(enabled);
}

void DotManager::Reset() {
    isMoving = false;
    GameManager* game = GameManager::Instance;
    if (game && !game->dotColors.empty()) {
        colorNum = game->DrawBoardColor();
        if (DotSprite) DotSprite->color = game->dotColors[static_cast<std::size_t>(colorNum)].colorBright;
    }
    GetTransform().SetPositionZ(-0.1f);
    StopAllRoutines();
    Platform::Body& body = OwnBody();
    body.SetVelocity({0, 0});
    body.SetType(Platform::BodyType::Dynamic);
    SetColliderEnabled(false);
}

void DotManager::Shoot() {
    SetColliderEnabled(true);
    OwnBody().AddImpulse({0, kShotImpulse});
}

void DotManager::ActivateTrail() {
    SetColliderEnabled(true);
    Platform::Transform& t = GetTransform();
    const Platform::Vec3 p = t.Position();
    t.SetPosition({p.x, p.y, 0});
    OwnBody().SetType(Platform::BodyType::Kinematic);
}

void DotManager::Replace() {
    isMoving = false;
    OwnBody().SetVelocity({0, 0});
    SetColliderEnabled(false);
}

void DotManager::OnContact(Platform::Object& other) {
    GameManager* game = GameManager::Instance;
    if (!game) return;
    if (other.name.find("DestroyerCollider") != std::string::npos) {
        game->OnDespawnedDotOnTarget(*this);
        // The dot is already in the pool here, but the pointer is only compared and removed from
        // the list.
        if (game->lastShoots) std::erase(*game->lastShoots, this);
        return;
    }
    GameOverLogic(other);
}

void DotManager::GameOverLogic(Platform::Object& obj) {
    GameManager* game = GameManager::Instance;
    if (!game || game->isGameOver || isOnCircle) return;
    // The shot dot stops where it met the rim dot (either side of the contact may get here first).
    Stop(OwnBody());
    if (auto* other = obj.GetComponent<DotManager>())
        Stop(other->OwnBody());
    else if (auto* otherBody = obj.GetComponent<Platform::Body>())
        otherBody->SetVelocity({0, 0});
    game->GameOver();
}

}  // namespace Trelvik::Pindrift
