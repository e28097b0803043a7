// The skip-level offer end to end: five losses, the lock button with a video ready, the video
// watched to its reward, and the next level started as after a win.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/InputTouch.h"
#include "flow/GameUIManager.h"
#include "flow/UnlockManager.h"
#include "missions/MissionData.h"
#include "platform/ads/VideoCard.h"
#include "services/RAD.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"

namespace {

using namespace Trelvik::Pindrift;

class SkipLevelTest : public TestSupport::GameFixture {
protected:
    TestSupport::LogCapture log;

    void SetUp() override { services.ads = {.fill = 1, .loadSeconds = 0.5, .videoSeconds = 3}; }
    void LoseFiveTimes() {
        for (int loss = 0; loss < 5; ++loss) {
            Game().GameOver();
            Seconds(0.5);
        }
    }
    bool Has(const std::string& event) const {
        const auto events = Events();
        return std::find(events.begin(), events.end(), event) != events.end();
    }
};

TEST_F(SkipLevelTest, AWatchedVideoSkipsTheLevelAsAWinWouldWithoutReportingAWin) {
    Launch();
    PlayFromMainScreen();
    Platform::Object* lock = GameUIManager::Instance->LockBtn;
    LoseFiveTimes();
    ASSERT_EQ(Game().failCount, 5);
    EXPECT_TRUE(lock->ActiveSelf()) << "the sixth attempt, a video ready";

    UnlockManager::Instance->WatchRewardVedio();
    ASSERT_NE(engine->Find("RewardedVideo"), nullptr);
    const std::size_t column = Game().Dots.size();
    Shoot();
    EXPECT_EQ(Game().Dots.size(), column) << "the card takes the tap";
    Seconds(3);
    EXPECT_EQ(engine->Find("RewardedVideo"), nullptr);
    EXPECT_EQ(log.LineWith("========HandleRewardBasedVideoRewarded========"),
              "========HandleRewardBasedVideoRewarded========");
    Seconds(0.5);

    EXPECT_EQ(Game().UsingDataNum, 2);
    EXPECT_EQ(StoredLevelPlayed(), 2);
    EXPECT_EQ(StoredLevel(), 2);
    EXPECT_EQ(Game().failCount, 0);
    EXPECT_FALSE(lock->ActiveSelf());
    EXPECT_EQ(MissionData::GetBalance(5), 1);
    EXPECT_EQ(MissionData::GetBalance(3), 0) << "no win for the missions";
    EXPECT_TRUE(Has("Ads0"));
    EXPECT_TRUE(Has("Mode0"));
    EXPECT_TRUE(Has("start2"));
    EXPECT_FALSE(Has("level1")) << "no win for analytics";
    EXPECT_EQ(Platform::Preferences::Current().GetInt("Adstimes", -1), 1);
    EXPECT_FALSE(InputTouch::BLOCK_INPUT->Blocked());
}

TEST_F(SkipLevelTest, AVideoClosedEarlySkipsNothing) {
    Launch();
    PlayFromMainScreen();
    LoseFiveTimes();
    UnlockManager::Instance->WatchRewardVedio();
    Seconds(1);
    PressButton(Platform::VideoCard::kCloseButton);
    Seconds(3);
    EXPECT_EQ(Game().UsingDataNum, 1);
    EXPECT_EQ(MissionData::GetBalance(5), 0);
    EXPECT_FALSE(Has("Ads0"));
    EXPECT_EQ(log.LineWith("HandleRewardedAdClosed event received"), "HandleRewardedAdClosed event received");
    EXPECT_TRUE(Trelvik::Plus::RAD::RADs->VideoReady()) << "the stock is refilled";
}

TEST_F(SkipLevelTest, WithNoAdEverFilledTheWatchButtonOnlyLogs) {
    services.ads.fill = 0;
    Launch();
    PlayFromMainScreen();
    LoseFiveTimes();
    EXPECT_FALSE(GameUIManager::Instance->LockBtn->ActiveSelf());
    UnlockManager::Instance->WatchRewardVedio();
    EXPECT_EQ(engine->Find("RewardedVideo"), nullptr);
    EXPECT_EQ(log.LineWith("Reward based video ad is not ready yet"), "Reward based video ad is not ready yet");
}

}  // namespace
