#include "app/GameScene.h"

#include "app/UiParts.h"

#include "app/LanguageScreen.h"

#include "core/DotManager.h"
#include "core/GameManager.h"
#include "core/InputTouch.h"
#include "core/LevelManager.h"
#include "core/ParticleAutoDestruction.h"
#include "core/Recover.h"
#include "core/RingGuide.h"
#include "flow/CanvasManager.h"
#include "flow/GameUIManager.h"
#include "flow/LevelEdit.h"
#include "flow/Music.h"
#include "flow/Sound.h"
#include "flow/UnlockManager.h"
#include "missions/MissionManager.h"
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
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "services/AnalyticsManager.h"
#include "services/CanvasFit.h"
#include "services/DataManager.h"
#include "services/Notification.h"
#include "services/RAD.h"
#include "services/RateUsManger.h"
#include "services/ShareManager.h"
#include "text/R3.h"

namespace Trelvik::Pindrift {

using Platform::Color;
using Platform::Engine;
using Platform::Object;
using Platform::Vec2;

namespace {

Color Hex(unsigned rgb, float alpha = 1) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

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

constexpr unsigned kBackground = 0x161B26;
constexpr unsigned kText = 0xF2F4F8;
constexpr unsigned kPanel = 0x0E121A;

Platform::UiText& Label(Engine& e, const char* name, Object* parent, Vec2 anchor, Vec2 position, float fontSize,
                        Color color = Hex(kText)) {
    Object& o = UiElement(e, name, parent, anchor, position, {1000, fontSize * 1.4f});
    auto& t = o.AddComponent<Platform::UiText>();
    t.fontSize = fontSize;
    t.color = color;
    return t;
}

Platform::UiButton& Button(Engine& e, const char* name, Object* parent, Vec2 anchor, Vec2 position, Vec2 size,
                           Color face, Platform::Shape shape = Platform::Shape::RoundedRect) {
    Object& o = UiElement(e, name, parent, anchor, position, size);
    auto& image = o.AddComponent<Platform::UiImage>();
    image.color = face;
    image.shape = shape;
    image.cornerRadius = size.y * 0.5f;
    return o.AddComponent<Platform::UiButton>();
}

}  // namespace

void ComposeGameScene(Engine& e, Platform::Resources* resources) {
    // ---- Camera
    Object& cameraObject = e.CreateObject("Main Camera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<Platform::Camera>();
    camera.orthographicSize = 20;
    camera.background = Hex(kBackground);

    // ---- Managers that only need to exist
    Object& managers = e.CreateObject("Managers");
    managers.AddComponent<LevelManager>();
    managers.AddComponent<Recover>();
    managers.AddComponent<DataManager>();
    managers.AddComponent<Plus::AnalyticsManager>();
    managers.AddComponent<MissionManager>();
    managers.AddComponent<LevelEdit>();
    managers.AddComponent<Plus::RAD>();
    managers.AddComponent<Plus::Notification>();
    // The share picture is the board as the next frame draws it.
    managers.AddComponent<Plus::ShareManager>().image = Platform::Picture{};
    // Their screens (the unlock screen, the rate window) come with the screens' style.
    e.CreateObject("UnlockManager").AddComponent<UnlockManager>();
    e.CreateObject("RateUsManger").AddComponent<Plus::RateUsManger>();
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
    guideSprite.color = Hex(kText, 0);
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
    haloSprite.color = Hex(kText, 0.25f);
    halo.GetTransform().SetLocalPosition({0, 0, 0.5f});

    // ---- UI
    Object& canvasObject = e.CreateObject("Canvas");
    auto& canvas = canvasObject.AddComponent<Platform::Canvas>();
    canvas.referenceWidth = 1080;
    canvas.referenceHeight = 1920;
    canvasObject.AddComponent<Plus::CanvasFit>();

    // The game screen: the level at the top, above the target; the dots left at the bottom left.
    Object& gameUI = UiStretched(e, "GameUI", &canvasObject);
    auto& levelLabel = Label(e, "GameUILevelTxt", &gameUI, {0.5f, 1}, {0, -64}, 56);
    auto& dotsLabel = Label(e, "DotsLevelNumTxt", &gameUI, {0, 0}, {170, 90}, 56, Hex(kText, 0.75f));
    Object& lockButton = Button(e, "LockBtn", &gameUI, {0, 1}, {110, -110}, {120, 120}, Hex(0xF5A623),
                                Platform::Shape::Circle)
                             .GetObject();
    lockButton.SetActive(false);
    auto& gameUIManager = gameUI.AddComponent<GameUIManager>();
    gameUIManager.LockBtn = &lockButton;

    Object& mainUI = UiStretched(e, "MainUI", &canvasObject);
    auto& shade = mainUI.AddComponent<Platform::UiImage>();
    shade.shape = Platform::Shape::Rect;
    shade.color = Hex(kPanel, 0.82f);
    Label(e, "Title", &mainUI, {0.5f, 0.5f}, {0, 560}, 150);
    auto& mainLevel = Label(e, "MainLevelTxt", &mainUI, {0.5f, 0.5f}, {0, 380}, 64, Hex(kText, 0.75f));
    auto& play = Button(e, "PlayButton", &mainUI, {0.5f, 0.5f}, {0, -120}, {360, 360}, Hex(0x2EC4A0),
                        Platform::Shape::Circle);
    Label(e, "PlayLabel", &play.GetObject(), {0.5f, 0.5f}, {0, 0}, 84, Hex(kPanel));
    auto& soundButton = Button(e, "SoundButton", &mainUI, {0.5f, 0}, {-170, 240}, {320, 110}, Hex(kText, 0.14f));
    Label(e, "SoundOn", &soundButton.GetObject(), {0.5f, 0.5f}, {0, 0}, 44);
    Label(e, "SoundOff", &soundButton.GetObject(), {0.5f, 0.5f}, {0, 0}, 44, Hex(kText, 0.5f));
    auto& languageButton =
        Button(e, "LanguageButton", &mainUI, {0.5f, 0}, {170, 240}, {320, 110}, Hex(kText, 0.14f));
    Label(e, "LanguageLabel", &languageButton.GetObject(), {0.5f, 0.5f}, {0, 0}, 44);

    Object& flow = e.CreateObject("CanvasManager");
    auto& canvasManager = flow.AddComponent<CanvasManager>();
    canvasManager.MainUI = &mainUI;
    canvasManager.MainLevelTxt = &mainLevel;
    canvasManager.GameUILevelTxt = &levelLabel;
    canvasManager.DotsLevelNumTxt = &dotsLabel;
    canvasManager.buttonSound = &soundButton;

    // Drawn over everything before it.
    ComposeLanguageScreen(e, canvasObject, canvasManager);

    // Texts of the main screen follow the language. The Play button says BtnStart; the sound
    // switch's two states have keys of their own (BtnSoundOn, BtnSoundOff).
    const std::pair<Object*, Platform::TextKey> labels[] = {
        {mainUI.FindChild("Title"), R3::strings::AppName},
        {play.GetObject().FindChild("PlayLabel"), R3::strings::BtnStart},
        {soundButton.GetObject().FindChild("SoundOn"), R3::strings::BtnSoundOn},
        {soundButton.GetObject().FindChild("SoundOff"), R3::strings::BtnSoundOff},
        {languageButton.GetObject().FindChild("LanguageLabel"), R3::strings::TxtLanguage},
    };
    for (const auto& [object, key] : labels) {
        object->AddComponent<Platform::TextLabel>(std::string(key.Key()));
        object->GetComponent<Platform::UiText>()->shrinkToFit = true;
        // Captions keep inside their buttons (the Play disc's width at its middle, with a margin).
        if (object->Parent() != &mainUI) {
            object->GetComponent<Platform::UiRect>()->size.x =
                object->Parent()->GetComponent<Platform::UiRect>()->size.x - 50;
        }
    }
    play.onClick = [&canvasManager] { canvasManager.Play(); };
    soundButton.onClick = [&canvasManager] { canvasManager.TurnSound(); };
    languageButton.onClick = [] { OpenLanguageScreenFromMenu(); };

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
