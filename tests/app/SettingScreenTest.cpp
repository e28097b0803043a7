// The settings panel in the real scene, over the game screen and over the main screen.
#include <gtest/gtest.h>

#include "platform/ui/UiText.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/RecordingServices.h"

namespace {

using Strings = std::vector<std::string>;

class SettingScreen : public TestSupport::GameFixture {
protected:
    // Opens the panel with the game screen's own button, GameSettingButton; the main screen has
    // another, SettingButton. Play has to be pressed first, which also reports the level's start
    // event.
    void OpenOverTheGame() {
        PlayFromMainScreen();
        PressButton("GameSettingButton");
        ASSERT_TRUE(Shows("SettingUI"));
    }
};

TEST_F(SettingScreen, ReplayStartsTheLevelAgainWithoutCountingALoss) {
    Launch(3);
    // Set to 2 so that either mistake shows: a replay counted as a loss would give 3, a reset
    // would give 0.
    Game().failCount = 2;
    OpenOverTheGame();
    EXPECT_TRUE(Blocked());
    PressButton("SettingReplay");
    EXPECT_FALSE(Shows("SettingUI"));
    EXPECT_FALSE(Blocked());
    Seconds(0.8);
    EXPECT_EQ(Game().UsingDataNum, 3);
    EXPECT_EQ(Game().failCount, 2);
    // The first start3 comes from Play and the second from the replay; a loss would have put
    // another event between them.
    EXPECT_EQ(Events(), (Strings{"start3", "start3"})) << "no loss reported";
    EXPECT_EQ(prefs->GetInt("missionNum4", 0), 0) << "no loss credited";
}

TEST_F(SettingScreen, TheLanguageButtonClosesThePanelFirstAndClosingTheLanguageScreenReturnsToTheGame) {
    Launch();
    OpenOverTheGame();
    PressButton("SettingLanguage");
    EXPECT_FALSE(Shows("SettingUI"));
    EXPECT_TRUE(Shows("TransUI"));
    EXPECT_TRUE(Blocked());
    PressButton("Japanese");
    PressButton("TransClose");
    EXPECT_FALSE(Shows("TransUI"));
    EXPECT_FALSE(Shows("SettingUI")) << "the panel does not come back";
    EXPECT_FALSE(Shows("MainUI"));
    EXPECT_FALSE(Blocked());
    // A shot is the real proof that input is back: the six dots become five.
    Shoot();
    EXPECT_EQ(Game().Dots.size(), 5u);
}

TEST_F(SettingScreen, HomeShowsTheMainScreenWhichKeepsTheBoardBlockedAndPlayGoesOnWithTheSameLevel) {
    Launch(4);
    OpenOverTheGame();
    PressButton("SettingHome");
    EXPECT_FALSE(Shows("SettingUI"));
    EXPECT_TRUE(Shows("MainUI"));
    EXPECT_TRUE(Blocked());
    Tap({100, 700});  // on the main screen, off its buttons: the board behind it stays as it is
    Seconds(0.5);
    // Still six dots, so the tap neither shot nor reached the game through the main screen.
    EXPECT_EQ(Game().Dots.size(), 6u);
    PlayFromMainScreen();
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(Game().UsingDataNum, 4);
    EXPECT_EQ(Game().failCount, 0);
    // Going on from the main screen reports the start again, but keeps level 4 and counts no loss.
    EXPECT_EQ(Events(), (Strings{"start4", "start4"}));
}

TEST_F(SettingScreen, OverTheMainScreenItOffersNeitherReplayNorHomeAndClosingLeavesTheBoardBlocked) {
    Launch();
    PressButton("SettingButton");
    EXPECT_TRUE(Shows("SettingUI"));
    EXPECT_TRUE(Shows("MainUI")) << "the main screen stays under it";
    EXPECT_FALSE(Shows("SettingReplay"));
    EXPECT_FALSE(Shows("SettingHome"));
    PressButton("SettingClose");
    EXPECT_FALSE(Shows("SettingUI"));
    EXPECT_TRUE(Blocked()) << "the main screen still holds the board";
    Tap({100, 700});
    Seconds(0.5);
    // No level has started yet, so a start event here would mean that closing the panel or the tap
    // had set the game going.
    EXPECT_TRUE(Events().empty());

    PlayFromMainScreen();
    PressButton("GameSettingButton");
    EXPECT_TRUE(Shows("SettingReplay")) << "over the game both come back";
    EXPECT_TRUE(Shows("SettingHome"));
}

TEST_F(SettingScreen, InviteOnlyRecordsShareAndTheLinksOpenTheMakersPagesLeavingThePanelOpen) {
    Launch();
    TestSupport::RecordingServices system;
    // Set only after Launch, which creates the engine, and before any button that uses the
    // services is pressed.
    engine->SetServices(&system);
    OpenOverTheGame();
    PressButton("SettingInvite");
    EXPECT_EQ(Events(), (Strings{"start1", "Share"}));
    for (const char* link : {"SettingWebsite", "SettingFacebook", "SettingTwitter"}) PressButton(link);
    EXPECT_TRUE(Shows("SettingUI"));
    EXPECT_TRUE(Blocked());
    ASSERT_EQ(system.opened.size(), 3u);
    for (const std::string& url : system.opened) EXPECT_TRUE(url.starts_with("https://")) << url;
    EXPECT_EQ(Events().size(), 2u) << "the links report nothing";
    // The engine holds a plain pointer to this local object, so it is cleared before the object
    // goes out of scope and the fixture shuts the engine down.
    engine->SetServices(nullptr);
}

TEST_F(SettingScreen, ALinkWithoutAWebHandlerSaysSoAndTheGameGoesOn) {
    Launch();
    OpenOverTheGame();
    TestSupport::LogCapture log;
    PressButton("SettingWebsite");
    EXPECT_EQ(log.LineWith("Marnex:"), "Marnex: this platform opens no web addresses");
    EXPECT_TRUE(Shows("SettingUI"));
}

TEST_F(SettingScreen, ItsSoundSwitchIsTheMainScreensAndBothShowIt) {
    Launch();
    OpenOverTheGame();
    EXPECT_TRUE(Shows("SettingSoundOn"));
    PressButton("SettingSound");
    // The default of -1 tells a stored 0 from a value never written. One press turns off both
    // music and sound.
    EXPECT_EQ(prefs->GetInt("Music", -1), 0);
    EXPECT_EQ(prefs->GetInt("Sound", -1), 0);
    EXPECT_TRUE(Shows("SettingSoundOff"));
    EXPECT_FALSE(Shows("SettingSoundOn"));
    PressButton("SettingHome");
    EXPECT_TRUE(Shows("SoundOff")) << "the main screen's switch agrees";
}

TEST_F(SettingScreen, TheRemindersSwitchIsOnAtFirstAndRemembered) {
    Launch();
    OpenOverTheGame();
    EXPECT_TRUE(Shows("SettingRemindersOn"));
    PressButton("SettingReminders");
    EXPECT_TRUE(Shows("SettingRemindersOff"));
    EXPECT_FALSE(Shows("SettingRemindersOn"));
    EXPECT_EQ(Stored("Reminders"), 0);
    // Called by hand to end the first run, so that the next Launch has to read the switch from the
    // save. The test framework calls TearDown again at the end, so the fixture's own must cope
    // with running twice in one test.
    TearDown();

    Launch();
    OpenOverTheGame();
    EXPECT_TRUE(Shows("SettingRemindersOff")) << "the next run remembers";
    // The second press starts from off, so it must store 1: the switch toggles the remembered
    // value, not a fresh default.
    PressButton("SettingReminders");
    EXPECT_EQ(Stored("Reminders"), 1);
}

TEST_F(SettingScreen, RateClosesThePanelForTheRateWindowWhichDoesNotBringItBack) {
    Launch();
    OpenOverTheGame();
    PressButton("SettingRate");
    EXPECT_FALSE(Shows("SettingUI"));
    EXPECT_TRUE(Shows("RateUI"));
    EXPECT_FALSE(Shows("RateNever")) << "opened from a menu: no never button";
    // The window gets half a second before its close button is pressed, and another half to
    // disappear. Neither it nor the panel may then keep the board blocked.
    Seconds(0.5);
    PressButton("RateClose");
    Seconds(0.5);
    EXPECT_FALSE(Shows("RateUI"));
    EXPECT_FALSE(Shows("SettingUI"));
    EXPECT_FALSE(Blocked());
}

TEST_F(SettingScreen, ShareCopiesTheInvitationAndConfirmsItForAMoment) {
    Launch();
    TestSupport::RecordingServices system;
    engine->SetServices(&system);
    OpenOverTheGame();
    PressButton("SettingShare");
    EXPECT_TRUE(system.clipboard.starts_with("I'm playing Pindrift!")) << system.clipboard;
    EXPECT_TRUE(Shows("SharedNote"));
    // Only SettingInvite reports Share; this button copies the text and leaves the events as they
    // were.
    EXPECT_EQ(Events(), (Strings{"start1"})) << "sharing is not the invite event";
    PressButton("SettingClose");
    // The note is still there one second after the panel closes and gone 2.1 seconds after it. A
    // change to how long it shows must stay between the two or change these waits.
    Seconds(1);
    EXPECT_TRUE(Shows("SharedNote")) << "it outlasts the panel";
    Seconds(1.1);
    EXPECT_FALSE(Shows("SharedNote"));

    // The earlier note has already gone, so one seen after this press could only be a new, false
    // confirmation.
    engine->SetServices(nullptr);  // no clipboard: nothing to confirm
    PressButton("GameSettingButton");
    PressButton("SettingShare");
    EXPECT_FALSE(Shows("SharedNote"));
}

}  // namespace
