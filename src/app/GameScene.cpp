#include "app/GameScene.h"

#include "app/AccessibilityScreen.h"
#include "app/LanguageScreen.h"
#include "app/MissionScreen.h"
#include "app/RateScreen.h"
#include "app/ReviewSheet.h"
#include "app/SettingScreen.h"
#include "app/Style.h"
#include "app/UiParts.h"
#include "app/UnlockScreen.h"

#include "core/BoardAnchor.h"
#include "core/BoardFeedback.h"
#include "core/DotManager.h"
#include "core/GameManager.h"
#include "core/InputTouch.h"
#include "core/LevelManager.h"
#include "core/ParticleAutoDestruction.h"
#include "core/Recover.h"
#include "core/RingGuide.h"
#include "flow/CanvasManager.h"
#include "flow/GameUIManager.h"
#include "flow/KeyControl.h"
#include "flow/LevelEdit.h"
#include "flow/Music.h"
#include "flow/Notice.h"
#include "flow/SaveWatch.h"
#include "flow/Sound.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Body.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CircleCollider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Sprite.h"
#include "platform/locale/TextLabel.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "services/AnalyticsManager.h"
#include "services/CanvasFit.h"
#include "services/DataManager.h"
#include "services/Notification.h"
#include "services/RAD.h"
#include "services/ShareManager.h"
#include "text/R3.h"

namespace Trelvik::Pindrift {

using Platform::Color;
using Platform::Engine;
using Platform::Object;
using Platform::Vec2;

namespace {

using Style::Hex;

// A palette that stays apart for colour-blind players (after Okabe and Ito), each bright colour
// with a deeper shade for the second burst. The last pair is never drawn for dots and target.
std::vector<DotsColor> Palette() {
    return {
        {Hex(0xF5A623), Hex(0xB36B00)},  // orange
        {Hex(0x56B4E9), Hex(0x1F6F9E)},  // sky blue
        {Hex(0x2EC4A0), Hex(0x00735A)},  // bluish green
        {Hex(0xF0E442), Hex(0xA89A10)},  // yellow
        {Hex(0x4C8DF6), Hex(0x1B4FA8)},  // blue
        {Hex(0xF26B3A), Hex(0xA33A0F)},  // vermilion
        {Hex(0xE58BC8), Hex(0x9E3F80)},  // reddish purple
        {Hex(0xB0B7C3), Hex(0x6B7280)},  // grey: the reserve pair
    };
}

}  // namespace

void ComposeGameScene(Engine& e, Platform::Resources* resources) {
    // ---- Camera
    Object& cameraObject = e.CreateObject("Main Camera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<Platform::Camera>();
    camera.orthographicSize = 20;
    camera.background = Style::kBoard;

    // ---- Managers that only need to exist
    Object& managers = e.CreateObject("Managers");
    managers.AddComponent<LevelManager>();
    managers.AddComponent<Recover>();
    managers.AddComponent<DataManager>();
    managers.AddComponent<Plus::AnalyticsManager>();
    managers.AddComponent<LevelEdit>();
    managers.AddComponent<Plus::RAD>();
    managers.AddComponent<Plus::Notification>();
    // The share picture is the board as the next frame draws it.
    auto& share = managers.AddComponent<Plus::ShareManager>();
    share.image = Platform::Picture{};
    e.CreateObject("InputTouch").AddComponent<InputTouch>();

    // ---- Sound
    Object& music = e.CreateObject("Music");
    auto& musicSource = music.AddComponent<Platform::AudioSource>();
    musicSource.loop = true;
    musicSource.volume = 0.8f;
    auto& musicManager = music.AddComponent<Music>();
    musicManager.audioSource = &musicSource;
    Object& sound = e.CreateObject("Sound");
    auto& soundSource = sound.AddComponent<Platform::AudioSource>();
    auto& soundManager = sound.AddComponent<Sound>();
    soundManager.audioSource = &soundSource;
    if (resources) {
        musicManager.BGM = {resources->LoadClip("sounds/music.wav")};
        soundManager.launch = resources->LoadClip("sounds/launch.wav");
        soundManager.shot = resources->LoadClip("sounds/shot.wav");
        soundManager.pass = resources->LoadClip("sounds/pass.wav");
        soundManager.fail = resources->LoadClip("sounds/fail.wav");
    }

    // ---- Templates (kept inactive; the pools copy them)
    Object& dotTemplate = e.CreateObject("Dot");
    dotTemplate.tag = "Dot";
    auto& dotSprite = dotTemplate.AddComponent<Platform::Sprite>();
    dotSprite.size = {1, 1};
    dotTemplate.AddComponent<Platform::CircleCollider>(0.5f);
    dotTemplate.AddComponent<Platform::Body>(Platform::BodyType::Dynamic);
    auto& dotManager = dotTemplate.AddComponent<DotManager>();
    dotManager.DotSprite = &dotSprite;
    dotTemplate.SetActive(false);

    Object& burstTemplate = e.CreateObject("DotsPS");
    burstTemplate.tag = "PS";
    auto& emitter = burstTemplate.AddComponent<Platform::ParticleEmitter>();
    emitter.count = 22;
    emitter.lifetime = 0.6f;
    emitter.speedMin = 4;
    emitter.speedMax = 11;
    emitter.sizeStart = 0.75f;
    emitter.sizeEnd = 0.1f;
    emitter.alphaStart = 1;
    emitter.alphaEnd = 0;
    burstTemplate.AddComponent<ParticleAutoDestruction>();
    burstTemplate.SetActive(false);

    // ---- Pools
    Object& pool = e.CreateObject("ObjPool");
    e.CreateObject("DotsPool", &pool);
    e.CreateObject("PSPool", &pool);
    Object& bursts = e.CreateObject("PSsParent");

    // ---- Board: the ring's pivot and holder, the target, the column's owner
    Object& pivot = e.CreateObject("ContainerParent");
    Object& container = e.CreateObject("Container", &pivot);
    Object& guide = e.CreateObject("RingGuide");
    auto& guideSprite = guide.AddComponent<Platform::Sprite>();
    guideSprite.shape = Platform::Shape::Ring;
    guideSprite.color.a = 0;  // until a board is built
    guide.GetTransform().SetPosition({0, 0, 1});
    auto& ringGuide = guide.AddComponent<RingGuide>();
    ringGuide.color = Style::kGuide;
    ringGuide.thickness = 0.08f;
    Object& spriteCircle = e.CreateObject("SpriteCircle");
    spriteCircle.GetTransform().SetPosition({0, 14.5f, 0});  // where boards of this camera put it
    Object& target = e.CreateObject("DestroyerCollider", &spriteCircle);
    auto& targetSprite = target.AddComponent<Platform::Sprite>();
    targetSprite.size = {1, 1};
    target.AddComponent<Platform::CircleCollider>(0.5f);
    // A faint halo around the target so it reads as the goal.
    Object& halo = e.CreateObject("TargetHalo", &spriteCircle);
    auto& haloSprite = halo.AddComponent<Platform::Sprite>();
    haloSprite.shape = Platform::Shape::Ring;
    haloSprite.size = {3.2f, 3.2f};
    haloSprite.thickness = 0.12f;
    haloSprite.color = Style::kHalo;
    halo.GetTransform().SetLocalPosition({0, 0, 0.5f});
    // A win's burst, larger than a dot's, in the target's colour. Not a pooled burst: it stays here.
    Object& winBurstObject = e.CreateObject("WinBurst", &spriteCircle);
    auto& winBurst = winBurstObject.AddComponent<Platform::ParticleEmitter>();
    winBurst.count = 64;
    winBurst.lifetime = 0.7f;
    winBurst.speedMin = 8;
    winBurst.speedMax = 22;
    winBurst.sizeStart = 1;
    winBurst.sizeEnd = 0.15f;
    winBurst.alphaStart = 1;
    winBurst.alphaEnd = 0;
    winBurstObject.SetActive(false);
    // A loss's flash over the rim dot that was touched.
    Object& lossFlashObject = e.CreateObject("LossFlash");
    auto& lossFlash = lossFlashObject.AddComponent<Platform::Sprite>();
    lossFlash.color = Style::kLoss;
    lossFlashObject.SetActive(false);

    // ---- UI
    Object& canvasObject = e.CreateObject("Canvas");
    auto& canvas = canvasObject.AddComponent<Platform::Canvas>();
    canvas.referenceWidth = 1080;
    canvas.referenceHeight = 1920;
    canvasObject.AddComponent<Plus::CanvasFit>();

    ComposeMotionVeil(e, canvasObject);
    // The game screen: the level at the top, above the target; the dots left beside the column;
    // the lock at the top left, settings and missions at the top right, where taps never shoot;
    // the first level's hint and a win's caption inside the ring.
    Object& gameUI = UiStretched(e, "GameUI", &canvasObject);
    auto& levelLabel = Label(e, "GameUILevelTxt", &gameUI, {0.5f, 1}, {0, -64}, 600, 56, Style::kInk);
    constexpr float kCounterText = 4 * Style::kCounter;
    Object& counter = UiElement(e, "DotsCounter", &gameUI, {0.5f, 0.5f}, {0, 0},
                                {Style::kCounterDot + Style::kGap + kCounterText, Style::kCounter * 1.5f});
    counter.GetComponent<Platform::UiRect>()->pivot = {0, 0.5f};
    auto& counterAnchor = counter.AddComponent<BoardAnchor>();
    counterAnchor.point = BoardAnchor::Point::BesideColumn;
    counterAnchor.gap = Style::kCounterGap;
    auto& counterDot = UiElement(e, "DotsCounterIcon", &counter, {0, 0.5f}, {Style::kCounterDot * 0.5f, 0},
                                 {Style::kCounterDot, Style::kCounterDot})
                           .AddComponent<Platform::UiImage>();
    counterDot.shape = Platform::Shape::Circle;
    counterDot.color = Style::kInkSoft;
    auto& dotsLabel = Label(e, "DotsLevelNumTxt", &counter, {0, 0.5f},
                            {Style::kCounterDot + Style::kGap + kCounterText * 0.5f, 0}, kCounterText,
                            Style::kCounter, Style::kInkSoft);
    dotsLabel.alignX = 0;
    Object& inRing = UiElement(e, "InRing", &gameUI, {0.5f, 0.5f}, {0, 0}, {Style::kInRing, Style::kTitle * 1.5f});
    inRing.AddComponent<BoardAnchor>().inset = Style::kInRingInset;
    auto& hint = Label(e, "TapHint", &inRing, {0.5f, 0.5f}, {0, 0}, 0, Style::kHeading, Style::kInkSoft,
                       R3::strings::TxtTapToShoot.Key());
    auto& winCaption = Label(e, "WinCaption", &inRing, {0.5f, 0.5f}, {0, 0}, 0, Style::kTitle, Style::kAccent,
                             R3::strings::TxtWellDone.Key());
    for (Platform::UiText* inside : {&hint, &winCaption}) {  // as wide as the ring's inside
        auto* r = inside->GetObject().GetComponent<Platform::UiRect>();
        r->anchorMin.x = 0;
        r->anchorMax.x = 1;
    }
    Object& lockButton =
        IconButton(e, "LockBtn", &gameUI, {0, 1}, {110, -110}, Icon::Lock, Style::kWarm, Style::kOnAccent).GetObject();
    lockButton.SetActive(false);
    auto& gameUIManager = gameUI.AddComponent<GameUIManager>();
    gameUIManager.LockBtn = &lockButton;
    lockButton.GetComponent<Platform::UiButton>()->onClick = [&gameUIManager] { gameUIManager.ShowUnlockUI(); };
    IconButton(e, "GameSettingButton", &gameUI, {1, 1}, {-110, -110}, Icon::Settings, Style::kFaceOnBoard, Style::kInk)
        .onClick = [&gameUIManager] { gameUIManager.ShowSettingUI(); };
    auto& missionButton = IconButton(e, "MissionButton", &gameUI, {1, 1}, {-110, -260}, Icon::Missions,
                                     Style::kFaceOnBoard, Style::kInk);
    missionButton.onClick = [&gameUIManager] { gameUIManager.ShowMissionUI(); };
    Object& point = UiElement(e, "MissionPoint", &missionButton.GetObject(), {0.85f, 0.85f}, {0, 0},
                              {Style::kBadge, Style::kBadge});
    auto& pointFace = point.AddComponent<Platform::UiImage>();
    pointFace.shape = Platform::Shape::Circle;
    pointFace.color = Style::kWarm;

    // The main screen, over the board; it takes every press that misses its buttons.
    Object& mainUI = UiStretched(e, "MainUI", &canvasObject);
    auto& shade = mainUI.AddComponent<Platform::UiImage>();
    shade.shape = Platform::Shape::Rect;
    shade.color = Style::kShade;
    mainUI.AddComponent<Platform::UiButton>();
    Label(e, "Title", &mainUI, {0.5f, 0.5f}, {0, 560}, 1000, 150, Style::kInk, R3::strings::AppName.Key());
    auto& mainLevel = Label(e, "MainLevelTxt", &mainUI, {0.5f, 0.5f}, {0, 380}, 1000, 64, Style::kInkSoft);
    auto& play = Button(e, "PlayButton", &mainUI, {0.5f, 0.5f}, {0, -120}, {360, 360}, Style::kAccent, true);
    // The caption keeps inside the disc's width at its middle, with a margin.
    Label(e, "PlayLabel", &play.GetObject(), {0.5f, 0.5f}, {0, 0}, 310, 84, Style::kOnAccent,
          R3::strings::BtnStart.Key());
    constexpr Vec2 kSwitch{420, Style::kButtonHeight};
    // The sound switch's two states, "on" first, "off" second; each has its own key.
    auto& soundButton = SwitchButton(e, "SoundButton", &mainUI, {0.5f, 0}, {-(kSwitch.x + Style::kGap) * 0.5f, 240},
                                     kSwitch, Style::kFaceOnBoard,
                                     {"SoundOn", Icon::SoundOn, R3::strings::BtnSoundOn.Key(), Style::kInk},
                                     {"SoundOff", Icon::SoundOff, R3::strings::BtnSoundOff.Key(), Style::kInkSoft});
    auto& languageButton = Button(e, "LanguageButton", &mainUI, {0.5f, 0}, {(kSwitch.x + Style::kGap) * 0.5f, 240},
                                  kSwitch, Style::kFaceOnBoard);
    IconAndCaption(e, languageButton.GetObject(), kSwitch.x, Icon::Language, "LanguageLabel",
                   R3::strings::TxtLanguage.Key(), Style::kFaceOnBoard, Style::kInk);
    // The two switches trade places in right-to-left languages; the settings button stays over the
    // game screen's own.
    soundButton.GetObject().GetComponent<Platform::UiRect>()->followsTextDirection = true;
    languageButton.GetObject().GetComponent<Platform::UiRect>()->followsTextDirection = true;
    auto& settingButton = IconButton(e, "SettingButton", &mainUI, {1, 1}, {-110, -110}, Icon::Settings,
                                     Style::kFaceOnBoard, Style::kInk);
    // Rating sits opposite, over the place of the game screen's lock.
    auto& rateButton =
        IconButton(e, "RateButton", &mainUI, {0, 1}, {110, -110}, Icon::Star, Style::kFaceOnBoard, Style::kGold);

    Object& flow = e.CreateObject("CanvasManager");
    auto& canvasManager = flow.AddComponent<CanvasManager>();
    canvasManager.MainUI = &mainUI;
    canvasManager.MainLevelTxt = &mainLevel;
    canvasManager.GameUILevelTxt = &levelLabel;
    canvasManager.DotsLevelNumTxt = &dotsLabel;
    canvasManager.buttonSound = &soundButton;
    play.onClick = [&canvasManager] { canvasManager.Play(); };
    soundButton.onClick = [&canvasManager] { canvasManager.TurnSound(); };
    languageButton.onClick = [] { OpenLanguageScreenFromMenu(); };
    settingButton.onClick = [&canvasManager] { canvasManager.OpenSettingUI(); };
    rateButton.onClick = [] { OpenRateFromMenu(); };

    // The modal screens, each drawn over everything before it.
    ComposeLanguageScreen(e, canvasObject, canvasManager);
    ComposeMissionScreen(e, canvasObject, point);
    ComposeSettingScreen(e, canvasObject, share);
    ComposeUnlockScreen(e, canvasObject);
    // The settings panel opens the rate window; the rate window's review opens the sheet.
    ComposeRateScreen(e, canvasObject, canvasManager);
    ComposeReviewSheet(e, canvasObject);
    ComposeAccessibilityScreen(e, canvasObject);

    // The keys and a controller: the focus ring over every screen, Escape and Enter.
    auto& focus = canvasObject.AddComponent<Platform::UiFocus>();
    focus.color = Style::kFocus;
    focus.width = Style::kFocusWidth;
    focus.gap = Style::kFocusGap;
    auto& keys = e.CreateObject("KeyControl").AddComponent<KeyControl>();
    keys.focus = &focus;
    keys.gameScreen = &gameUI;

    // A notice over everything, near the bottom (where a screenshot went, a save that failed).
    Object& noticeObject = UiStretched(e, "Notice", &canvasObject);
    Object& noticeFaceObject = UiElement(e, "NoticeFace", &noticeObject, {0.5f, 0}, {0, 90},
                                         {Style::kWindowWidth, Style::kBody * 2});
    auto& noticeFace = noticeFaceObject.AddComponent<Platform::UiImage>();
    noticeFace.shape = Platform::Shape::RoundedRect;
    noticeFace.cornerRadius = Style::kButtonCorner;
    noticeFace.color = Style::kNotice;
    auto& notice = noticeObject.AddComponent<Notice>();
    notice.face = &noticeFace;
    notice.text = &Label(e, "NoticeTxt", &noticeFaceObject, {0.5f, 0.5f}, {0, 0},
                         Style::kWindowWidth - 2 * Style::kPadding, Style::kBody, Style::kInk);
    noticeFaceObject.SetActive(false);
    noticeObject.AddComponent<SaveWatch>();

    Object& feedbackObject = e.CreateObject("BoardFeedback");
    auto& feedback = feedbackObject.AddComponent<BoardFeedback>();
    feedback.lossFlash = &lossFlash;
    feedback.ringGuide = &ringGuide;
    feedback.winBurst = &winBurst;
    feedback.winCaption = &winCaption;
    feedback.hint = &hint;
    feedback.lossColor = Style::kLoss;

    // The board last: its first run writes the level label, after the stored language is on.
    Object& board = e.CreateObject("GameManager");
    auto& game = board.AddComponent<GameManager>();
    game.dotColors = Palette();
    game.container = &container;
    game.destroyerCollider = &targetSprite;
    game.DotPrefab = &dotManager;
    game.Pool = &pool;
    game.PSsParent = &bursts;
    game.DotsPS = &emitter;
}

}  // namespace Trelvik::Pindrift
