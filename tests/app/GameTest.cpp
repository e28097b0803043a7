// The board and the level flow as a player meets them, in the real scene, headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/InputTouch.h"
#include "platform/engine/Body.h"
#include "platform/engine/CircleCollider.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/UiText.h"
#include "support/DrawnFrames.h"
#include "support/GameFixture.h"

namespace {

using Trelvik::Pindrift::DotManager;
using Trelvik::Pindrift::InputTouch;
using Strings = std::vector<std::string>;

class Playing : public TestSupport::GameFixture {
protected:
    void ShootColumn(int shots) {
        for (int i = 0; i < shots; ++i) {
            Shoot();
            Seconds(0.25);
        }
    }
    std::string Label(const char* name) {
        return engine->Find(name)->GetComponent<Platform::UiText>()->text;
    }
    std::vector<DotManager*> DotsInPlay() {
        std::vector<DotManager*> dots;
        engine->FindComponents(dots);
        return dots;
    }
    std::vector<DotManager*> Flying() {
        std::vector<DotManager*> flying;
        for (DotManager* d : DotsInPlay())
            if (d->isMoving) flying.push_back(d);
        return flying;
    }
};

TEST_F(Playing, FirstLaunchStoresProgressAndBlocksTapsUnderTheMainScreen) {
    Launch();
    EXPECT_EQ(StoredLevelPlayed(), 1);
    EXPECT_EQ(StoredLevel(), 1);
    EXPECT_TRUE(InputTouch::BLOCK_INPUT->Blocked());
    Tap({100, 700});  // on the main screen, off its buttons
    Seconds(1);
    EXPECT_TRUE(DotsInPlay().empty());
    EXPECT_TRUE(Events().empty());
}

TEST_F(Playing, TapsInTheFirstTenthOfASecondDoNothingThenEachTapShootsTheFrontDot) {
    Launch();
    PressButton("PlayButton");
    EXPECT_FALSE(InputTouch::BLOCK_INPUT->Blocked());
    ASSERT_EQ(Game().Dots.size(), 6u);
    Frames(3);
    Shoot();
    EXPECT_EQ(Game().Dots.size(), 6u);
    EXPECT_EQ(Label("DotsLevelNumTxt"), "x 6");
    Seconds(0.1);
    DotManager* front = Game().Dots[0];
    Shoot();
    EXPECT_EQ(Game().Dots.size(), 5u);
    EXPECT_TRUE(front->isMoving);
    EXPECT_EQ(Label("DotsLevelNumTxt"), "x 5");
    EXPECT_EQ(Label("GameUILevelTxt"), "Level 1");
}

TEST_F(Playing, LevelOneIsWonWhenAllSixDotsAreInTheTargetAndLevelTwoStarts) {
    Launch();
    PlayFromMainScreen();
    ShootColumn(5);
    Shoot();  // the last dot is still in flight: not won yet
    EXPECT_EQ(Label("DotsLevelNumTxt"), "x 0");
    EXPECT_FALSE(Game().success);
    Seconds(0.6);
    EXPECT_EQ(Game().countDespawner, 6);
    EXPECT_TRUE(Game().success);
    EXPECT_EQ(StoredLevelPlayed(), 1);  // progress is written when the next level starts
    Seconds(0.5);
    EXPECT_EQ(Game().UsingDataNum, 2);
    EXPECT_EQ(Game().numberDotsOnCircle(), 2);
    EXPECT_EQ(StoredLevelPlayed(), 2);
    EXPECT_EQ(StoredLevel(), 2);
    EXPECT_EQ(Label("GameUILevelTxt"), "Level 2");
    EXPECT_EQ(Events(), (Strings{"start1", "level1", "start2"}));
}

TEST_F(Playing, ARimDotStopsTheShotTheRingStopsAndTheSameLevelIsBuiltAgain) {
    Launch(2);
    PlayFromMainScreen();
    ShootIntoTheRing();
    EXPECT_EQ(Game().failCount, 1);
    EXPECT_FALSE(Game().sequence.IsActive());
    DotManager* shot = Game().lastShoots->back();
    EXPECT_EQ(shot->GetObject().GetComponent<Platform::Body>()->Velocity(), (Platform::Vec2{0, 0}));
    const float ring = Game().container->GetTransform().RotationZ();
    const Platform::Vec3 stopped = shot->GetTransform().Position();
    Frames(5);
    EXPECT_EQ(Game().container->GetTransform().RotationZ(), ring);
    // Stopped means still: not nudged off the rim dot, and nothing left for the physics to move.
    EXPECT_EQ(shot->GetTransform().Position(), stopped);
    EXPECT_EQ(shot->GetObject().GetComponent<Platform::Body>()->Position(), stopped.XY());
    EXPECT_FALSE(engine->GetPhysics().AnyAwake());
    Seconds(0.5);  // the shake, then the rebuild
    EXPECT_FALSE(Game().isGameOver);
    EXPECT_EQ(Game().UsingDataNum, 2);
    EXPECT_EQ(Game().Dots.size(), 6u);
    EXPECT_EQ(StoredLevelPlayed(), 2);
    EXPECT_EQ(Events(), (Strings{"start2", "fail2", "start2"}));
}

// A rebuild of the same level leaves the label as it reads; one written over meanwhile, or a new
// level, is written again.
TEST_F(Playing, TheLevelLabelReadsTheBoardBuiltAfterALossAWriteOverOrAWin) {
    Launch(2);
    PlayFromMainScreen();
    const std::string level2 = Label("GameUILevelTxt");
    ASSERT_NE(level2.find('2'), std::string::npos) << level2;
    ShootIntoTheRing();
    Seconds(0.5);
    EXPECT_EQ(Label("GameUILevelTxt"), level2);
    engine->Find("GameUILevelTxt")->GetComponent<Platform::UiText>()->text = "stale";
    Game().CreateGame(2, false);
    EXPECT_EQ(Label("GameUILevelTxt"), level2);
    Game().CreateGame(3, false);
    const std::string level3 = Label("GameUILevelTxt");
    EXPECT_NE(level3, level2);
    EXPECT_NE(level3.find('3'), std::string::npos) << level3;
}

// Dots go back to the pool with their colliders out of the world and come out of it again as
// the board needs them: colliding on the ring, not in the column, and not in the pool.
TEST_F(Playing, AfterARebuildOnlyTheRimDotsAreInTheWorld) {
    Launch(2);
    PlayFromMainScreen();
    for (int loss = 1; loss <= 2; ++loss) {
        ShootIntoTheRing();
        Seconds(0.5);  // the shake, then the rebuild
        ASSERT_FALSE(Game().isGameOver);
        std::size_t onRing = 0;
        for (DotManager* d : DotsInPlay()) {
            const bool rim = d->GetObject().Parent() == Game().container;
            onRing += rim ? 1 : 0;
            EXPECT_EQ(d->GetObject().GetComponent<Platform::CircleCollider>()->InWorld(), rim) << loss;
        }
        EXPECT_GT(onRing, 0u);
        EXPECT_EQ(DotsInPlay().size(), onRing + Game().Dots.size());
        const Platform::Object* pool = Game().Pool->FindChild("DotsPool");
        ASSERT_NE(pool, nullptr);
        for (const Platform::Object* pooled : pool->Children())
            EXPECT_FALSE(pooled->GetComponent<Platform::CircleCollider>()->InWorld()) << loss;
    }
    EXPECT_EQ(Game().failCount, 2);  // the rebuilt rim stopped the second shot too
}

TEST_F(Playing, StartLossReplayAndWinOfOneLevelAreReportedInOrder) {
    Launch(7);
    Game().tmp_level = 2;  // level 7 played on level 2's board, so the first shot meets the ring
    PlayFromMainScreen();
    ShootIntoTheRing();
    Game().tmp_level = 1;  // and the replay on level 1's, with no ring to miss
    Seconds(0.5);
    ShootColumn(6);
    Seconds(0.8);
    EXPECT_EQ(Events(), (Strings{"start7", "fail7", "start7", "level7", "start8"}));
    EXPECT_EQ(Game().failCount, 0);
    EXPECT_EQ(StoredLevelPlayed(), 8);
    EXPECT_EQ(StoredLevel(), 8);
}

TEST_F(Playing, ATapWhileTheFadesRunLeavesTheRebuiltDotsOpaque) {
    Launch(2);
    PlayFromMainScreen();
    ShootIntoTheRing();
    Game().tmp_level = 1;
    Seconds(0.3);  // the shake ends: fades out, the level is built again, fades in after 0.3 s
    Seconds(0.2);
    ASSERT_TRUE(Game().canShoot);
    Shoot();
    Seconds(1);
    for (DotManager* d : DotsInPlay()) EXPECT_FLOAT_EQ(d->DotSprite->color.a, 1.0f) << d->GetObject().name;
    EXPECT_EQ(DotsInPlay().size(), 5u);
}

TEST_F(Playing, APressOnAButtonOrInTheTopRightCornerNeverShoots) {
    Launch();
    PlayFromMainScreen();
    engine->Find("GameUI")->FindChild("LockBtn")->SetActive(true);
    PressButton("LockBtn");
    EXPECT_EQ(Game().Dots.size(), 6u);
    ASSERT_TRUE(Shows("UnlockUI")) << "the lock opens the unlock screen";
    PressButton("UnlockClose");
    Seconds(0.5);
    Tap({0.8f * 540, 0.8f * 960});
    EXPECT_EQ(Game().Dots.size(), 6u);
    Tap({0.5f * 540, 0.8f * 960});
    EXPECT_EQ(Game().Dots.size(), 5u);
}

TEST_F(Playing, AfterTheFirstLevelNoNewDotOrBurstIsMade) {
    Launch();
    Game().tmp_level = 1;
    PlayFromMainScreen();
    ShootColumn(6);
    Seconds(1);
    ASSERT_EQ(Game().UsingDataNum, 2);
    const auto made = engine->ObjectsMade();
    for (int level = 2; level <= 4; ++level) {
        Seconds(0.2);
        ShootColumn(6);
        Seconds(1);
    }
    EXPECT_EQ(Game().UsingDataNum, 5);
    EXPECT_EQ(engine->ObjectsMade(), made);
}

TEST_F(Playing, InTheBackgroundTheBoardStandsStillAndTheLevelStillOpens) {
    Launch(2);
    PressButton("PlayButton");
    Platform::FrameInput away;
    away.background = true;
    engine->InjectInput(away);
    Frames(1);
    EXPECT_EQ(engine->GetTime().timeScale, 0);
    const float ring = Game().container->GetTransform().RotationZ();
    Seconds(0.5);
    EXPECT_EQ(Game().container->GetTransform().RotationZ(), ring);
    EXPECT_TRUE(Game().canShoot);  // the opening delay runs in real time
    Platform::FrameInput back;
    back.background = false;
    engine->InjectInput(back);
    Frames(2);
    EXPECT_EQ(engine->GetTime().timeScale, 1);
    EXPECT_NE(Game().container->GetTransform().RotationZ(), ring);
}

// Level 30's board: in-circ steps of ten seconds that end turning the ring about 25° a frame, and
// breathing rim dots. Shots go only while the ring turns fast. In every frame each rim dot is
// drawn where its body is, and a shot drawn overlapping a rim dot has lost the level.
TEST_F(Playing, OnAFastRingWhatIsDrawnIsWhatThePhysicsJudges) {
    TestSupport::DrawnFrames drawn;
    display = &drawn;
    Launch(30);
    Game().tmp_level = 30;
    PlayFromMainScreen();
    constexpr float kMargin = 0.05f;  // world units; 1.2 px
    int shots = 0, losses = 0;
    float ring = Game().container->GetTransform().RotationZ();
    for (int frame = 0; frame < 3000; ++frame) {
        const float now = Game().container->GetTransform().RotationZ();
        const bool fast = std::fabs(std::remainder(now - ring, 360.0f)) > 3;
        ring = now;
        const bool wasOver = Game().isGameOver;
        if (fast && Game().canShoot && !Game().isGameOver && Flying().empty()) {
            Shoot();
            ++shots;
        } else {
            Frames(1);
        }
        if (!wasOver && Game().isGameOver) ++losses;

        std::vector<DotManager*> rim;
        Game().container->GetComponentsInChildren(rim, false);
        for (DotManager* r : rim) {
            const auto at = drawn.Where(r->GetObject());
            ASSERT_TRUE(at) << "frame " << frame;
            const Platform::Vec2 body = r->GetObject().GetComponent<Platform::Body>()->Position();
            ASSERT_LT((*at - body).Length(), 1e-3f) << "a rim dot drawn away from its body in frame " << frame;
        }
        if (Game().isGameOver) continue;
        for (DotManager* shot : Flying()) {
            for (DotManager* r : rim) {
                const float reach = 0.5f * (shot->DotSprite->GetBounds().Size().x + r->DotSprite->GetBounds().Size().x);
                const Platform::Vec2 shotAt = drawn.Where(shot->GetObject()).value();
                const float gap = (shotAt - drawn.Where(r->GetObject()).value()).Length() - reach;
                ASSERT_GT(gap, -kMargin) << "a shot drawn over a rim dot in frame " << frame << " and play goes on";
            }
        }
    }
    EXPECT_GE(losses, 3) << shots << " shots";
}

// The still main screen and the paused board let a windowed app wait for events; play does not.
TEST_F(Playing, TheMainScreenAndTheBackgroundAreStillPlayIsNot) {
    services.ads.loadSeconds = 1;
    Launch();
    Seconds(0.5);
    EXPECT_FALSE(engine->Still()) << "rewarded videos load on the engine's clock";
    Seconds(1);
    EXPECT_TRUE(engine->Still()) << "the main screen";
    PlayFromMainScreen();
    EXPECT_FALSE(engine->Still()) << "the ring turns";
    Platform::FrameInput away;
    away.background = true;
    engine->InjectInput(away);
    Seconds(0.5);
    EXPECT_TRUE(engine->Still()) << "in the background";
}

}  // namespace
