/*
 * Condenses the live game into one plain snapshot from which a shot can be planned. ReadBoard
 * refills the caller's BoardReading step by step: the turn, the rim dots, the breathing, the
 * shot's flight and, last, whether the board is open. Two helpers turn colliders into world radii
 * and pauses into whole frames.
 */
#include "bot/BoardReading.h"

#include <algorithm>
#include <cmath>

#include "core/DotManager.h"
#include "core/GameManager.h"
#include "platform/engine/Body.h"
#include "platform/engine/CircleCollider.h"
#include "platform/engine/Object.h"
#include "platform/engine/Sprite.h"

namespace Trelvik::Pindrift {

namespace {

// The absolute value keeps the radius positive under a mirrored scale: 0.5 at scale -2 gives 1.
float ColliderRadius(const Platform::Object& object) {
    const auto* collider = object.GetComponent<Platform::CircleCollider>();
    const float scale = std::fabs(object.GetTransform().LossyScale().x);
    return (collider ? collider->Radius() : 0.5f) * scale;
}

// A pause of `seconds` ends in the first frame whose game time reaches it, and never in the
// frame it began.
int PauseFrames(float seconds, float frameStep) {
    // The small amount taken off before rounding up absorbs float noise: a quotient of 30.0001
    // stays 30 frames, not 31. A pause of zero still lasts one frame.
    return std::max(1, static_cast<int>(std::ceil(seconds / frameStep - 1e-3f)));
}

}  // namespace

void ReadBoard(const GameManager& game, float frameStep, BoardReading& out) {
    // Closed until proven open, so an early return leaves a closed reading. The breath and shot
    // fields may then still hold the last call's values.
    out.open = false;
    out.rim.clear();
    out.turn.reset();
    out.level = game.UsingDataNum;
    out.shotsLeft = static_cast<int>(game.Dots.size());
    const Platform::Object* pivot = game.containerParent();
    if (!pivot || !game.container || !game.destroyerCollider) return;
    out.center = pivot->GetTransform().Position().XY();

    // Without a running turn, out.turn stays empty and the board reads as closed below.
    if (const auto progress = game.sequence.Progress(); progress && progress->begun && progress->duration > 0) {
        TurnForecast turn;
        turn.start = progress->start;
        turn.end = progress->end;
        turn.duration = progress->duration;
        turn.elapsed = progress->elapsed;
        turn.ease = progress->ease;
        turn.frameStep = frameStep;
        turn.direction = progress->end >= progress->start ? 1.0f : -1.0f;
        turn.nextMin = GameManager::kTurnTargetMin;
        turn.nextEnd = GameManager::kTurnTargetEnd;
        out.turn = turn;
    }

    std::vector<DotManager*> dots;
    game.container->GetComponentsInChildren(dots, false);
    for (const DotManager* d : dots) {
        const Platform::Object& o = d->GetObject();
        out.rim.push_back({d, o.GetTransform().Position().XY() - out.center, ColliderRadius(o)});
    }

    out.breath.on = game.LEVEL.smoothDecal;
    out.breath.rest = game.positionTouchBorder;
    out.breath.innerHold = PauseFrames(game.BreathPauseInner(), frameStep);
    out.breath.outerHold = PauseFrames(game.BreathPauseOuter(), frameStep);

    const Platform::Object& target = game.destroyerCollider->GetObject();
    // With no dots left the shot keeps its old values, and the reading ends up closed.
    if (!game.Dots.empty()) {
        const Platform::Object& front = game.Dots.front()->GetObject();
        const auto* body = front.GetComponent<Platform::Body>();
        const float mass = body ? body->Mass() : 1.0f;
        out.shot.radius = ColliderRadius(front);
        // A shot leaves from the column's front slot, whatever the column's slide has reached.
        out.shot.start = {front.GetTransform().Position().x, -game.sizeDot - game.GetPositionYTarget()};
        // Impulse over mass is speed: a mass of 2 halves it.
        out.shot.speed = DotManager::kShotImpulse / mass;
        out.shot.frameStep = frameStep;
        // The shot's centre height when its top meets the target's underside: target at 4, radii 1
        // and 0.25, gives 2.75.
        out.shot.endY = target.GetTransform().Position().y - out.shot.radius - ColliderRadius(target);
    }
    out.open = !game.isGameOver && game.canShoot && !game.Dots.empty() && out.turn.has_value();
}

}  // namespace Trelvik::Pindrift
