// The accessibility settings as a player meets them: the panel from the settings, what each
// switch changes on the board and in the level flow, and what is kept for the next launch.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/ShapeMarks.h"
#include "flow/AccessSettings.h"
#include "flow/CalmCamera.h"
#include "flow/Music.h"
#include "flow/Sound.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "support/GameFixture.h"

namespace {

using Trelvik::Pindrift::AccessSettings;
using Trelvik::Pindrift::DotManager;
using Trelvik::Pindrift::ShapeMarks;
using Platform::Shape;


class Accessibility : public TestSupport::GameFixture {
protected:
    // What a run shows frame by frame: the camera, the board's level and whether it takes shots.
    struct Track {
        std::vector<Platform::Vec3> camera;
        std::vector<std::pair<int, bool>> board;
        float mostVeil = 0;  // the veil's highest alpha
        std::vector<std::string> events;
    };

    void Relaunch(int levelPlayed = 0) {
        session.reset();
        prefs->Flush();
        Launch(levelPlayed);
    }
    void OpenPanelFromMainScreen() {
        PressButton("SettingButton");
        PressButton("SettingAccess");
        Seconds(0.4);
    }
    void ClosePanel() {
        PressButton("AccessClose");
        Seconds(0.4);
    }
    bool Shown(const char* name) { return engine->Find(name) != nullptr; }
    void Frame(Track& t) {
        Frames(1);
        t.camera.push_back(engine->MainCamera()->GetTransform().Position());
        t.board.emplace_back(Game().UsingDataNum, Game().canShoot);
        const Platform::UiImage* veil = Trelvik::Pindrift::CalmCamera::veil;
        if (veil && veil->GetObject().ActiveSelf()) t.mostVeil = std::max(t.mostVeil, veil->color.a);
    }
    // From the main screen: level 1 won by its six shots, then level 2 lost on its ring.
    Track WinThenLose() {
        Track t;
        PlayFromMainScreen();
        for (int shot = 0; shot < 6; ++shot) {
            Shoot();
            for (int i = 0; i < 15; ++i) Frame(t);
        }
        for (int i = 0; i < 60; ++i) Frame(t);
        EXPECT_EQ(Game().UsingDataNum, 2);
        Game().GameOver();  // what a rim dot's contact calls
        for (int i = 0; i < 60; ++i) Frame(t);
        t.events = Events();
        return t;
    }
    // The camera never leaves where it rests (its height follows the screen).
    static bool Still(const Track& t) {
        return !t.camera.empty() && std::all_of(t.camera.begin(), t.camera.end(), [&](Platform::Vec3 p) {
            return p == t.camera.front() && p.x == 0;
        });
    }
    std::vector<DotManager*> Dots() {
        std::vector<DotManager*> dots;
        engine->FindComponents(dots);
        return dots;
    }
    static bool Plain(const Platform::Sprite& s) { return s.shape == Shape::Circle && s.thickness == 0; }
};

// Off by default, the settings change nothing: a run gives the same events, the same board at
// every frame and the same camera moves as a run after every switch was turned on and back off.
TEST_F(Accessibility, AllOffByDefaultAndTurnedBackOffThePlayIsAsItWas) {
    Launch();
    EXPECT_FALSE(AccessSettings::ColourSafe());
    EXPECT_FALSE(AccessSettings::ReducedMotion());
    EXPECT_EQ(AccessSettings::MusicVolume(), 100);
    EXPECT_EQ(AccessSettings::EffectsVolume(), 100);
    const Track plain = WinThenLose();
    EXPECT_FALSE(Still(plain)) << "the camera slides and shakes";
    EXPECT_EQ(plain.mostVeil, 0);
    EXPECT_EQ(engine->Find(ShapeMarks::kInnerRingName), nullptr);
    for (DotManager* d : Dots()) EXPECT_TRUE(Plain(*d->DotSprite));
    EXPECT_TRUE(Plain(*Game().destroyerCollider));

    Relaunch(1);
    OpenPanelFromMainScreen();
    for (const char* name : {"AccessColourSafe", "AccessMotion", "AccessMusicDown", "AccessEffectsDown"})
        PressButton(name);
    for (const char* name : {"AccessColourSafe", "AccessMotion", "AccessMusicUp", "AccessEffectsUp"})
        PressButton(name);
    ClosePanel();
    const Track again = WinThenLose();
    EXPECT_EQ(again.board, plain.board);
    const std::vector<std::string> played{"start1", "level1", "start2", "fail2", "start2"};
    EXPECT_EQ(plain.events, played);
    EXPECT_EQ(std::vector(again.events.end() - 5, again.events.end()), played) << "after the first run's";
    ASSERT_EQ(again.camera.size(), plain.camera.size());
    for (std::size_t i = 0; i < plain.camera.size(); ++i)
        EXPECT_EQ(again.camera[i] == again.camera.front(), plain.camera[i] == plain.camera.front()) << "frame " << i;
    for (DotManager* d : Dots()) EXPECT_TRUE(Plain(*d->DotSprite));
    EXPECT_FLOAT_EQ(Trelvik::Pindrift::Music::instance->audioSource->volume, 0.8f);
}

// Each control's change is saved and comes back at the next launch, in the panel and in play.
TEST_F(Accessibility, EachSettingIsRememberedAcrossARelaunch) {
    struct Case {
        const char* button;
        int presses;
        std::function<bool()> kept;
        const char* shown;  // what the panel shows for it after the relaunch
    };
    const Case cases[] = {
        {"AccessColourSafe", 1, [] { return AccessSettings::ColourSafe(); }, "AccessColourSafeOn"},
        {"AccessMotion", 1, [] { return AccessSettings::ReducedMotion(); }, "AccessMotionOn"},
        {"AccessMusicDown", 3, [] { return AccessSettings::MusicVolume() == 70; }, nullptr},
        // Steps stop at silence.
        {"AccessEffectsDown", 12, [] { return AccessSettings::EffectsVolume() == 0; }, nullptr},
    };
    Launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        OpenPanelFromMainScreen();
        for (int i = 0; i < c.presses; ++i) PressButton(c.button);
        ClosePanel();
        Relaunch();
        EXPECT_TRUE(c.kept());
        OpenPanelFromMainScreen();
        if (c.shown) {
            EXPECT_TRUE(Shown(c.shown));
        }
        ClosePanel();
    }
    OpenPanelFromMainScreen();
    EXPECT_FLOAT_EQ(engine->Find("AccessMusicBar")->GetComponent<Platform::UiSlider>()->value, 0.7f);
    EXPECT_FLOAT_EQ(engine->Find("AccessEffectsBar")->GetComponent<Platform::UiSlider>()->value, 0);
    for (int i = 0; i < 4; ++i) PressButton("AccessMusicUp");  // the last one at the full volume
    EXPECT_EQ(AccessSettings::MusicVolume(), 100);
    EXPECT_EQ(Stored("musicVolume"), 100);
    EXPECT_EQ(Stored("colourSafe"), 1);
    EXPECT_EQ(Stored("reducedMotion"), 1);
}

// Under reduced motion the camera never moves, through a win and a loss; the veil covers the
// board while the next level is built, and the levels come and take shots at the same frames.
TEST_F(Accessibility, ReducedMotionKeepsTheCameraStillAndTheFlowOnTime) {
    Launch();
    const Track moving = WinThenLose();
    Relaunch(1);
    AccessSettings::SetReducedMotion(true);
    const Track calm = WinThenLose();
    EXPECT_TRUE(Still(calm));
    EXPECT_EQ(calm.board, moving.board);
    EXPECT_EQ(std::vector(calm.events.end() - 5, calm.events.end()), moving.events);
    EXPECT_FLOAT_EQ(calm.mostVeil, 1) << "the win fades the board out and in";
    EXPECT_FALSE(engine->Find("MotionVeil")) << "and the veil is gone after";
}

// Turned off while the veil covers the board, the move still ends and uncovers it.
TEST_F(Accessibility, TurningReducedMotionOffMidFadeLeavesTheBoardUncovered) {
    Launch();
    AccessSettings::SetReducedMotion(true);
    PlayFromMainScreen();
    for (int shot = 0; shot < 6; ++shot) {
        Shoot();
        Seconds(0.25);
    }
    for (int i = 0; i < 60 && !Shown("MotionVeil"); ++i) Frames(1);
    Frames(3);
    ASSERT_TRUE(Shown("MotionVeil")) << "the win's fade is under way";
    ASSERT_EQ(Game().UsingDataNum, 1);
    AccessSettings::SetReducedMotion(false);
    EXPECT_FALSE(Shown("MotionVeil"));
    Seconds(1);
    EXPECT_EQ(Game().UsingDataNum, 2);
    EXPECT_TRUE(Game().canShoot);
    EXPECT_FALSE(Shown("MotionVeil"));
}

// The colour-blind-safe look: rim dots rings, the column's and flying dots plain discs, the
// target a double ring in its colour; on the board on show, on the boards built after, and gone
// again when it is turned off.
TEST_F(Accessibility, ColourSafeShapesTellRimShotAndTargetApart) {
    Launch(2);
    PlayFromMainScreen();
    AccessSettings::SetColourSafe(true);
    auto expectMarked = [this] {
        int rim = 0;
        for (DotManager* d : Dots()) {
            const bool onRim = d->GetObject().Parent() == Game().container;
            rim += onRim;
            if (onRim) {
                EXPECT_EQ(d->DotSprite->shape, Shape::Ring);
                EXPECT_FLOAT_EQ(d->DotSprite->thickness, ShapeMarks::kRimThickness);
            } else {
                EXPECT_TRUE(Plain(*d->DotSprite)) << (d->isMoving ? "a flying dot" : "a column dot");
            }
        }
        EXPECT_EQ(rim, 2);
        const Platform::Sprite& target = *Game().destroyerCollider;
        EXPECT_EQ(target.shape, Shape::Ring);
        Platform::Object* inner = engine->Find(ShapeMarks::kInnerRingName);
        ASSERT_NE(inner, nullptr);
        const auto* ring = inner->GetComponent<Platform::Sprite>();
        EXPECT_EQ(ring->shape, Shape::Ring);
        EXPECT_LT(ring->size.x, target.size.x);
        EXPECT_EQ(ring->color, target.color);
    };
    expectMarked();
    Shoot();
    Frames(2);
    expectMarked();
    Game().GameOver();
    Seconds(0.8);  // the board built again, from the pool
    expectMarked();

    AccessSettings::SetColourSafe(false);
    for (DotManager* d : Dots()) EXPECT_TRUE(Plain(*d->DotSprite));
    EXPECT_TRUE(Plain(*Game().destroyerCollider));
    EXPECT_EQ(engine->Find(ShapeMarks::kInnerRingName), nullptr);
}

// The volumes scale what the scene gave each source; the sound switch still mutes both.
TEST_F(Accessibility, VolumesReachTheAudioSourcesUnderTheSoundSwitch) {
    Launch();
    const Platform::AudioSource& music = *Trelvik::Pindrift::Music::instance->audioSource;
    const Platform::AudioSource& effects = *Trelvik::Pindrift::Sound::instance->audioSource;
    OpenPanelFromMainScreen();
    PressButton("AccessMusicDown");
    PressButton("AccessEffectsDown");
    PressButton("AccessEffectsDown");
    EXPECT_FLOAT_EQ(music.volume, 0.8f * 0.9f);
    EXPECT_FLOAT_EQ(effects.volume, 0.8f);
    ClosePanel();
    PressButton("SoundButton");
    EXPECT_TRUE(music.Muted());
    EXPECT_TRUE(effects.Muted());
    EXPECT_FLOAT_EQ(music.volume, 0.8f * 0.9f);
    Relaunch();
    const Platform::AudioSource& musicAgain = *Trelvik::Pindrift::Music::instance->audioSource;
    EXPECT_FLOAT_EQ(musicAgain.volume, 0.8f * 0.9f) << "the stored volume applies at launch";
    EXPECT_TRUE(musicAgain.Muted());
    EXPECT_EQ(Stored("Music"), 0);
    EXPECT_EQ(Stored("Sound"), 0);
}

}  // namespace
