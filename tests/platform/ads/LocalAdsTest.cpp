// Our rewarded-video provider on the engine's clock: loads, fill, the hand-off from its thread,
// and the full-screen card.
#include "platform/ads/LocalAds.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/ads/VideoCard.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SessionValue.h"
#include "platform/ui/UiRect.h"
#include "support/LogCapture.h"

namespace {

using Platform::AdsSettings;
using Platform::Engine;
using Platform::LocalAds;
using Platform::RewardedAd;

// A window that draws nothing: the engine is not headless, as on a desktop.
class QuietWindow final : public Platform::Display {
public:
    // Not being headless is what the windowed tests rely on: the video then stays after its reward
    // until it is closed.
    bool Headless() const override { return false; }
    int Width() const override { return 540; }
    int Height() const override { return 960; }
    void Poll(Platform::FrameInput&) override {}
    void Present(const Platform::DrawList&) override {}
    bool CaptureScreenshot(const Platform::DrawList&, std::string*) override { return false; }
    Platform::TextMetrics MeasureText(const std::string&, float, const std::string&) override { return {}; }
};

class LocalAdsTest : public ::testing::Test {
protected:
    // Declared first and so destroyed last, after the engine and the ads that run within the
    // session.
    Platform::SessionScope scope;
    TestSupport::LogCapture log;
    QuietWindow window;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<LocalAds> ads;
    std::vector<std::string> heard;  // what reached the frame thread, with the frame it arrived in

    void Start(AdsSettings settings, bool windowed = false, std::uint64_t seed = 3) {
        engine = std::make_unique<Engine>(Platform::EngineConfig{540, 960, seed}, windowed ? &window : nullptr, nullptr);
        ads = std::make_unique<LocalAds>(*engine, settings);
    }
    void TearDown() override {
        if (engine) engine->Quit();
        ads.reset();
        engine.reset();
    }
    // Each event, handed to the frame thread as the game's subscribers do.
    std::shared_ptr<RewardedAd> Ad() {
        auto ad = ads->CreateRewardedAd("unit");
        const auto hear = [this](std::string what) {
            return [this, what] {
                engine->RunOnMainThread([this, what] { heard.push_back(what + "@" + std::to_string(engine->GetTime().frameCount)); });
            };
        };
        ad->OnAdLoaded.Subscribe(this, hear("loaded"));
        ad->OnUserEarnedReward.Subscribe(this, hear("reward"));
        ad->OnAdClosed.Subscribe(this, hear("closed"));
        return ad;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame();
    }
    void Tap(Platform::Vec2 at) {
        Platform::FrameInput input;
        input.Tap(at);
        engine->InjectInput(input);
        engine->Frame();
    }
    std::shared_ptr<RewardedAd> LoadedAd() {
        auto ad = Ad();
        ad->LoadAd();
        Frames(1);
        heard.clear();
        return ad;
    }
};

TEST_F(LocalAdsTest, ALoadEndsAtTheFirstFrameAtOrAfterItsLoadTime) {
    Start({.fill = 1, .loadSeconds = 0.5});
    auto first = Ad();
    first->LoadAd();  // at 0 s: due at 0.5 s, frame 30
    Frames(10);
    auto second = Ad();
    second->LoadAd();  // at 10/60 s: due at 2/3 s, frame 40
    // Frame 29, one before the first load is due.
    Frames(19);
    EXPECT_FALSE(first->IsLoaded());
    EXPECT_EQ(first->GetState(), RewardedAd::State::Loading);
    Frames(1);
    EXPECT_TRUE(first->IsLoaded());
    Frames(10);
    EXPECT_TRUE(second->IsLoaded());
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded@30", "loaded@40"}));
}

TEST_F(LocalAdsTest, TheFillRateDecidesWhichLoadsGetAnAdTheSameWayForTheSameSeed) {
    const auto pattern = [this](double fill, std::uint64_t seed) {
        // Each run needs a fresh engine and provider, since the draws continue from where the seed
        // has got to.
        TearDown();
        Start({.fill = fill, .loadSeconds = 0}, false, seed);
        std::vector<std::shared_ptr<RewardedAd>> loads;
        for (int i = 0; i < 40; ++i) {
            loads.push_back(Ad());
            loads.back()->LoadAd();
        }
        // With no load time all forty loads end in this one frame.
        Frames(1);
        std::string filled;
        for (const auto& ad : loads) filled += ad->IsLoaded() ? '1' : '0';
        return filled;
    };
    EXPECT_EQ(pattern(1, 3), std::string(40, '1'));
    // Clears the lines of the filled run, so the message found below must come from the unfilled
    // one.
    log.Clear();
    EXPECT_EQ(pattern(0, 3), std::string(40, '0'));
    EXPECT_EQ(log.LineWith("Ads: no ad to fill unit"), "Ads: no ad to fill unit");
    // Same seed, same pattern. The two searches after it rule out a provider that fills all or
    // none at this rate.
    const std::string half = pattern(0.5, 3);
    EXPECT_EQ(pattern(0.5, 3), half);
    EXPECT_NE(half.find('1'), std::string::npos);
    EXPECT_NE(half.find('0'), std::string::npos);
}

TEST_F(LocalAdsTest, LoadsDrawNoneOfTheGamesRandomNumbers) {
    Start({.fill = 0.5, .loadSeconds = 0});
    // Seeded like the engine. If the loads drew from the game's generator, its next number would
    // no longer match the first one of this generator.
    Platform::Random untouched(3);
    for (int i = 0; i < 10; ++i) Ad()->LoadAd();
    Frames(1);
    EXPECT_EQ(engine->GetRandom().Range(0, 1000000), untouched.Range(0, 1000000));
}

TEST_F(LocalAdsTest, EventsAreRaisedOnTheProvidersThreadAndTheirWorkRunsOnTheFrameThreadInTheSameFrame) {
    Start({.fill = 1, .loadSeconds = 0.1});
    const std::thread::id frameThread = std::this_thread::get_id();
    std::thread::id raisedOn, ranOn;
    long ranInFrame = 0;
    auto ad = ads->CreateRewardedAd("unit");
    // The locals are captured by reference and written from two threads; they are read only after
    // the frames have run.
    ad->OnAdLoaded.Subscribe(this, [&] {
        raisedOn = std::this_thread::get_id();
        engine->RunOnMainThread([&] {
            ranOn = std::this_thread::get_id();
            ranInFrame = engine->GetTime().frameCount;
        });
    });
    ad->LoadAd();
    // 0.1 seconds at 60 frames a second is due at frame 6, which is also where the posted work has
    // to run.
    Frames(6);
    EXPECT_EQ(raisedOn, ads->ThreadId());
    EXPECT_NE(raisedOn, frameThread);
    EXPECT_EQ(ranOn, frameThread);
    EXPECT_EQ(ranInFrame, 6);
}

TEST_F(LocalAdsTest, AHeadlessVideoPausesTheGameTakesEveryPressAndPlaysToItsReward) {
    Start({.fill = 1, .loadSeconds = 0, .videoSeconds = 2});
    auto ad = LoadedAd();
    Tap({270, 480});
    EXPECT_TRUE(engine->GetInput().PrimaryPressed()) << "before the video the press is the game's";

    ad->Show();
    const long shownAt = engine->GetTime().frameCount;  // it ends 120 frames later
    EXPECT_TRUE(ads->VideoShowing());
    EXPECT_EQ(engine->GetTime().timeScale, 0);
    ASSERT_NE(engine->Find(Platform::VideoCard::kCloseButton), nullptr);
    Tap({270, 480});
    EXPECT_FALSE(engine->GetInput().PrimaryPressed()) << "the card takes the press";
    // Away and back without a frame in between, so no video time passes and the end frame stays as
    // computed.
    engine->SetBackground(true);
    engine->SetBackground(false);
    engine->GetTime().timeScale = 1;  // what the game does on its return
    Frames(1);
    // The card sets the scale again on its next frame, so the game cannot start moving beneath it.
    EXPECT_EQ(engine->GetTime().timeScale, 0) << "still covered by the card";
    EXPECT_TRUE(ad->IsLoaded()) << "a video that shows still reports loaded";

    while (engine->GetTime().frameCount < shownAt + 119) engine->Frame();
    EXPECT_TRUE(heard.empty());
    Frames(1);
    const std::string end = std::to_string(shownAt + 120);
    // Without a window nobody could press close, so the video closes itself in the frame of its
    // reward, and the reward comes first.
    EXPECT_EQ(heard, (std::vector<std::string>{"reward@" + end, "closed@" + end}));
    EXPECT_FALSE(ads->VideoShowing());
    EXPECT_EQ(engine->Find("RewardedVideo"), nullptr);
    EXPECT_EQ(engine->GetTime().timeScale, 1);
    EXPECT_FALSE(ad->IsLoaded()) << "used up";
}

TEST_F(LocalAdsTest, TheCloseButtonEndsTheVideoWithoutItsReward) {
    Start({.fill = 1, .loadSeconds = 0, .videoSeconds = 5});
    auto ad = LoadedAd();
    ad->Show();
    Frames(30);
    Platform::Object* close = engine->Find(Platform::VideoCard::kCloseButton);
    ASSERT_NE(close, nullptr);
    Tap(close->GetComponent<Platform::UiRect>()->GetScreenRect().Center());
    // One frame for the load, 30 of video and one for the tap make 32.
    EXPECT_EQ(heard, (std::vector<std::string>{"closed@32"}));
    EXPECT_FALSE(ads->VideoShowing());
    EXPECT_EQ(engine->GetTime().timeScale, 1);
}

TEST_F(LocalAdsTest, TheBackgroundHoldsTheVideoAndAWindowedVideoWaitsForItsCloseAfterTheReward) {
    Start({.fill = 1, .loadSeconds = 0, .videoSeconds = 1}, /*windowed=*/true);
    auto ad = LoadedAd();
    ad->Show();
    engine->SetBackground(true);
    Frames(30);
    engine->SetBackground(false);
    // This reaches frame 90: one for the load, 30 in the background and 59 that count. The reward
    // falls on the 60th counted frame, number 91.
    Frames(59);
    EXPECT_TRUE(heard.empty()) << "the half second away does not count";
    Frames(30);
    EXPECT_EQ(heard, (std::vector<std::string>{"reward@91"}));
    EXPECT_TRUE(ads->VideoShowing()) << "the player closes it";
    Frames(60);
    ads->CloseVideo();
    // Closing takes effect for the subscribers in the next frame: 120 so far, 60 of waiting and
    // this one make 181.
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"reward@91", "closed@181"}));
    EXPECT_EQ(engine->GetTime().timeScale, 1);
}

// A windowed game waits for events while still; loads and the card's countdown run on the engine's
// clock, which moves only as frames run.
TEST_F(LocalAdsTest, LoadsAndAPlayingVideoKeepAWindowedEngineFromBeingStill) {
    Start({.fill = 1, .loadSeconds = 0.5, .videoSeconds = 1}, /*windowed=*/true);
    Frames(1);
    EXPECT_TRUE(engine->Still());
    auto ad = Ad();
    ad->LoadAd();
    // Checked without running a frame: asking for the load is enough. Otherwise a waiting window
    // might not advance the clock that ends it.
    EXPECT_FALSE(engine->Still()) << "a load under way";
    Frames(30);
    ASSERT_TRUE(ad->IsLoaded());
    EXPECT_TRUE(engine->Still());
    ad->Show();
    Frames(1);
    EXPECT_FALSE(engine->Still()) << "a video playing";
    engine->SetBackground(true);
    // Held in the background the countdown does not move, so there is no need to keep frames
    // running.
    EXPECT_TRUE(engine->Still()) << "a video held in the background";
    engine->SetBackground(false);
    ads->CloseVideo();
    Frames(1);
    EXPECT_TRUE(engine->Still());
}

TEST_F(LocalAdsTest, OnlyALoadedAdIsShownAndOneAtATime) {
    Start({.fill = 1, .loadSeconds = 0, .videoSeconds = 1});
    auto loading = Ad();
    loading->LoadAd();
    // Even with a load time of zero the load ends only in a frame, so this call comes too early.
    loading->Show();
    EXPECT_FALSE(ads->VideoShowing());
    EXPECT_EQ(log.LineWith("Ads: unit is not loaded; nothing is shown"), "Ads: unit is not loaded; nothing is shown");
    Frames(1);
    // Loaded before the first video is shown, so the refusal below can only come from the card
    // already on screen.
    auto other = LoadedAd();
    loading->Show();
    other->Show();
    EXPECT_EQ(log.LineWith("a video is showing already"), "Ads: a video is showing already; unit is not shown");
    // A refused ad is not used up and can be shown later.
    EXPECT_EQ(other->GetState(), RewardedAd::State::Loaded);
}

}  // namespace
