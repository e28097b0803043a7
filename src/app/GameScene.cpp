#include "app/GameScene.h"

#include "app/AccessibilityScreen.h"
#include "app/LanguageScreen.h"
#include "app/MissionScreen.h"
#include "app/SettingScreen.h"
#include "app/Style.h"
#include "app/UiParts.h"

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
    guideSprite.thickness = 0.08f;
    guideSprite.color = Style::kGuide;
    guide.GetTransform().SetPosition({0, 0, 1});
    guide.AddComponent<RingGuide>();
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

    // ---- UI
    Object& canvasObject = e.CreateObject("Canvas");
    auto& canvas = canvasObject.AddComponent<Platform::Canvas>();
    canvas.referenceWidth = 1080;
    canvas.referenceHeight = 1920;
    canvasObject.AddComponent<Plus::CanvasFit>();

    ComposeMotionVeil(e, canvasObject);
    // The game screen: the level at the top, above the target; the dots left at the bottom left;
    // the lock at the top left, settings and missions at the top right, where taps never shoot.
    Object& gameUI = UiStretched(e, "GameUI", &canvasObject);
    auto& levelLabel = Label(e, "GameUILevelTxt", &gameUI, {0.5f, 1}, {0, -64}, 600, 56, Style::kInk);
    auto& dotsLabel = Label(e, "DotsLevelNumTxt", &gameUI, {0, 0}, {170, 90}, 300, 56, Style::kInkSoft);
    Object& lockButton =
        IconButton(e, "LockBtn", &gameUI, {0, 1}, {110, -110}, Icon::Lock, Style::kWarm, Style::kOnAccent).GetObject();
    lockButton.SetActive(false);  // its action comes with the unlock screen
    auto& gameUIManager = gameUI.AddComponent<GameUIManager>();
    gameUIManager.LockBtn = &lockButton;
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
    auto& soundButton = Button(e, "SoundButton", &mainUI, {0.5f, 0}, {-(kSwitch.x + Style::kGap) * 0.5f, 240},
                               kSwitch, Style::kFaceOnBoard);
    // The sound switch's two states, "on" first, "off" second; each has its own key.
    IconAndCaption(e, UiStretched(e, "SoundOn", &soundButton.GetObject()), kSwitch.x, Icon::SoundOn, "SoundOnLabel",
                   R3::strings::BtnSoundOn.Key(), Style::kFaceOnBoard, Style::kInk);
    IconAndCaption(e, UiStretched(e, "SoundOff", &soundButton.GetObject()), kSwitch.x, Icon::SoundOff,
                   "SoundOffLabel", R3::strings::BtnSoundOff.Key(), Style::kFaceOnBoard, Style::kInkSoft);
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

    // The modal screens, each drawn over everything before it.
    ComposeLanguageScreen(e, canvasObject, canvasManager);
    ComposeMissionScreen(e, canvasObject, point);
    ComposeSettingScreen(e, canvasObject);
    ComposeAccessibilityScreen(e, canvasObject);

    // The keys and a controller: the focus ring over every screen, Escape and Enter.
    auto& focus = canvasObject.AddComponent<Platform::UiFocus>();
    focus.color = Style::kFocus;
    focus.width = Style::kFocusWidth;
    focus.gap = Style::kFocusGap;
    auto& keys = e.CreateObject("KeyControl").AddComponent<KeyControl>();
    keys.focus = &focus;
    keys.gameScreen = &gameUI;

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
