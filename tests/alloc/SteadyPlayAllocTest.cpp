// The benchmarks' allocation counter, and what it guards: once the pools and kept lists have
// grown, play with shots allocates nothing on the frame thread, level starts (lost, won and
// built again) included. Its own binary, since it replaces the global operator new.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <thread>

#include "AllocCounter.h"
#include "flow/Constant.h"
#include "missions/MissionData.h"
#include "platform/desktop/LogFile.h"
#include "platform/engine/Log.h"
#include "support/GameFixture.h"
#include "support/ScratchFolder.h"

namespace {

TEST(AllocCounter, CountsThisThreadsAllocationsAndAllThreads) {
    const std::size_t mine = Bench::Allocations();
    auto one = std::make_unique<int>(1);
    EXPECT_EQ(Bench::Allocations(), mine + 1);
    std::size_t threadsOwn = 99;
    std::size_t allBefore = 0, allAfter = 0;
    std::thread([&] {
        const std::size_t start = Bench::Allocations();
        allBefore = Bench::AllThreadsAllocations();
        auto two = std::make_unique<int>(2);
        auto three = std::make_unique<int>(3);
        threadsOwn = Bench::Allocations() - start;
        allAfter = Bench::AllThreadsAllocations();
    }).join();
    EXPECT_EQ(threadsOwn, 2u);
    EXPECT_GE(allAfter, allBefore + 2);
    const std::size_t afterJoin = Bench::Allocations();
    EXPECT_LE(afterJoin - mine, 3u) << "the other thread's allocations are not this thread's (starting it may allocate)";
}

// Held log lines (standard output's and the log file's) are written before they would outgrow
// their room: however many come before they are due, holding them allocates nothing.
TEST(AllocCounter, HeldLogLinesAllocateNothingOnceHoldingHasStarted) {
    TestSupport::ScratchFolder folder;
    Platform::Desktop::LogFile file(folder.Path() / "pindrift.log");
    Platform::Log::Line("holding starts");
    const std::string line(1000, 'x');
    const std::size_t before = Bench::Allocations();
    for (std::size_t bytes = 0; bytes < 2 * Platform::Log::kHeldBytesAtMost; bytes += line.size() + 1)
        Platform::Log::Line(line);
    EXPECT_EQ(Bench::Allocations() - before, 0u);
    Platform::Log::Flush();
}

class SteadyPlay : public TestSupport::GameFixture, public ::testing::WithParamInterface<int> {};

// Boards 1 (no ring: levels are won), 6 and 12 (rings: shots are lost and the level is built
// again), a shot every quarter second, as the benchmarks play them.
TEST_P(SteadyPlay, ShotsAndLevelStartsAllocateNothingOnTheFrameThread) {
    Launch();
    // A returning player: every mission's counts are stored already (a key's first save grows
    // the store once in a player's life), and the rating prompt, a screen rather than play, was
    // declined for good.
    using Trelvik::Pindrift::MissionData;
    for (int i = 0; i < MissionData::kMissions; ++i) {
        MissionData::SetLevel(i, MissionData::GetLevel(i));
        MissionData::SetRewardLevel(i, MissionData::GetRewardLevel(i));
        MissionData::SetBalance(i, MissionData::GetBalance(i));
    }
    prefs->SetInt(Trelvik::Pindrift::Constant::AUTO_SHOW_RATE, 1);
    PlayFromMainScreen();
    Game().tmp_level = GetParam();
    auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            if (i % 15 == 0) {
                Shoot();
            } else {
                engine->Frame();
            }
        }
    };
    play(3000);
    const int startsBefore = static_cast<int>(Events().size());
    const std::size_t before = Bench::Allocations();
    play(3000);
    const std::size_t made = Bench::Allocations() - before;
    EXPECT_GT(static_cast<int>(Events().size()), startsBefore + 10) << "levels must start during the count";
    // Lost shots stay listed as shot and not absorbed, and their dots come back from the pool:
    // each dot is listed once, so the list stays as long as the pool, however long the play.
    ASSERT_TRUE(Game().lastShoots);
    const std::set<Trelvik::Pindrift::DotManager*> distinct(Game().lastShoots->begin(), Game().lastShoots->end());
    EXPECT_EQ(distinct.size(), Game().lastShoots->size());
    EXPECT_EQ(made, 0u) << "heap allocations in 3000 frames of play";
}

INSTANTIATE_TEST_SUITE_P(Boards, SteadyPlay, ::testing::Values(1, 6, 12));

}  // namespace
