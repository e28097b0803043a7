// The rewarded-video stock against a provider whose loads the test finishes one by one.
#include "services/RAD.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "core/GameManager.h"
#include "flow/GameUIManager.h"
#include "platform/engine/Preferences.h"
#include "support/AnalyticsLog.h"
#include "support/DiskPreferences.h"
#include "support/LogCapture.h"
#include "support/ScratchFolder.h"

namespace {

using Platform::RewardedAd;
using Trelvik::Plus::RAD;
using Ad = std::shared_ptr<RewardedAd>;

// Loads finish only when the test says so; events are raised on the test's (the frame) thread.
class ScriptedAds final : public Platform::AdsService {
public:
    // Shares ownership of each ad in the order of creation. An ad the stock has dropped therefore
    // stays alive, its load can still be finished, and the raw pointers in shown stay valid.
    std::vector<Ad> made;
    std::vector<RewardedAd*> shown;
    bool consent = false;

    // The callback is dropped, so the loads seen after a launch cannot depend on it.
    void Initialize(std::function<void()>) override {}
    void SetUserConsent(bool c) override { consent = c; }
    Ad CreateRewardedAd(const std::string& unit) override {
        made.push_back(std::make_shared<RewardedAd>(*this, unit));
        return made.back();
    }
    // Stops at Loading; an ad gets further only through FinishLoad.
    void Load(RewardedAd& ad) override { ad.SetState(RewardedAd::State::Loading); }
    void Show(RewardedAd& ad) override {
        shown.push_back(&ad);
        ad.SetState(RewardedAd::State::Showing);
    }
    // The state changes before the event is raised, so a handler that looks at the ad finds it
    // loaded. The stock's choice follows only after the next Frame.
    static void FinishLoad(const Ad& ad) {
        ad->SetState(RewardedAd::State::Loaded);
        ad->OnAdLoaded.Raise();
    }
    // Raises the close alone, without a reward, as when the player leaves the video early.
    static void Close(const Ad& ad) {
        ad->SetState(RewardedAd::State::Used);
        ad->OnAdClosed.Raise();
    }
};

class RADTest : public ::testing::Test {
protected:
    TestSupport::ScratchFolder folder;
    TestSupport::LogCapture log;
    ScriptedAds ads;
    std::unique_ptr<TestSupport::DiskPreferences> prefs;
    std::unique_ptr<Trelvik::Pindrift::GameSession> session;

    // A stored count of 0 writes no key at all, which is a first run. The scripted provider has to
    // be current before the scene loads, because the stock requests its ads during that load.
    void Launch(int storedAdstimes = 0) {
        prefs = std::make_unique<TestSupport::DiskPreferences>(folder.Path());
        if (storedAdstimes) prefs->SetInt("Adstimes", storedAdstimes);
        session = std::make_unique<Trelvik::Pindrift::GameSession>(*prefs, Platform::EngineConfig{540, 960, 7},
                                                                   PINDRIFT_ASSETS_DIR);
        Platform::AdsService::SetCurrent(&ads);
        session->LoadGameScene(nullptr);
    }
    // The session was built on the preferences, so it goes first. One test also calls this between
    // its cases; resetting an empty pointer does nothing.
    void TearDown() override {
        session.reset();
        prefs.reset();
    }
    RAD& Rad() { return *RAD::RADs; }
    // The handlers' work, handed to the frame thread, runs in the next frame.
    void Frame() { session->GetEngine().Frame(); }
    // Flushes first so that events still held in memory reach the file, then keeps only the reward
    // events, in the order they were written.
    std::vector<std::string> Events() {
        session->GetAnalytics().Flush();
        std::vector<std::string> names;
        for (std::string& name : TestSupport::EventNames(folder.Path()))
            if (name.starts_with("Ads") || name.starts_with("Mode")) names.push_back(std::move(name));
        return names;
    }
    // Tier order, high to low. The index here is also the number expected in IDtoShow: 0 for H1, 5
    // for A2.
    std::vector<Ad> Slots() { return {Rad().H1, Rad().H2, Rad().M1, Rad().M2, Rad().A1, Rad().A2}; }
};

TEST_F(RADTest, FirstRunSetsConsentAndLoadsSixSlotsInTierOrder) {
    Launch();
    EXPECT_TRUE(ads.consent);
    ASSERT_EQ(ads.made.size(), 6u);
    // Compares pointers: each slot must hold the very ad made at its position, not just one with
    // the same unit.
    EXPECT_EQ(Slots(), ads.made);
    std::vector<std::string> units;
    for (const Ad& ad : ads.made) units.push_back(ad->AdUnitId());
    EXPECT_EQ(units, (std::vector<std::string>{Rad().adUnitIdHigh, Rad().adUnitIdHigh, Rad().adUnitIdMiddle,
                                               Rad().adUnitIdMiddle, Rad().adUnitIdAll, Rad().adUnitIdAll}));
    EXPECT_EQ(Rad().AdToShow, nullptr);
}

TEST_F(RADTest, TheFirstLoadedSlotInTierOrderIsTheOneToShow) {
    Launch();
    const std::vector<Ad> slots = Slots();
    // H1 still loading, H2 and M1 loaded: H2.
    ScriptedAds::FinishLoad(slots[2]);
    // H2 finishes after M1 and is still chosen, so the tier decides and not the order of arrival.
    ScriptedAds::FinishLoad(slots[1]);
    Frame();
    EXPECT_EQ(Rad().AdToShow, slots[1]);
    EXPECT_EQ(Rad().IDtoShow, 1);
    EXPECT_EQ(log.LineWith("HandleRewardedAdLoaded event received"), "HandleRewardedAdLoaded event received");
}

TEST_F(RADTest, OnlyA2LoadedIsShownUntilH1FinishesLoading) {
    Launch();
    const std::vector<Ad> slots = Slots();
    ScriptedAds::FinishLoad(slots[5]);
    Frame();
    EXPECT_EQ(Rad().AdToShow, slots[5]);
    EXPECT_EQ(Rad().IDtoShow, 5);
    // A choice already made is not final: a better tier that loads later takes its place.
    ScriptedAds::FinishLoad(slots[0]);
    Frame();
    EXPECT_EQ(Rad().AdToShow, slots[0]);
    EXPECT_EQ(Rad().IDtoShow, 0);
}

TEST_F(RADTest, WithNothingLoadedNoLockButtonAndAShowOnlyLogsAndRefills) {
    Launch();
    auto& game = *Trelvik::Pindrift::GameManager::Instance;
    Platform::Object* lock = Trelvik::Pindrift::GameUIManager::Instance->LockBtn;
    // Enough failures for the button, as the second half shows, so here only the missing video
    // keeps it hidden. With 4 failures and a video ready it stays hidden too: both conditions are
    // needed.
    game.failCount = 5;
    game.CreateGame(1, false);
    EXPECT_FALSE(lock->ActiveSelf()) << "no video ready";

    Rad().ShowRewardBasedVideo();
    EXPECT_EQ(Rad().AdToShow, nullptr);
    EXPECT_TRUE(ads.shown.empty());
    EXPECT_EQ(log.LineWith("Reward based video ad is not ready yet"), "Reward based video ad is not ready yet");
    EXPECT_EQ(ads.made.size(), 12u) << "the six loading slots are all asked again";

    // Takes the slot's present ad, since the refill has just replaced the one from the launch.
    ScriptedAds::FinishLoad(Rad().M2);
    Frame();
    game.CreateGame(1, false);
    EXPECT_TRUE(lock->ActiveSelf()) << "the sixth attempt with a video ready";
    game.failCount = 4;
    game.CreateGame(1, false);
    EXPECT_FALSE(lock->ActiveSelf());
}

TEST_F(RADTest, TheRefillAfterAShowReplacesOnlyWhatIsNotLoadedAndTheShownSlotWhenItCloses) {
    Launch();
    const std::vector<Ad> before = Slots();
    ScriptedAds::FinishLoad(before[0]);
    ScriptedAds::FinishLoad(before[2]);
    Frame();
    Rad().ShowRewardBasedVideo();
    ASSERT_EQ(ads.shown, std::vector<RewardedAd*>{before[0].get()});
    const std::vector<Ad> after = Slots();
    for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        // Both sides are booleans: slots 0 and 2 must hold the same ad as before, and the other
        // four must not. The shown ad keeps its slot until it closes.
        EXPECT_EQ(after[i] == before[i], i == 0 || i == 2) << "kept exactly the slots that report loaded";
    }
    ScriptedAds::Close(before[0]);
    Frame();
    EXPECT_NE(Rad().H1, before[0]) << "the shown ad's slot is refilled at its close";
    EXPECT_EQ(Rad().M1, before[2]);
    // With H1 loading again, the loaded M1 is the best one left.
    EXPECT_EQ(Rad().AdToShow, before[2]);
    EXPECT_TRUE(Events().empty()) << "closed before its reward: nothing is reported";
}

TEST_F(RADTest, TwoQuickRefillsReplaceAllSixLoadingHandlesTwice) {
    Launch();
    const std::vector<Ad> first = Slots();
    Rad().RequestAds();
    const std::vector<Ad> second = Slots();
    Rad().RequestAds();
    const std::vector<Ad> third = Slots();
    // Six from the launch and six from each of the two requests.
    EXPECT_EQ(ads.made.size(), 18u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NE(second[i], first[i]);
        EXPECT_NE(third[i], second[i]);
    }
    // A dropped handle's load still reaches the handler, but it can no longer be chosen.
    ScriptedAds::FinishLoad(first[0]);
    Frame();
    EXPECT_EQ(Rad().AdToShow, nullptr);
}

TEST_F(RADTest, RewardsAreNumberedAcrossRestartsAndAlwaysReportMode0) {
    struct Case {
        int stored;
        int rewards;
        std::vector<std::string> events;
        int storedAfter;
    };
    // With nothing stored, numbering starts at 0 and two rewards leave 2. With 5 stored, the
    // launch itself moves the count on to 6, so the reward is Ads6 and 7 is left.
    const Case cases[] = {
        {0, 2, {"Ads0", "Mode0", "Ads1", "Mode0"}, 2},
        {5, 1, {"Ads6", "Mode0"}, 7},
        {1, 1, {"Ads2", "Mode0"}, 3},  // a restart skips a number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The previous case's session is closed before its files are deleted, so it cannot write
        // them again afterwards. The backup goes too, or an old count could come back from it.
        TearDown();
        std::filesystem::remove_all(folder.Path() / "analytics.jsonl");
        for (const char* file : {"prefs.json", "prefs.json.bak"}) std::filesystem::remove(folder.Path() / file);
        Launch(c.stored);
        for (int reward = 0; reward < c.rewards; ++reward) {
            // Set before each reward, so that every one starts from the same mode.
            Rad().mode = 0;
            Rad().NewEvent();
        }
        EXPECT_EQ(Events(), c.events);
        // The default of -1 tells a missing key from a stored 0.
        EXPECT_EQ(Platform::Preferences::Current().GetInt("Adstimes", -1), c.storedAfter);
    }
}

}  // namespace
