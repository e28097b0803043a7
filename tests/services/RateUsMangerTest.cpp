// The rate prompt's counting, its two prompts, and the store page.
#include "services/RateUsManger.h"

#include <gtest/gtest.h>

#include "core/InputTouch.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/RecordingServices.h"

namespace {

using Trelvik::Pindrift::InputTouch;
using Trelvik::Plus::RateUsManger;

class RateUsTest : public TestSupport::GameFixture {
protected:
    TestSupport::LogCapture log;
    TestSupport::RecordingServices system;
    Platform::Object* window = nullptr;
    Platform::Object* never = nullptr;

    // The rate window is a screen of the scene; the test gives the manager a plain one.
    void Start(int levelPlayed, bool reviewSucceeds = true) {
        services.review.requestSucceeds = reviewSucceeds;
        Launch(levelPlayed);
        engine->SetServices(&system);
        window = &engine->CreateObject("RateUI");
        never = &engine->CreateObject("NeverBtn", window);
        never->SetActive(false);
        window->SetActive(false);
        Rate().RateUI = window;
        Rate().NeverBtn = never;
        PlayFromMainScreen();
    }
    RateUsManger& Rate() { return *RateUsManger::instance; }
    int Key(const char* key) { return Platform::Preferences::Current().GetInt(key, 0); }
    void Calls(int count) {
        for (int i = 0; i < count; ++i) Rate().RateUIAutoShow();
        Frames(3);  // a review request answers a frame later
    }
    bool Has(const std::string& line) const { return !log.LineWith(line).empty(); }
};

TEST_F(RateUsTest, BelowLevel30NothingIsCounted) {
    Start(29);
    Calls(100);
    EXPECT_EQ(Key("ShowRate"), 0);
    EXPECT_FALSE(window->ActiveSelf());
    EXPECT_FALSE(Has("review"));
}

TEST_F(RateUsTest, The16thCountedCallPromptsWithTheReviewSheetThenWithOurWindow) {
    Start(30);
    bool sheetShown = false;
    session->GetReview().SetSheet([&](std::function<void()> closed) {
        sheetShown = true;
        closed();
    });
    Calls(15);
    EXPECT_EQ(Key("ShowRate"), 15);
    EXPECT_FALSE(sheetShown);
    Calls(1);
    EXPECT_TRUE(sheetShown);
    EXPECT_EQ(Key("ShowRate"), 0);
    EXPECT_EQ(Key("InAppRate"), 1);
    EXPECT_TRUE(Has("open review over !"));
    EXPECT_FALSE(window->ActiveSelf());

    // Once the sheet has been launched, the next prompt is our window with its never button.
    Calls(16);
    EXPECT_TRUE(window->ActiveSelf());
    EXPECT_TRUE(never->ActiveSelf());
    EXPECT_TRUE(InputTouch::BLOCK_INPUT->Blocked());
    Rate().RateUIHide();
    EXPECT_FALSE(window->ActiveSelf());
    EXPECT_FALSE(never->ActiveSelf());
    EXPECT_FALSE(InputTouch::BLOCK_INPUT->Blocked());
}

TEST_F(RateUsTest, ACountOf15OrMorePromptsAtTheNextCall) {
    for (int stored : {15, 20}) {
        SCOPED_TRACE(stored);
        TearDown();
        for (const char* file : {"prefs.json", "prefs.json.bak"}) std::filesystem::remove(folder.Path() / file);
        Start(40);
        Platform::Preferences::Current().SetInt("ShowRate", stored);
        Platform::Preferences::Current().SetInt("InAppRate", 1);
        Calls(1);
        EXPECT_EQ(Key("ShowRate"), 0);
        EXPECT_TRUE(never->ActiveSelf());
    }
}

TEST_F(RateUsTest, AfterNeverOrTheStorePageNoMorePrompts) {
    for (bool viaStore : {false, true}) {
        SCOPED_TRACE(viaStore ? "store page" : "never");
        TearDown();
        for (const char* file : {"prefs.json", "prefs.json.bak"}) std::filesystem::remove(folder.Path() / file);
        Start(30);
        Platform::Preferences::Current().SetInt("InAppRate", 1);
        Calls(4);
        Rate().RateUIShow();
        if (viaStore)
            Rate().OpenUrl();
        else
            Rate().NeverShow();
        EXPECT_EQ(Key("AutoShowRate"), 1);
        EXPECT_EQ(window->ActiveSelf(), viaStore) << "the store page leaves the window open";
        Rate().RateUIHide();
        Calls(40);
        EXPECT_EQ(Key("ShowRate"), 4);
        EXPECT_FALSE(window->ActiveSelf());
        EXPECT_EQ(Stored("AutoShowRate"), 1) << "flushed";
    }
    EXPECT_EQ(system.opened, std::vector<std::string>{Rate().DesktopLink});
    EXPECT_EQ(log.LineWith("OpenUrl:"), "OpenUrl: opened the store page " + Rate().DesktopLink);
    EXPECT_TRUE(Rate().DesktopLink.starts_with("https://"));
}

TEST_F(RateUsTest, AFailedReviewRequestFallsBackToOurWindowWithItsNeverButton) {
    Start(30, /*reviewSucceeds=*/false);
    Platform::Preferences::Current().SetInt("InAppRate", 1);
    Rate().OpenReview();
    Frames(3);
    EXPECT_TRUE(Has("requestFlowOperation:ServiceUnavailable"));
    EXPECT_EQ(Key("InAppRate"), 0);
    EXPECT_TRUE(window->ActiveSelf());
    EXPECT_TRUE(never->ActiveSelf());
    Rate().NeverShow();
    EXPECT_FALSE(window->ActiveSelf());
    EXPECT_FALSE(InputTouch::BLOCK_INPUT->Blocked());
}

TEST_F(RateUsTest, OpenedFromAMenuTheWindowHasNoNeverButton) {
    Start(5);
    Rate().RateUIShow();
    EXPECT_TRUE(window->ActiveSelf());
    EXPECT_FALSE(never->ActiveSelf());
    EXPECT_EQ(Key("ShowRate") + Key("AutoShowRate") + Key("InAppRate"), 0) << "no key changes";
}

TEST_F(RateUsTest, WithoutAReviewSheetTheLaunchEndsInAnErrorAndChangesNothing) {
    Start(30);
    Rate().OpenReview();
    Frames(3);
    EXPECT_TRUE(Has("Review: this scene has no review sheet to show"));
    EXPECT_EQ(Key("InAppRate"), 0);
    EXPECT_FALSE(window->ActiveSelf());
}

}  // namespace
