// The search that tells a hard level from an unwinnable one.
#include <gtest/gtest.h>

#include "bot/WinSearch.h"
#include "support/BotRuns.h"

namespace {

using Trelvik::Pindrift::LevelRun;
using Trelvik::Pindrift::SearchForWin;
using Trelvik::Pindrift::WinSearchResult;

// Level 2 with forty rim dots: they leave gaps of a twentieth of a unit, far narrower than a shot.
const char* kPackedRing = "number\tdotsToShoot\tdotsOnRing\n1\t6\t0\n2\t6\t40\n";

TEST(WinSearch, APackedRingIsUnwinnableAtItsFirstShot) {
    TestSupport::ScratchFolder folder;
    const auto setup = TestSupport::RunSetup(folder, 2, 3, kPackedRing);
    const WinSearchResult result = SearchForWin(setup);
    EXPECT_EQ(result.verdict, WinSearchResult::Verdict::Unwinnable) << result.Why();
    EXPECT_EQ(result.blockedShot, 1);
    EXPECT_EQ(result.windowFrames, 12 * 60);  // level 2's turning step
    EXPECT_LT(result.bestGap, -0.5f);  // worked out in full
    EXPECT_EQ(result.runs, 1);  // one look at the step rules every frame out
    EXPECT_NE(result.Why().find("shot 1: no tap in the 720 frames"), std::string::npos) << result.Why();
}

TEST(WinSearch, AWinningSequenceItFindsWinsWhenReplayed) {
    TestSupport::ScratchFolder folder;
    const auto setup = TestSupport::RunSetup(folder, 36);
    const WinSearchResult result = SearchForWin(setup);
    ASSERT_EQ(result.verdict, WinSearchResult::Verdict::Winnable) << result.Why();
    ASSERT_EQ(result.taps.size(), 6u);
    LevelRun run(setup);
    std::size_t next = 0;
    for (long f = 1; f <= result.taps.back() + 120 && !run.Over(); ++f) {
        if (f == 1) run.PressButton("PlayButton");
        if (next < result.taps.size() && result.taps[next] == f) run.TapMiddle(), ++next;
        run.Frame();
    }
    EXPECT_TRUE(run.Won());
}

TEST(WinSearch, RunsOutOfItsBudgetUndecided) {
    TestSupport::ScratchFolder folder;
    const WinSearchResult result = SearchForWin(TestSupport::RunSetup(folder, 36), {.runBudget = 3});
    EXPECT_EQ(result.verdict, WinSearchResult::Verdict::Undecided);
    EXPECT_EQ(result.runs, 3);
}

}  // namespace
