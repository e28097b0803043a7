// The rate prompt's counting, its two prompts, the rate window and the review sheet of the scene,
// and the store page.
#include "services/RateUsManger.h"

#include <gtest/gtest.h>

#include "flow/CanvasManager.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/RecordingServices.h"

namespace {

using Trelvik::Plus::RateUsManger;

class RateUsTest : public TestSupport::GameFixture {
protected:
    TestSupport::LogCapture log;
    // The engine is given this object's address; the base TearDown ends the session before the
    // member is destroyed.
    TestSupport::RecordingServices system;

    // The review setting must be in place before Launch, which passes services to the session,
    // while SetServices needs the engine that Launch creates. On return the level is open and its
    // opening delay is over.
    void Start(int levelPlayed, bool reviewSucceeds = true) {
        services.review.requestSucceeds = reviewSucceeds;
        Launch(levelPlayed);
        engine->SetServices(&system);
        PlayFromMainScreen();
    }
    RateUsManger& Rate() { return *RateUsManger::instance; }
    // A key that was never written also reads as 0.
    int Key(const char* key) { return prefs->GetInt(key, 0); }
    // Makes the calls back to back with no frame between them; only then do frames run.
    void Calls(int count) {
        for (int i = 0; i < count; ++i) Rate().RateUIAutoShow();
        Frames(3);  // a review request answers a frame later
    }
    bool WindowOpen() const { return Shows("RateUI"); }
    bool NeverShown() const { return Shows("RateNever"); }
    bool SheetShown() const { return Shows("ReviewUI"); }
    // LineWith gives an empty string when no line matches.
    bool Has(const std::string& line) const { return !log.LineWith(line).empty(); }
    // A fresh install's rate keys, at a stored level.
    void Restart(int levelPlayed) {
        // Must come before the removal: it flushes the preferences, and a save still pending could
        // write the files again.
        TearDown();
        for (const char* file : {"prefs.json", "prefs.json.bak"}) std::filesystem::remove(folder.Path() / file);
        Start(levelPlayed);
    }
};

TEST_F(RateUsTest, BelowLevel30NothingIsCounted) {
    Start(29);
    // Far more than the 16 calls that would prompt at level 30, so a count that ran here would
    // show.
    Calls(100);
    EXPECT_EQ(Key("ShowRate"), 0);
    EXPECT_FALSE(WindowOpen());
    EXPECT_FALSE(SheetShown());
}

TEST_F(RateUsTest, The16thCountedCallPromptsWithTheReviewSheetThenWithOurWindow) {
    Start(30);
    // Fifteen calls only count, up to 15; the next one prompts and sets the count back to 0.
    Calls(15);
    EXPECT_EQ(Key("ShowRate"), 15);
    EXPECT_FALSE(SheetShown());
    Calls(1);
    ASSERT_TRUE(SheetShown()) << "the in-app review's launch shows our sheet over the game";
    EXPECT_EQ(Key("ShowRate"), 0);
    EXPECT_TRUE(Blocked());
    EXPECT_EQ(Key("InAppRate"), 0) << "not before the sheet is done";
    PressButton("ReviewStar4");
    PressButton("ReviewSubmit");
    Frames(2);
    EXPECT_FALSE(SheetShown());
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(Key("InAppRate"), 1);
    EXPECT_TRUE(Has("Review: 4 of 5 stars"));
    EXPECT_TRUE(Has("open review over !"));
    EXPECT_FALSE(WindowOpen());

    // Once the sheet has been launched, the next prompt is our window with its never button.
    Calls(16);
    EXPECT_TRUE(WindowOpen());
    EXPECT_TRUE(NeverShown());
    EXPECT_TRUE(Blocked());
    PressButton("RateClose");
    EXPECT_FALSE(NeverShown());
    EXPECT_TRUE(Blocked()) << "until the closing fade has ended";
    Seconds(0.5);
    EXPECT_FALSE(WindowOpen());
    EXPECT_FALSE(Blocked());
}

TEST_F(RateUsTest, ACountOf15OrMorePromptsAtTheNextCall) {
    // 15 is the exact threshold and 20 lies beyond it, so a test for equality alone would fail the
    // second pass. InAppRate at 1 selects the window rather than the sheet.
    for (int stored : {15, 20}) {
        SCOPED_TRACE(stored);
        Restart(40);
        prefs->SetInt("ShowRate", stored);
        prefs->SetInt("InAppRate", 1);
        Calls(1);
        EXPECT_EQ(Key("ShowRate"), 0);
        EXPECT_TRUE(NeverShown());
    }
}

TEST_F(RateUsTest, AfterNeverOrTheStorePageNoMorePrompts) {
    for (bool viaStore : {false, true}) {
        SCOPED_TRACE(viaStore ? "store page" : "never");
        Restart(30);
        prefs->SetInt("InAppRate", 1);
        // Leaves the count at 4. If counting went on, the 40 calls below would prompt at the 12th
        // and the 28th; instead the count must still read 4 after them.
        Calls(4);
        Rate().RateUIShow();
        Seconds(0.5);
        if (viaStore)
            PressButton("RateStore");
        else
            Rate().NeverShow();
        EXPECT_EQ(Key("AutoShowRate"), 1);
        Seconds(0.5);
        EXPECT_EQ(WindowOpen(), viaStore) << "the store page leaves the window open";
        // Closes the window the store pass left open; in the other pass it is already closed.
        Rate().RateUIHide();
        Seconds(0.5);
        Calls(40);
        EXPECT_EQ(Key("ShowRate"), 4);
        EXPECT_FALSE(WindowOpen());
        // Stored waits for the writer and reads the files, whereas Key asks the running session's
        // preferences.
        EXPECT_EQ(Stored("AutoShowRate"), 1) << "saved";
    }
    // The recorder lives through both passes, so a single entry shows that the never pass opened
    // no page.
    EXPECT_EQ(system.opened, std::vector<std::string>{Rate().DesktopLink});
    EXPECT_EQ(log.LineWith("OpenUrl:"), "OpenUrl: opened the store page " + Rate().DesktopLink);
    EXPECT_TRUE(Rate().DesktopLink.starts_with("https://"));
}

TEST_F(RateUsTest, AFailedReviewRequestFallsBackToOurWindowWithItsNeverButton) {
    Start(30, /*reviewSucceeds=*/false);
    // Starts at 1 so that the reset to 0 by the failed request can be seen.
    prefs->SetInt("InAppRate", 1);
    Rate().OpenReview();
    Frames(3);
    EXPECT_TRUE(Has("requestFlowOperation:ServiceUnavailable"));
    EXPECT_EQ(Key("InAppRate"), 0);
    EXPECT_FALSE(SheetShown());
    EXPECT_TRUE(WindowOpen());
    EXPECT_TRUE(NeverShown());
    Seconds(0.5);
    PressButton("RateNever");
    Seconds(0.5);
    EXPECT_EQ(Key("AutoShowRate"), 1);
    EXPECT_FALSE(WindowOpen());
    EXPECT_FALSE(Blocked());
}

TEST_F(RateUsTest, RateNowLaunchesTheSheetOverTheWindowAndLaterEndsIt) {
    // Level 5 is below the 30 that the automatic prompt needs; opening the window directly does
    // not depend on it.
    Start(5);
    Rate().RateUIShow();
    Seconds(0.5);
    PressButton("RateNow");
    Frames(2);
    ASSERT_TRUE(SheetShown());
    PressButton("ReviewLater");
    Frames(2);
    EXPECT_EQ(Key("InAppRate"), 1) << "the store handled the sheet; whether the player rated is not known";
    EXPECT_FALSE(Has("Review: "));
    EXPECT_TRUE(WindowOpen()) << "the window stays until the player closes it";
    EXPECT_TRUE(Blocked());
}

TEST_F(RateUsTest, WithoutAReviewSheetTheLaunchEndsInAnErrorAndChangesNothing) {
    Start(30);
    // The request itself succeeds here and only the launch finds nothing to show. Unlike a failed
    // request, that does not open our window as a fallback.
    engine->Destroy(*engine->Find("ReviewSheet"));
    Frames(1);
    Rate().OpenReview();
    Frames(3);
    EXPECT_TRUE(Has("Review: this scene has no review sheet to show"));
    EXPECT_EQ(Key("InAppRate"), 0);
    EXPECT_FALSE(WindowOpen());
}

// The scene asks once a level has slid in after a win (or a skip), and only over the bare game.
TEST_F(RateUsTest, TheSceneAsksWhenTheNextLevelHasSlidInWithNoScreenOpen) {
    Start(30);
    auto& flow = *Trelvik::Pindrift::CanvasManager::Instance();
    flow.AnimationCameraSuccess();
    // 0.2 seconds are 12 frames, still within the slide; the 36 further frames below take it past
    // the end.
    Seconds(0.2);
    EXPECT_EQ(Key("ShowRate"), 0) << "not while the camera slides";
    Seconds(0.6);
    EXPECT_EQ(Key("ShowRate"), 1);

    flow.AnimationCameraSuccess();
    Seconds(0.1);
    // Opened 0.1 seconds into the slide, so the screen is already there when the scene would ask.
    PressButton("GameSettingButton");
    Seconds(1);
    EXPECT_EQ(Key("ShowRate"), 1) << "a screen the player opened is not covered, and nothing is counted";
    PressButton("SettingClose");

    // The next ask is then the one that prompts. No sheet has been launched in this run, so
    // InAppRate is still 0 and the sheet comes rather than the window.
    prefs->SetInt("ShowRate", 15);
    flow.AnimationCameraSuccess();
    Seconds(1);
    EXPECT_TRUE(SheetShown());
    EXPECT_EQ(Key("ShowRate"), 0);
}

}  // namespace
