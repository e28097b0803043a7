/*
 * Each frame, turns a point of the board from world units into the UI's reference units and places
 * its element there. Nothing is cached but the element's rect, so a change of screen, camera or
 * board size shows in the next frame.
 */
#include "core/BoardAnchor.h"

#include "core/DotManager.h"
#include "core/GameManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/UiRect.h"

namespace Trelvik::Pindrift {

void BoardAnchor::OnFrame() {
    if (!rect_) rect_ = GetObject().GetComponent<Platform::UiRect>();
    Platform::UiRect* rect = rect_;
    const GameManager* game = GameManager::Instance;
    const Platform::Camera* camera = GetEngine().MainCamera();
    if (!rect || !game || !camera) return;
    const bool built = game->boardSide > 0 && game->sizeDot > 0 && game->DotPrefab && game->DotPrefab->DotSprite;
    // Only the children are switched, so this object stays active and can show them again. It must
    // come before the return below, or they would stay visible without a board.
    if (point == Point::BesideColumn)
        for (Platform::Object* part : GetObject().Children()) part->SetActive(built);
    if (!built) return;

    const float dotRadius = 0.5f * game->DotPrefab->DotSprite->GetBounds().Size().x;
    // Pixels per world unit over the UI scale: 960 pixels showing 12 units at scale 2 give 40.
    const float unitsPerWorld = static_cast<float>(GetEngine().ScreenHeight()) / camera->VisibleHeight() / rect->Scale();
    Platform::Vec2 at;  // world
    if (point == Point::BesideColumn)
        at = {dotRadius, -(game->sizeDot + game->GetPositionYTarget())};
    else
        rect->size.x = 2 * ((game->positionTouchBorder - dotRadius) * unitsPerWorld - inset);
    // In reference units from the screen's middle, where the element is anchored.
    const Platform::Vec2 view = at - game->CameraRest().XY();
    rect->anchoredPosition = {view.x * unitsPerWorld + gap, view.y * unitsPerWorld};
}

}  // namespace Trelvik::Pindrift
