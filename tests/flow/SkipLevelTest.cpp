// The skip-level offer end to end in the scene: five losses, the lock button with a video ready,
// the unlock screen, the video watched to its reward, and the next level started as after a win.
#include <gtest/gtest.h>

#include <algorithm>

#include "flow/GameUIManager.h"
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
    // The lock button opens the unlock screen, which slides in.
    void OpenUnlockScreen() {
        PressButton("LockBtn");
        ASSERT_TRUE(Shows("UnlockUI"));
        EXPECT_TRUE(Blocked());
        Seconds(0.5);
    }
    bool Has(const std::string& event) {
        const auto events = Events();
        return std::find(events.begin(), events.end(), event) != events.end();
    }
};

TEST_F(SkipLevelTest, AWatchedVideoSkipsTheLevelAsAWinWouldWithoutReportingAWin) {
    Launch();
    PlayFromMainScreen();
    // Kept as a pointer so that the button's own active flag can be read after the skip has hidden
    // it.
    Platform::Object* lock = GameUIManager::Instance->LockBtn;
    LoseFiveTimes();
    ASSERT_EQ(Game().failCount, 5);
    EXPECT_TRUE(lock->ActiveSelf()) << "the sixth attempt, a video ready";

    OpenUnlockScreen();
    PressButton("UnlockWatch");
    ASSERT_TRUE(Shows("RewardedVideo"));
    // The number of dots before the tap; a shot that got through the card would change it.
    const std::size_t column = Game().Dots.size();
    Shoot();
    EXPECT_EQ(Game().Dots.size(), column) << "the card takes the tap";
    // The full configured length of the video, so it plays to its reward.
    Seconds(3);
    EXPECT_FALSE(Shows("RewardedVideo"));
    EXPECT_EQ(log.LineWith("========HandleRewardBasedVideoRewarded========"),
              "========HandleRewardBasedVideoRewarded========");
    EXPECT_FALSE(Shows("UnlockUI")) << "the skip closes the screen at once";
    EXPECT_FALSE(Blocked());
    Seconds(0.5);

    EXPECT_EQ(Game().UsingDataNum, 2);
    EXPECT_EQ(StoredLevelPlayed(), 2);
    EXPECT_EQ(StoredLevel(), 2);
    EXPECT_EQ(Game().failCount, 0);
    EXPECT_FALSE(lock->ActiveSelf());
    // Balance 5 goes up by one for the skip, while balance 3 stays at zero because no win is
    // counted.
    EXPECT_EQ(MissionData::GetBalance(5), 1);
    EXPECT_EQ(MissionData::GetBalance(3), 0) << "no win for the missions";
    EXPECT_TRUE(Has("Ads0"));
    EXPECT_TRUE(Has("Mode0"));
    EXPECT_TRUE(Has("start2"));
    EXPECT_FALSE(Has("level1")) << "no win for analytics";
    // The default of -1 tells a missing key from a stored value.
    EXPECT_EQ(prefs->GetInt("Adstimes", -1), 1);
}

TEST_F(SkipLevelTest, AVideoClosedEarlySkipsNothingAndTheScreenClosesWithItsAnimation) {
    Launch();
    PlayFromMainScreen();
    LoseFiveTimes();
    OpenUnlockScreen();
    PressButton("UnlockWatch");
    Seconds(1);
    PressButton(Platform::VideoCard::kCloseButton);
    // Longer than the two seconds the video had left, so a reward that still arrived late would be
    // noticed. It also gives the replacement video time to load.
    Seconds(3);
    EXPECT_EQ(Game().UsingDataNum, 1);
    EXPECT_EQ(MissionData::GetBalance(5), 0);
    EXPECT_FALSE(Has("Ads0"));
    EXPECT_EQ(log.LineWith("HandleRewardedAdClosed event received"), "HandleRewardedAdClosed event received");
    EXPECT_TRUE(Trelvik::Plus::RAD::RADs->VideoReady()) << "the stock is refilled";
    EXPECT_TRUE(Shows("UnlockUI")) << "nothing changes here";

    PressButton("UnlockClose");
    // Closing by hand keeps input blocked during the fade, unlike the skip, which takes the screen
    // away and unblocks at once.
    EXPECT_TRUE(Blocked()) << "until the closing fade has ended";
    Seconds(0.5);
    EXPECT_FALSE(Shows("UnlockUI"));
    EXPECT_FALSE(Blocked());
    EXPECT_TRUE(Shows("LockBtn")) << "the lock stays";
}

TEST_F(SkipLevelTest, WithNoVideoReadyTheLockStaysHiddenAndTheWatchButtonOnlyLogs) {
    // Has to be set before Launch(), so that the very first load already goes unfilled.
    services.ads.fill = 0;
    Launch();
    PlayFromMainScreen();
    LoseFiveTimes();
    EXPECT_FALSE(Shows("LockBtn"));
    // A lock shown at an earlier attempt stays; its screen's watch button has no video to play.
    GameUIManager::Instance->LockBtn->SetActive(true);
    OpenUnlockScreen();
    PressButton("UnlockWatch");
    EXPECT_FALSE(Shows("RewardedVideo"));
    // Comparing with the full text shows that the line holds nothing else.
    EXPECT_EQ(log.LineWith("Reward based video ad is not ready yet"), "Reward based video ad is not ready yet");
    EXPECT_TRUE(Shows("UnlockUI")) << "the screen stays open";
}

}  // namespace
