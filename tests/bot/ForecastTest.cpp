// The bot's forecast against the real board: the ring's angle across the end of a turning step,
// the rim dots' breathing, and whether a shot tapped at a frame passes or meets a rim dot.
#include <gtest/gtest.h>

#include <cmath>

#include "bot/BoardReading.h"
#include "core/DotManager.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "support/BotRuns.h"

namespace {

using Trelvik::Pindrift::BoardReading;
using Trelvik::Pindrift::Breath;
using Trelvik::Pindrift::DotManager;
using Trelvik::Pindrift::GameManager;
using Trelvik::Pindrift::LevelRun;
using Trelvik::Pindrift::ReadBoard;
using Trelvik::Pindrift::TurnForecast;

constexpr float kStep = 1.0f / 60.0f;

float AngleApart(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

void PressPlay(LevelRun& run) {
    run.PressButton("PlayButton");
    run.Frame();
    while (!(run.Game()->canShoot && !run.Game()->isGameOver)) run.Frame();
}

// Level 36 eases in by a circle: the ring turns fastest in the last frames of a step, and the next
// step starts from there towards a target it draws then.
TEST(Forecast, RingAngleFollowsTheTurnIntoTheNextStep) {
    TestSupport::ScratchFolder folder;
    LevelRun run(TestSupport::RunSetup(folder, 36));
    PressPlay(run);
    BoardReading board;
    for (;;) {
        ReadBoard(*run.Game(), kStep, board);
        ASSERT_TRUE(board.turn);
        if (board.turn->FramesToStepEnd() == 20) break;
        run.Frame();
    }
    const TurnForecast turn = *board.turn;
    std::vector<float> seen;
    for (int k = 1; k <= 50; ++k) {
        run.Frame();
        seen.push_back(run.Game()->container->GetTransform().RotationZ());
    }
    ReadBoard(*run.Game(), kStep, board);
    const int next = static_cast<int>(std::lround(std::fabs(board.turn->end)));
    ASSERT_GE(next, GameManager::kTurnTargetMin);
    ASSERT_LT(next, GameManager::kTurnTargetEnd);
    float fastest = 0;
    for (int k = 1; k <= 50; ++k) {
        SCOPED_TRACE(k);
        EXPECT_LT(AngleApart(turn.AngleAfter(k, next), seen[static_cast<std::size_t>(k - 1)]), 0.01f);
        if (k > 1) fastest = std::max(fastest, AngleApart(seen[static_cast<std::size_t>(k - 1)], seen[static_cast<std::size_t>(k - 2)]));
    }
    EXPECT_GT(fastest, 10.0f) << "the step's end was not in the window";
}

// Level 6: five rim dots breathe in to half the ring's radius, rest two seconds, breathe out and
// rest one. The rule, started from one look at the first open frame, tells every later radius.
TEST(Forecast, BreathingRuleTellsEachRimDotsRadiusTwoBreathsAhead) {
    TestSupport::ScratchFolder folder;
    LevelRun run(TestSupport::RunSetup(folder, 6));
    PressPlay(run);
    BoardReading board;
    ReadBoard(*run.Game(), kStep, board);
    ASSERT_TRUE(board.breath.on);
    ASSERT_EQ(board.rim.size(), 5u);
    std::vector<std::pair<const DotManager*, Breath>> breaths;
    for (const auto& dot : board.rim) breaths.push_back({dot.dot, {dot.offset.Length(), true, 0}});
    float smallest = board.breath.rest;
    for (int frame = 1; frame <= 700; ++frame) {
        run.Frame();
        ReadBoard(*run.Game(), kStep, board);
        for (auto& tracked : breaths) {
            Breath& breath = tracked.second;
            breath.Step(board.breath);
            const DotManager* dot = tracked.first;
            const auto seen = std::find_if(board.rim.begin(), board.rim.end(), [&](const auto& s) { return s.dot == dot; });
            ASSERT_NE(seen, board.rim.end());
            ASSERT_NEAR(breath.radius, seen->offset.Length(), 1e-3f * board.breath.rest) << "frame " << frame;
            smallest = std::min(smallest, breath.radius);
        }
    }
    EXPECT_LT(smallest, 0.51f * board.breath.rest);
}

// Frames the forecast calls clear (gap above zero) let a shot through; frames it calls blocked
// lose the level. Boards that breathe, turn fast at the ends of steps, and ease in and out.
TEST(Forecast, GapSaysWhetherAShotTappedThenPasses) {
    for (int level : {6, 36, 90}) {
        SCOPED_TRACE("level " + std::to_string(level));
        TestSupport::ScratchFolder folder;
        const auto setup = TestSupport::RunSetup(folder, level);
        const TestSupport::Watched watched = TestSupport::WatchLevel(setup, 400);
        ASSERT_GT(watched.opened, 0);
        int passing = 0, blocked = 0;
        for (long f = watched.opened; f < 400 && (passing < 3 || blocked < 3); f += 7) {
            const std::optional<float> gap = watched.gaps[static_cast<std::size_t>(f)];
            if (!gap || std::fabs(*gap) < 0.05f) continue;
            if (*gap > 0 ? passing >= 3 : blocked >= 3) continue;
            (*gap > 0 ? passing : blocked)++;
            EXPECT_EQ(TestSupport::ShotAt(setup, f), *gap > 0) << "frame " << f << ", gap " << *gap;
        }
        EXPECT_EQ(passing, 3);
        EXPECT_EQ(blocked, 3);
    }
}

}  // namespace
