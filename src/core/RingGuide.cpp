#include "core/RingGuide.h"

#include "core/GameManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/Sprite.h"

namespace Trelvik::Pindrift {

void RingGuide::OnFrame() {
    Platform::Sprite* sprite = GetObject().GetComponent<Platform::Sprite>();
    const GameManager* game = GameManager::Instance;
    if (!sprite || !game) return;
    const float diameter = 2 * game->positionTouchBorder;
    sprite->size = {diameter, diameter};
    sprite->color.a = diameter > 0 ? 0.12f : 0.0f;
}

}  // namespace Trelvik::Pindrift
