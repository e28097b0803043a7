#pragma once
// The play controller: builds a level's board (the turning ring of obstacle dots, the target
// above it, the column of dots below), turns the ring, lets rim dots breathe, shoots dots on
// taps, and decides a level's win or loss. The level flow calls CreateGame.
#include <optional>
#include <string>
#include <vector>

#include "core/DotsColor.h"
#include "core/Level.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SessionValue.h"
#include "platform/tween/Tweens.h"

namespace Platform {
class Object;
class ParticleEmitter;
class Sprite;
}  // namespace Platform

namespace Trelvik::Pindrift {

class DotManager;

class GameManager : public Platform::ComponentOf<GameManager> {
public:
    static inline Platform::SessionValue<GameManager*> Instance;
    // Each turning step ends at a whole angle drawn from [min, end), in the level's direction.
    static constexpr int kTurnTargetMin = 360;
    static constexpr int kTurnTargetEnd = 520;

    int UsingDataNum = 0;  // the level as played, before remapping
    int failCount = 0;     // losses since the last win
    std::vector<DotsColor> dotColors;
    using ColorChange = Platform::Event<const DotsColor&>;
    static inline Platform::SessionValue<ColorChange> OnColorChanged;
    std::optional<DotsColor> _currentDotColor;
    bool success = false;
    bool isGameOver = true;
    // Scene references.
    Platform::Object* container = nullptr;           // holds the rim dots; turns
    Platform::Sprite* destroyerCollider = nullptr;   // the target
    DotManager* DotPrefab = nullptr;
    Platform::Object* Pool = nullptr;
    Platform::Object* PSsParent = nullptr;
    Platform::ParticleEmitter* DotsPS = nullptr;
    // Board state.
    std::vector<DotManager*> Dots;  // the waiting column; [0] is shot next
    float positionTouchBorder = 0;  // ring radius
    float boardSide = 0;            // m of the board in play: its screen's side, read at its build
    int countDespawner = 0;
    float sizeDot = 0;
    std::vector<DotManager*> movingDots;
    bool canShoot = false;
    std::optional<std::vector<DotManager*>> lastShoots;
    Platform::TweenHandle sequence;
    Level LEVEL{1};
    float positionCircle = 0.25f;
    int tmp_level = 0;  // testing aid: when not 0, every level uses this record
    // The widest board, width over height: on wider screens the board is the one of the 9:16
    // region in the middle, the same board (and the same play) as on a phone.
    static constexpr float kWidestBoard = 9.0f / 16.0f;
    // The camera rests this part of the visible height below the ring's centre, so that the
    // longest column keeps a margin above the screen's bottom edge.
    static constexpr float kCameraLift = 0.02f;

    Platform::Object* containerParent() const;
    Platform::Object* SpriteCircle() const;
    float rotateCircleDelay() const { return LEVEL.rotateDelay; }
    Platform::Ease easeType() const { return LEVEL.rotateEaseType; }
    Platform::LoopType loopType() const { return LEVEL.rotateLoopType; }
    int numberDotsToCreate() const { return LEVEL.numberDotsToCreate; }
    int numberDotsOnCircle() const { return LEVEL.numberDotsOnCircle; }

    // The current colour pair: drawn from the whole palette when first read.
    const DotsColor& currentDotColor();
    void currentDotColor(const DotsColor& pair);

    void OnCreate() override;
    void OnFirstRun() override;
    void OnDestroy() override;
    void OnBackground(bool paused) override;
    void OnQuit() override;

    void CreateGame(int level, bool lastWasSuccess);
    void CreateDotOnCircle(Platform::Object* pool);  // pool: DotsPool, found once by the caller
    void CreateListDots(Platform::Object* pool);
    void SequenceLogic();
    void LaunchRotateCircle() { SequenceLogic(); }
    void SmoothDecal();
    Platform::Routine SmoothDecalRoutine(DotManager* d);
    // Seconds a breathing rim dot rests at its innermost and at its outermost (none when <= 0).
    float BreathPauseInner() const;
    float BreathPauseOuter() const;
    float GetPositionYTarget() const;
    // Where the camera rests while a level is played: on the board's line, a little low.
    Platform::Vec3 CameraRest() const;
    void SetCenterBallNum();
    void SetLevelTxt(int Num);
    void PreparePoolForAnimation();

    // A tap at p (pixels, origin bottom left) shoots the front dot, unless it is in the top-right corner.
    void OnTouch(Platform::Vec2 p);
    void ShootDot(DotManager* d);
    void OnDespawnedDotOnTarget(DotManager& d);
    void GameOver();

    Platform::Object& GetDotsFromPool(Platform::Object* pool);  // pool: DotsPool, found once by the caller
    Platform::Object& GetPSFromPool();

    // A colour pair index for the dots and the target: the palette's last pair is never drawn.
    int DrawBoardColor();

private:
    // The first scene reference the board cannot do without that is missing, or nullptr.
    const char* MissingSceneReference() const;
    // Logs "operation: the scene has no ..." when one is missing.
    bool HasSceneReferences(const char* operation) const;
    // m for a board built now: the smaller side of what the camera shows, no wider than the
    // widest board.
    float BoardSideOnScreen() const;
    void UsingData_start();
    void UsingData_fail();
    void UsingData_pass();
    // Look-up results, kept so that a level start allocates nothing once they have grown.
    std::vector<DotManager*> foundDots_;
    int levelShown_ = 0;  // the number on the level label, formatted again when the language changes
    // What SetLevelTxt last wrote and in which language: every loss builds the same level again,
    // and the label then already reads what formatting would give.
    std::string levelText_;
    const void* levelTextLanguage_ = nullptr;
    std::vector<Platform::ParticleEmitter*> foundBursts_;
};

}  // namespace Trelvik::Pindrift
