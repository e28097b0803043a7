#pragma once
// What tells the player what happened on the board, beyond the board itself: a tick at each shot,
// a red flash on the touched rim dot with a red pulse of the ring at a loss, a large burst at the
// target and a short caption at a win, and on the first level a hint until the first shot. None
// of it changes when levels are built or shots allowed: each effect is over within the level's
// own transition, or (the caption) runs on over the next level's first moment without touching it.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SessionValue.h"

namespace Platform {
class ParticleEmitter;
class Sprite;
class UiText;
}  // namespace Platform

namespace Trelvik::Pindrift {

class DotManager;
class RingGuide;

class BoardFeedback : public Platform::ComponentOf<BoardFeedback> {
public:
    static inline Platform::SessionValue<BoardFeedback*> Instance;

    // Scene references.
    Platform::Sprite* lossFlash = nullptr;           // a disc, hidden until a loss
    RingGuide* ringGuide = nullptr;
    Platform::ParticleEmitter* winBurst = nullptr;   // under the target
    Platform::UiText* winCaption = nullptr;          // shown at a win
    Platform::UiText* hint = nullptr;                // shown on the first level
    Platform::Color lossColor{1, 0.3f, 0.3f, 1};

    static constexpr float kCaptionSeconds = 1.1f;

    void OnCreate() override { Instance = this; }
    // The hint and the caption are in the scene shown, so that their texts are set at its load:
    // hidden here, they show their text in the very frame they are shown.
    void OnFirstRun() override;
    void OnDestroy() override;
    void RemapReferences(const Platform::CopyMap& map) override;

    // Called by the board.
    void Built(int level);
    void Shot();
    void Won();
    void Lost();

private:
    float captionSize_ = 0;  // the caption's own font size, which its pop changes
    std::vector<DotManager*> rim_;  // kept, so a loss allocates nothing once grown
};

}  // namespace Trelvik::Pindrift
