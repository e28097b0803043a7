#include "core/ShapeMarks.h"

#include <vector>

#include "core/DotManager.h"
#include "core/GameManager.h"
#include "flow/AccessSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprite.h"

namespace Trelvik::Pindrift {

namespace {
void SetShape(Platform::Sprite& sprite, bool ring, float thickness) {
    sprite.shape = ring ? Platform::Shape::Ring : Platform::Shape::Circle;
    sprite.thickness = ring ? thickness : 0;
}
}  // namespace

void ShapeMarks::Apply(GameManager& game) {
    const bool on = AccessSettings::ColourSafe();
    // Kept between builds (main thread only), so a level start allocates nothing once grown.
    static std::vector<DotManager*> dots;
    dots.clear();
    game.GetEngine().FindComponents(dots);
    for (DotManager* d : dots) {
        if (!d->DotSprite) continue;
        const bool onRim = game.container && d->GetObject().Parent() == game.container;
        SetShape(*d->DotSprite, on && onRim, kRimThickness);
    }

    Platform::Sprite* target = game.destroyerCollider;
    if (!target) return;
    SetShape(*target, on, kTargetThickness);
    Platform::Object* inner = target->GetObject().FindChild(kInnerRingName);
    // Made the first time it shows, so a game that never turns the setting on draws nothing more.
    if (!inner && !on) return;
    if (!inner) {
        inner = &game.GetEngine().CreateObject(kInnerRingName, &target->GetObject());
        Platform::Sprite& sprite = inner->AddComponent<Platform::Sprite>();
        sprite.size = target->size * kInnerRing;
        SetShape(sprite, true, kTargetThickness);
    }
    inner->GetComponent<Platform::Sprite>()->color = target->color;
    inner->SetActive(on);
}

}  // namespace Trelvik::Pindrift
