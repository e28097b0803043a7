#pragma once
// The camera's moves in the level flow: the win's slide and the loss's shake. With reduced
// motion the camera stays still and each move becomes, in the same time, a fade of a veil over
// the board (the slide out covers it, the slide in uncovers it) or, for the shake, a pause.
#include "platform/engine/Math.h"
#include "platform/engine/SessionValue.h"
#include "platform/tween/Tween.h"

namespace Platform {
class Camera;
class Transform;
class UiImage;
}  // namespace Platform

namespace Trelvik::Pindrift {

class CalmCamera {
public:
    // The board-coloured image under the game's screens; inactive while clear.
    static inline Platform::SessionValue<Platform::UiImage*> veil;

    // A move of the camera to `to`; with reduced motion, the veil's fade: covering when `to` is
    // away from the board, else uncovering.
    static Platform::Tween MoveTo(Platform::Transform& eye, Platform::Vec3 to, float duration);
    // Puts the camera at `to` at once (with reduced motion it stays where it is).
    static void Cut(Platform::Transform& eye, Platform::Vec3 to);
    static Platform::Tween Shake(Platform::Camera& camera, float duration, Platform::ShakeSettings settings);
    // Takes the veil away (a fade under way ends at once), so turning the setting off mid-move
    // never leaves the board covered.
    static void ClearVeil();
};

}  // namespace Trelvik::Pindrift
