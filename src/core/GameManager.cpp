/*
 * Runs a level from build to result. CreateGame returns the old dots and bursts to their pools,
 * loads the level's record, places the ring and the column, starts the turning and opens shooting
 * a moment later. A tap then goes through OnTouch to ShootDot; a dot that lands comes back through
 * OnDespawnedDotOnTarget, which decides the win, while GameOver handles the loss. isGameOver and
 * canShoot together gate the taps, and both have to be set right at each stage. Positions hang on
 * boardSide and positionTouchBorder, so these are set before dots are placed.
 */
#include "core/GameManager.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "core/BoardFeedback.h"
#include "core/DotManager.h"
#include "core/InputTouch.h"
#include "core/LevelManager.h"
#include "core/Recover.h"
#include "core/ShapeMarks.h"
#include "flow/CanvasManager.h"
#include "flow/Constant.h"
#include "flow/GameUIManager.h"
#include "flow/Sound.h"
#include "missions/MissionManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Sprite.h"
#include "platform/locale/Localization.h"
#include "platform/tween/TweenTargets.h"
#include "platform/ui/UiText.h"
#include "services/DataManager.h"
#include "text/R3.h"

namespace Trelvik::Pindrift {

using Platform::Object;
using Platform::Tweens;
using Platform::Vec3;


// The pivot. It is turned only while the ring is laid out; the turning during play is applied to
// the container below it, so the two rotations stay apart.
Object* GameManager::containerParent() const { return container ? container->Parent() : nullptr; }

Object* GameManager::SpriteCircle() const { return destroyerCollider ? destroyerCollider->GetObject().Parent() : nullptr; }

// Range leaves out its upper end, so each pair can be drawn. The draw is kept, and later calls
// return the same pair until the setter replaces it. An empty palette makes at() throw.
const DotsColor& GameManager::currentDotColor() {
    if (!_currentDotColor)
        _currentDotColor = dotColors.at(static_cast<std::size_t>(GetEngine().GetRandom().Range(0, static_cast<int>(dotColors.size()))));
    return *_currentDotColor;
}

// Stored before the event is raised, so a handler that reads currentDotColor already gets the new
// pair. The event is raised even when the pair is unchanged.
void GameManager::currentDotColor(const DotsColor& pair) {
    _currentDotColor = pair;
    OnColorChanged->Raise(pair);
}

// The result is an index into dotColors. With 8 pairs the range is [0, 7), which gives 0 to 6.
int GameManager::DrawBoardColor() { return GetEngine().GetRandom().Range(0, static_cast<int>(dotColors.size()) - 1); }

// ---- Creation, first run, background, quit ---------------------------------------------------

void GameManager::OnCreate() {
    Instance = this;
    GetEngine().GetTime().targetFrameRate = 60;
    GetEngine().GetPhysics().SetGravity({0, 0});
    Platform::Preferences& prefs = Platform::Preferences::Current();
    LevelManager::KeepStartable(prefs, Constant::LEVEL_UNLOCKED);
    LevelManager::KeepStartable(prefs, Constant::LAST_LEVEL_PLAYED);
    // Subscribed exactly once, however often the object is created.
    InputTouch::OnTouchScreen->Unsubscribe(this);
    // The handler captures this, so it must not outlive the object; this is also the key by which
    // OnDestroy removes it.
    InputTouch::OnTouchScreen->Subscribe(this, [this](Platform::Vec2 v) { OnTouch(v); });
    Platform::Localization& texts = Platform::Localization::Current();
    texts.LanguageChanged.Unsubscribe(this);
    // Until a level has been shown levelShown_ is 0 and there is nothing to format again.
    texts.LanguageChanged.Subscribe(this, [this](const Platform::Language&) {
        if (levelShown_ > 0) SetLevelTxt(levelShown_);
    });
}

void GameManager::OnFirstRun() { SetLevelTxt(Platform::Preferences::Current().GetInt(Constant::LAST_LEVEL_PLAYED, 1)); }

void GameManager::OnDestroy() {
    InputTouch::OnTouchScreen->Unsubscribe(this);
    Platform::Localization::Current().LanguageChanged.Unsubscribe(this);
    // Cleared only while it still points here, so that destroying an old manager does not wipe out
    // a newer one that has taken its place.
    if (Instance == this) Instance = nullptr;
}

// Coming back sets the time scale to 1, whatever it was before the pause.
void GameManager::OnBackground(bool paused) {
    GetEngine().GetTime().targetFrameRate = 60;
    GetEngine().GetTime().timeScale = paused ? 0.0f : 1.0f;
}

void GameManager::OnQuit() { Platform::Preferences::Current().Save(); }

// ---- Building the board ----------------------------------------------------------------------

float GameManager::BoardSideOnScreen() const {
    // Visible 20 high and 36 wide, the width is cut to 9/16 * 20 = 11.25 and the side is 11.25; at
    // 9 wide it is 9. Without a camera the side is 0.
    const Platform::Camera* camera = GetEngine().MainCamera();
    if (!camera) return 0;
    const float width = std::min(camera->VisibleWidth(), kWidestBoard * camera->VisibleHeight());
    return std::min(width, camera->VisibleHeight());
}

// The board in play keeps the m it was built with: a window resized mid-level moves neither the
// ring nor the column's slots under a shot; the next build fits the new shape.
float GameManager::GetPositionYTarget() const { return positionTouchBorder + 0.5f * positionCircle * boardSide; }

// With 20 units visible the camera rests at y = -0.4, so the board appears slightly above the
// middle of the screen.
Platform::Vec3 GameManager::CameraRest() const {
    const Platform::Camera* camera = GetEngine().MainCamera();
    return {0, camera ? -kCameraLift * camera->VisibleHeight() : 0.0f, -10};
}

// The order matters: container and destroyerCollider are tested before their parents are asked
// for. The words returned complete the log line in HasSceneReferences.
const char* GameManager::MissingSceneReference() const {
    if (!container || !containerParent()) return "ring container";
    if (!destroyerCollider || !SpriteCircle()) return "target";
    if (!DotPrefab || !DotPrefab->DotSprite) return "dot template";
    if (!DotsPS) return "burst template";
    if (!Pool) return "pool";
    if (!PSsParent) return "parent for bursts";
    if (!Recover::Instance) return "Recover";
    if (dotColors.empty()) return "palette";
    return nullptr;
}

bool GameManager::HasSceneReferences(const char* operation) const {
    const char* missing = MissingSceneReference();
    if (missing) Platform::Log::Line(std::string(operation) + ": the scene has no " + missing);
    return missing == nullptr;
}

// References are checked before anything changes, so a failed check leaves the board as it was.
// The later exits, for no camera or no record, come after the old board is cleared and leave
// shooting closed.
void GameManager::CreateGame(int level, bool /*lastWasSuccess*/) {
    if (!HasSceneReferences("CreateGame")) return;
    SetLevelTxt(level);
    UsingDataNum = level;

    // Every dot and burst of the previous board goes back to its pool.
    Recover& recover = *Recover::Instance;
    // The pools the board takes its dots from: the dots go back where the next board finds them.
    const Recover::Pools pools = Recover::PoolsIn(Pool);
    foundDots_.clear();
    GetEngine().FindComponents(foundDots_);
    // All dots found go back, from ring, column or flight, before CreateDotOnCircle and
    // CreateListDots draw on the same pool.
    for (DotManager* d : foundDots_) recover.SetInPool(d->GetObject(), pools);
    foundBursts_.clear();
    GetEngine().FindComponents(foundBursts_);
    for (Platform::ParticleEmitter* b : foundBursts_)
        if (b->IsActive()) recover.SetInPool(b->GetObject(), pools);

    // Shooting stays closed during the build. isGameOver also keeps OnDespawnedDotOnTarget from
    // declaring a win until the delayed call below opens the level.
    canShoot = false;
    success = false;
    isGameOver = true;
    countDespawner = 0;

    Platform::Camera* camera = GetEngine().MainCamera();
    if (!camera) {
        Platform::Log::Line("CreateGame: the scene has no camera");
        return;
    }
    const float H = camera->VisibleHeight();
    boardSide = BoardSideOnScreen();
    const float m = boardSide;
    camera->GetTransform().SetPosition(CameraRest());

    // Ends the breathing routines of the previous ring. Its dots are reused, and a routine left
    // running would go on scaling the position of a dot that now belongs to the new board.
    StopAllRoutines();
    Dots.clear();

    // Only the record is remapped past maxLevel; the label and the reports keep the level as
    // played. A nonzero tmp_level overrides both cases.
    int n = level <= Level::maxLevel ? level : LevelManager::RecordNumberFor(level);
    if (tmp_level != 0) n = tmp_level;
    LevelManager* levels = LevelManager::Instance();
    std::optional<Level> record = levels ? levels->GetLevel(n) : std::nullopt;
    if (!record) return;
    LEVEL = *record;

    Object* pivot = containerParent();
    // The last ring left the pivot turned by its final step. It must stand at the origin, because
    // ring dots are placed at (0, -r) in world space.
    pivot->GetTransform().SetRotationZ(0);
    pivot->GetTransform().SetPosition({0, 0, 0});
    // For m = 11.25 the radius is 3.375, and GetPositionYTarget gives 3.375 + 0.5 * 0.25 * 11.25,
    // about 4.78. Both the ring and the column need this value first.
    positionTouchBorder = 0.3f * m;

    // Set before the bounds are read, since the height below is worked out from the target's
    // width.
    destroyerCollider->GetTransform().SetLocalScale({2, 2, 2});
    const float wd = destroyerCollider->GetBounds().Size().x;
    // With H = 20 and a width of 2 the target sits at y = 6.25 + 1 + 1 = 8.25.
    SpriteCircle()->GetTransform().SetPosition({0, H / 3.2f + 0.5f * wd + 1, 0});
    destroyerCollider->color = dotColors[static_cast<std::size_t>(DrawBoardColor())].colorBright;

    container->GetTransform().SetLocalScale({1, 1, 1});

    // The order counts: the ring starts its breathing routines as it is built, and
    // SetCenterBallNum counts the column, so it has to follow CreateListDots.
    CreateDotOnCircle(pools.dots);
    CreateListDots(pools.dots);
    ShapeMarks::Apply(*this);
    SequenceLogic();
    SetCenterBallNum();
    UsingData_start();

    // Shots are allowed a moment later, in real time: a paused game still opens its level.
    Tweens::Current().DelayedCall(
        0.1f,
        [this] {
            // OnTouch needs both flags, so they change together.
            canShoot = true;
            success = false;
            isGameOver = false;
        },
        true, this);

    // The button shows from the fifth counted loss: failCount 4 hides it, 5 shows it.
    if (GameUIManager::Instance) {
        if (failCount > 4)
            GameUIManager::Instance->ShowLockBtn();
        else
            GameUIManager::Instance->HideLockBtn();
    }
    if (BoardFeedback::Instance) BoardFeedback::Instance->Built(level);
}

// With n = 4 the pivot stands at 0, 90, 180 and 270 degrees as the dots are attached. With n = 0
// the loop is skipped, so nothing is divided by zero.
void GameManager::CreateDotOnCircle(Object* pool) {
    canShoot = false;
    const int n = numberDotsOnCircle();
    const float r = positionTouchBorder;
    Object* pivot = containerParent();
    for (int i = 0; i < n; ++i) {
        // Each dot is placed straight below the pivot after the pivot has turned a step further,
        // so the dots end up evenly round the ring.
        pivot->GetTransform().SetRotationZ(static_cast<float>(i) * 360.0f / static_cast<float>(n));
        Object& dot = GetDotsFromPool(pool);
        dot.SetActive(true);
        dot.name = "RingDots";
        dot.GetTransform().SetPosition({0, -r, 0});
        // Keeps the world position while the dot joins the container, so the next turn of the
        // pivot carries it along. It also takes the dot out of the pool, without which the next
        // GetDotsFromPool would return the same one.
        dot.SetParent(container, true);
        dot.GetComponent<DotManager>()->ActivateTrail();
    }
    // Called once the ring is full, because it collects the dots that are under the container at
    // that time.
    SmoothDecal();
}

// Slot i lies at -(i + 1) * sizeDot - yT. With sizeDot 0.5 and yT 4.78 the first dots stand at
// -5.28 and -5.78. Only z is kept from the dot's own position.
void GameManager::CreateListDots(Object* pool) {
    Dots.clear();
    const float yT = GetPositionYTarget();
    for (int i = 0; i < numberDotsToCreate(); ++i) {
        Object& dot = GetDotsFromPool(pool);
        dot.name = "GoDot";
        dot.SetActive(true);
        dot.SetParent(&GetObject(), true);
        // Measured once and then kept for later levels; the factor 1.1 leaves a gap of a tenth of
        // a dot between neighbours.
        if (sizeDot == 0) sizeDot = 1.1f * DotPrefab->DotSprite->GetBounds().Size().x;
        const Vec3 p = dot.GetTransform().Position();
        dot.GetTransform().SetPosition({0, -static_cast<float>(i + 1) * sizeDot - yT, p.z});
        Dots.push_back(dot.GetComponent<DotManager>());
    }
}

// Each completed step calls this again, which kills the old sequence and draws a new angle from
// 360 to 519, so the turning goes on until GameOver kills it. Odd levels turn to positive angles,
// even ones to negative.
void GameManager::SequenceLogic() {
    sequence.Kill();
    const int c = GetEngine().GetRandom().Range(kTurnTargetMin, kTurnTargetEnd);
    const float s = LEVEL.levelNumber % 2 != 0 ? 1.0f : -1.0f;
    const int loops = loopType() == Platform::LoopType::Incremental ? 1 : 2;
    sequence = Tweens::Current().Play(
        Platform::Sequence()
            .Append(Platform::RotateTo(container->GetTransform(), s * static_cast<float>(c), rotateCircleDelay(),
                                       Platform::RotateMode::Beyond360)
                        .SetEase(easeType()))
            .SetLoops(loops, loopType())
            .OnStepComplete([this] {
                Platform::Log::Debug("step complete");
                SequenceLogic();
            }));
}

// Each ring dot gets its own routine, so they rest and turn back independently.
void GameManager::SmoothDecal() {
    if (!LEVEL.smoothDecal) return;
    movingDots.clear();
    container->GetComponentsInChildren(movingDots, false);
    for (DotManager* d : movingDots) StartRoutine(SmoothDecalRoutine(d));
}

// With a rotateDelay of 11 and 5 ring dots this is (10 - 11 + 5) * 0.5 = 2 seconds, and the outer
// rest is 1. Slow rings with few dots can bring it to zero or below.
float GameManager::BreathPauseInner() const {
    return (10 - rotateCircleDelay() + static_cast<float>(numberDotsOnCircle())) * 0.5f;
}

float GameManager::BreathPauseOuter() const {
    return (10 - rotateCircleDelay() + static_cast<float>(numberDotsOnCircle())) * 0.25f;
}

// The dot moves by a factor per frame, not per second: about 69 frames of 0.99 bring it to half
// its distance. A pooled dot is still alive, so the loop relies on StopAllRoutines in CreateGame
// and GameOver to end it.
Platform::Routine GameManager::SmoothDecalRoutine(DotManager* d) {
    Object& dot = d->GetObject();
    bool goIn = true;
    // Taken once at the start, so the small overshoot past the rim on each breath does not add up.
    const float d0 = Platform::Distance(dot.GetTransform().Position(), containerParent()->GetTransform().Position());
    const float innerPause = BreathPauseInner();
    const float outerPause = BreathPauseOuter();
    while (dot.Alive()) {
        dot.GetTransform().SetLocalPosition(dot.GetTransform().LocalPosition() * (goIn ? 0.99f : 1.01f));
        auto distance = [&] {
            return Platform::Distance(dot.GetTransform().Position(), containerParent()->GetTransform().Position());
        };
        if (goIn && distance() < 0.5f * d0) {
            goIn = false;
            co_await Platform::WaitSeconds{innerPause};
        }
        if (!goIn && distance() > d0) {
            goIn = true;
            co_await Platform::WaitSeconds{outerPause};
        }
        co_await Platform::WaitEndOfFrame{};
    }
}

void GameManager::SetCenterBallNum() {
    CanvasManager* canvas = CanvasManager::Instance();
    if (!canvas || !canvas->DotsLevelNumTxt) return;
    // Written in place: every shot counts the column again.
    char line[32] = "x ";
    // Digits are written straight after the two characters of "x ", so six dots read "x 6". There
    // is no terminator, hence the explicit length below.
    const char* end = std::to_chars(line + 2, line + sizeof line, Dots.size()).ptr;
    canvas->DotsLevelNumTxt->text.assign(line, static_cast<std::size_t>(end - line));
}

void GameManager::SetLevelTxt(int Num) {
    CanvasManager* canvas = CanvasManager::Instance();
    if (!canvas || !canvas->GameUILevelTxt) return;
    Platform::Localization& texts = Platform::Localization::Current();
    std::string& text = canvas->GameUILevelTxt->text;
    // Only with a language current: without one, formatting selects the default first.
    const void* language = texts.CurrentLanguage();
    // Comparing the label itself with levelText_ catches a text that something else has
    // overwritten, which is then formatted again.
    if (Num == levelShown_ && language && language == levelTextLanguage_ && text == levelText_) return;
    levelShown_ = Num;
    char number[16];
    const std::string_view n(number, static_cast<std::size_t>(std::to_chars(number, number + sizeof number, Num).ptr - number));
    texts.FormatInto(text, R3::strings::TxtLevelNum.Key(), {n});
    levelText_ = text;
    // Read again rather than reusing the pointer above, since formatting may just have selected a
    // language.
    levelTextLanguage_ = texts.CurrentLanguage();
}

// Gathers the dots found, column and pool included, under the container so that they move with it.
// Shooting is closed first, and the next CreateGame sorts the dots back.
void GameManager::PreparePoolForAnimation() {
    canShoot = false;
    foundDots_.clear();
    GetEngine().FindComponents(foundDots_);
    for (DotManager* d : foundDots_) d->GetObject().SetParent(container, true);
}

// ---- Pools -------------------------------------------------------------------------------------

Object& GameManager::GetDotsFromPool(Object* pool) {
    // The dot is not detached here. The caller must give it a new parent before asking again, and
    // must activate it. An empty or null pool yields a fresh copy of the template.
    if (pool && !pool->Children().empty()) return *pool->Children().front();
    return GetEngine().Instantiate(DotPrefab->GetObject());
}

// Pool must be set, which OnDespawnedDotOnTarget checks beforehand. As with dots, the burst stays
// in its pool until the caller moves it.
Object& GameManager::GetPSFromPool() {
    Object* pool = Pool->FindChild("PSPool");
    if (pool && !pool->Children().empty()) return *pool->Children().front();
    return GetEngine().Instantiate(DotsPS->GetObject());
}

// ---- Shooting and the level's end -------------------------------------------------------------

void GameManager::OnTouch(Platform::Vec2 p) {
    Platform::Engine& engine = GetEngine();
    const float w = static_cast<float>(engine.ScreenWidth());
    const float h = static_cast<float>(engine.ScreenHeight());
    // The top-right corner is left to the buttons there.
    if (!(p.y < 0.8f * h || p.x < 0.8f * w)) return;
    // The empty check also guards Dots[0]: after the last shot, taps do nothing while that dot is
    // still on its way.
    if (isGameOver || !canShoot || Dots.empty()) return;
    ShootDot(Dots[0]);
}

// d must be in the column, since the iterator found is erased without a check; OnTouch passes the
// front dot.
void GameManager::ShootDot(DotManager* d) {
    Tweens& tweens = Tweens::Current();
    // Column slides still running are cut short and every waiting dot snaps to its slot.
    for (DotManager* dot : Dots) tweens.KillTarget(&dot->GetTransform());
    // Slots are set from the indices before d is removed, so the slides below start from exact
    // places even when taps come faster than a slide lasts.
    for (std::size_t i = 0; i < Dots.size(); ++i) {
        DotManager* dot = Dots[i];
        if (dot->isMoving) continue;
        const Vec3 p = dot->GetTransform().Position();
        dot->GetTransform().SetPosition({0, -static_cast<float>(i + 1) * sizeDot - GetPositionYTarget(), p.z});
    }
    Dots.erase(std::find(Dots.begin(), Dots.end(), d));
    SetCenterBallNum();
    if (!lastShoots) lastShoots.emplace();
    // A dot is listed once: a lost shot stays listed, and its dot comes back from the pool.
    if (std::find(lastShoots->begin(), lastShoots->end(), d) == lastShoots->end()) lastShoots->push_back(d);

    const Vec3 p = d->GetTransform().Position();
    d->GetTransform().SetPosition({0, -sizeDot - GetPositionYTarget(), p.z});
    d->isMoving = true;
    d->Shoot();

    // With d gone each index has dropped by one, so the dots move up by one sizeDot: the one in
    // the second slot slides to the first in 0.3 seconds.
    for (std::size_t j = 0; j < Dots.size(); ++j) {
        if (sizeDot == 0) sizeDot = 1.1f * Dots[0]->DotSprite->GetBounds().Size().x;
        DotManager* dot = Dots[j];
        if (dot->isMoving) continue;
        tweens.Play(Platform::MoveYTo(dot->GetTransform(), -static_cast<float>(j + 1) * sizeDot - GetPositionYTarget(), 0.3f));
    }
    if (BoardFeedback::Instance) BoardFeedback::Instance->Shot();
}

// colorNum indexes the palette directly, so it has to be a valid index there. Place and turn are
// read before the dot returns to the pool.
void GameManager::OnDespawnedDotOnTarget(DotManager& d) {
    if (!HasSceneReferences("OnDespawnedDotOnTarget")) return;
    const int c = d.colorNum;
    ++countDespawner;
    if (Sound::instance) Sound::instance->PlayShootSound();

    const Vec3 at = d.GetTransform().Position();
    const float turn = d.GetTransform().RotationZ();
    const DotsColor& pair = dotColors[static_cast<std::size_t>(c)];
    for (const Platform::Color& color : {pair.colorBright, pair.colorDark}) {
        Object& burst = GetPSFromPool();
        burst.GetComponent<Platform::ParticleEmitter>()->startColor = color;
        burst.GetTransform().SetPosition({at.x, at.y, 0});
        burst.GetTransform().SetRotationZ(turn);
        burst.SetActive(true);
        burst.GetComponent<Platform::ParticleEmitter>()->Play();
        // Moves the burst out of its pool, so the second colour gets a different emitter.
        burst.SetParent(PSsParent, true);
    }
    Recover::Instance->SetInPool(d.GetObject());

    // With six dots to shoot, the sixth landing wins. A dot that lands after GameOver is still
    // counted but cannot turn the loss into a win.
    if (countDespawner == numberDotsToCreate() && !isGameOver) success = true;
    if (success && !isGameOver) {
        if (Sound::instance) Sound::instance->PlayPassSound();
        if (BoardFeedback::Instance) BoardFeedback::Instance->Won();
        // Closes the taps and keeps the win from being handled twice.
        isGameOver = true;
        if (CanvasManager* canvas = CanvasManager::Instance())
            canvas->AnimationCameraSuccess();
        else
            Platform::Log::Line("OnDespawnedDotOnTarget: the scene has no CanvasManager");
        UsingData_pass();
    }
}

// Ring and breathing stop where they are. canShoot is left alone, as isGameOver already blocks the
// taps. The raised failCount is read by the next CreateGame.
void GameManager::GameOver() {
    sequence.Kill();
    ++failCount;
    StopAllRoutines();
    if (Sound::instance) Sound::instance->PlayFailSound();
    if (BoardFeedback::Instance) BoardFeedback::Instance->Lost();
    isGameOver = true;
    if (CanvasManager* canvas = CanvasManager::Instance())
        canvas->AnimationCameraGameOver();
    else
        Platform::Log::Line("GameOver: the scene has no CanvasManager");
    UsingData_fail();
}

// ---- Level reports -----------------------------------------------------------------------------

namespace {
// A word and a level number, on the stack: long words and high levels would not fit a short
// string, and every level start logs and reports one.
struct Tagged {
    Tagged(std::string_view word, int level) {
        // Twelve bytes stay free for the number, enough for the longest int, "-2147483648", at 11.
        // The word is cut to at most 28 bytes.
        const std::size_t n = std::min(word.size(), sizeof text - 12);
        std::copy_n(word.data(), n, text);
        size = static_cast<std::size_t>(std::to_chars(text + n, text + sizeof text, level).ptr - text);
    }
    // Points into this object, so it holds only as long as the Tagged does. The temporaries below
    // last to the end of their statement, and DataUpload gets a string copy.
    std::string_view View() const { return {text, size}; }
    char text[40];
    std::size_t size;
};
}  // namespace

// Uses UsingDataNum, the level as played, so a remapped level 12 still reports "start12".
void GameManager::UsingData_start() {
    Platform::Log::Line(Tagged("关卡开始", UsingDataNum).View());
    if (DataManager::instance) DataManager::instance->DataUpload(std::string(Tagged("start", UsingDataNum).View()));
}

void GameManager::UsingData_fail() {
    Platform::Log::Line(Tagged("关卡失败", UsingDataNum).View());
    if (MissionManager::Instance) MissionManager::Instance->AddMissionNum(4);
    if (DataManager::instance) DataManager::instance->DataUpload(std::string(Tagged("fail", UsingDataNum).View()));
}

// The first three missions are given the level number itself, while mission 3 is added to on each
// win. The upload's word for a win is "level", as in "level12".
void GameManager::UsingData_pass() {
    Platform::Log::Line(Tagged("关卡胜利", UsingDataNum).View());
    if (MissionManager* missions = MissionManager::Instance) {
        missions->SetMissionNum(0, UsingDataNum);
        missions->SetMissionNum(1, UsingDataNum);
        missions->SetMissionNum(2, UsingDataNum);
        missions->AddMissionNum(3);
    }
    if (DataManager::instance) DataManager::instance->DataUpload(std::string(Tagged("level", UsingDataNum).View()));
}

}  // namespace Trelvik::Pindrift
