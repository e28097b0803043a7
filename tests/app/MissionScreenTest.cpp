// The mission list in the real scene: what its rows show, how credits from play advance the
// tiers, the indicator, and the window's opening and closing.
#include <gtest/gtest.h>

#include "core/InputTouch.h"
#include "flow/WindowAnimeManager.h"
#include "missions/MissionItem.h"
#include "missions/MissionManager.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "support/DiskPreferences.h"
#include "support/GameFixture.h"

namespace {

using Trelvik::Pindrift::InputTouch;
using Trelvik::Pindrift::MissionItem;
using Trelvik::Pindrift::MissionManager;

// Drives the mission list through a launched game: a test may seed preferences, then launches,
// presses buttons or plays a level, and reads back the rows and the stored values. Three keys per
// mission carry the state: missionNum is the balance, missionLv the level its row shows,
// missionRLv the count of reached tiers, which stops at 4 while missionLv goes on to 5. A refresh
// draws a row first and moves its level afterwards, so new text and icons appear one refresh late.
// Seeding has to come before Launch, and the row helpers need a running session.
class MissionScreen : public TestSupport::GameFixture {
protected:
    // Mission values stored before the launch, as earlier sessions left them.
    void Store(std::initializer_list<std::pair<const char*, int>> values) {
        // A local store, so it is closed again before the game opens the same folder at launch.
        TestSupport::DiskPreferences earlier(folder.Path());
        for (const auto& [key, value] : values) earlier.SetInt(key, value);
        ASSERT_TRUE(earlier.Flush());
    }
    MissionItem& Row(int i) { return *MissionManager::Instance->MissionList.at(static_cast<std::size_t>(i)); }
    std::string Text(int i) { return Row(i).missionLable->text; }
    std::string Count(int i) { return Row(i).missionNumLable->text; }
    float Bar(int i) { return Row(i).Bar->value; }
    // The first active icon decides, in the order 1, 2, 3; 0 means that none is active.
    int ShownIcon(int i) {
        const MissionItem& row = Row(i);
        return row.icon1->ActiveSelf() ? 1 : row.icon2->ActiveSelf() ? 2 : row.icon3->ActiveSelf() ? 3 : 0;
    }
    // -1 marks a key that was never written, which a stored 0 would otherwise hide.
    int Stored(const std::string& key) { return prefs->GetInt(key, -1); }
    Trelvik::Pindrift::WindowAnimeManager& Anime() {
        return *engine->Find("MissionManager")->GetComponent<Trelvik::Pindrift::WindowAnimeManager>();
    }
    bool IndicatorShows() { return engine->Find("MissionPoint") != nullptr; }
    void Open() {
        PressButton("MissionButton");
        // Outlasts the slide-in, which has ended within 0.4 s.
        Seconds(0.5);
    }
    void Close() {
        PressButton("MissionClose");
        Seconds(0.5);
    }
    // Wins the level in play; with `Game().tmp_level = 1` before it is built, its board has no ring.
    void WinALevel() {
        // One shot for each of the six dots of level 1, spaced out in time; the extra second
        // afterwards lets the win be credited and the next level start.
        for (int shot = 0; shot < 6; ++shot) {
            Shoot();
            Seconds(0.25);
        }
        Seconds(1);
    }
};

TEST_F(MissionScreen, AFreshInstallListsTheFirstTargetsWithEmptyBarsAndTheFirstIcon) {
    Launch();
    PlayFromMainScreen();
    Open();
    const char* const texts[] = {"Reach level 10",   "Get to level 100", "Make it to level 1000",
                                 "Win 50 levels",    "Lose 100 levels",  "Skip 10 levels with a video"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Row(i).MID, i);
        EXPECT_EQ(Text(i), texts[i]);
        EXPECT_EQ(Count(i), "0");
        EXPECT_FLOAT_EQ(Bar(i), 0);
        EXPECT_EQ(ShownIcon(i), 1);
    }
    EXPECT_EQ(engine->Find("MissionWindow")->Children().size(), 7u) << "a title row and six rows";
    EXPECT_FALSE(IndicatorShows());
}

TEST_F(MissionScreen, WinningLevelTwelveOverBalanceNineCompletesTheFirstTierAndShowsTheIndicator) {
    // One short of mission 0's first target of 10, so a single win has to cross it.
    Store({{"missionNum0", 9}, {"missionNum1", 9}, {"missionNum2", 9}});
    Launch(12);
    // The board is built from level 1's data while the win still counts as level 12, hence the
    // balance of 12 below. It must be set before play builds the board.
    Game().tmp_level = 1;
    PlayFromMainScreen();
    WinALevel();
    EXPECT_EQ(Stored("missionNum0"), 12);
    EXPECT_EQ(Stored("missionRLv0"), 1);
    EXPECT_EQ(Stored("missionLv0"), 1);
    EXPECT_EQ(Stored("missionNum3"), 1);
    EXPECT_EQ(Text(0), "Reach level 10") << "the new target shows at the next refresh";
    EXPECT_EQ(Count(0), "12");
    EXPECT_TRUE(IndicatorShows());

    Open();
    EXPECT_EQ(Text(0), "Reach level 25");
    EXPECT_EQ(Count(0), "12");
    // 12 of the new target 25 is 0.48; the same 12 gives 0.12 of 100 and 0.012 of 1000 in the next
    // two rows.
    EXPECT_FLOAT_EQ(Bar(0), 0.48f);
    EXPECT_EQ(ShownIcon(0), 1);
    EXPECT_EQ(Count(1), "12");
    EXPECT_FLOAT_EQ(Bar(1), 0.12f);
    EXPECT_FLOAT_EQ(Bar(2), 0.012f);
    Close();
    EXPECT_FALSE(IndicatorShows()) << "closing the list hides it";
}

TEST_F(MissionScreen, ABalancePastSeveralTargetsAdvancesOneTierEachTimeTheListOpens) {
    // 60 is past 10, 25 and 50 but short of 75, so three openings each complete a tier and the
    // fourth completes none.
    Store({{"missionNum0", 60}});
    Launch();
    PlayFromMainScreen();
    for (const char* target : {"10", "25", "50"}) {
        Open();
        EXPECT_EQ(Text(0), std::string("Reach level ") + target);
        Close();
    }
    Open();
    EXPECT_EQ(Text(0), "Reach level 75");
    // 60 / 75 = 0.8.
    EXPECT_FLOAT_EQ(Bar(0), 0.8f);
    EXPECT_EQ(Stored("missionLv0"), 3);
    EXPECT_EQ(Stored("missionRLv0"), 3);
    EXPECT_EQ(ShownIcon(0), 2) << "levels 2 to 4 show the second icon";
}

TEST_F(MissionScreen, TheFifthTargetCompletesTheMissionAndItStaysComplete) {
    Store({{"missionNum3", 2000}, {"missionLv3", 4}, {"missionRLv3", 4}});
    Launch();
    PlayFromMainScreen();
    Open();  // the refresh that completes the fifth tier
    EXPECT_EQ(Stored("missionLv3"), 5);
    EXPECT_EQ(Stored("missionRLv3"), 4);
    EXPECT_EQ(ShownIcon(3), 2);
    // Kept from the opening that completed the tier, to compare with the bar once the mission is
    // complete.
    const float bar = Bar(3);
    Close();
    Open();
    EXPECT_EQ(ShownIcon(3), 3);
    EXPECT_EQ(Text(3), "Win 2000 levels");
    EXPECT_EQ(Count(3), "2000");
    EXPECT_FLOAT_EQ(Bar(3), bar) << "a reached target leaves the bar alone";
    EXPECT_EQ(Stored("missionLv3"), 5) << "nothing moves on past the fifth tier";
    MissionManager::Instance->AddMissionNum(3);
    EXPECT_FALSE(IndicatorShows()) << "a completed mission hides the indicator";
}

TEST_F(MissionScreen, MissionTwosThirdTargetIsThirtyThousandAndTheLastTwoFollowAtOnce) {
    Store({{"missionNum2", 2500}, {"missionLv2", 2}, {"missionRLv2", 2}});
    Launch();
    PlayFromMainScreen();
    Open();
    EXPECT_EQ(Text(2), "Make it to level 30000");
    EXPECT_EQ(Stored("missionLv2"), 2);
    // Reaches the third target and moves one tier. The two calls with 12 leave the balance at
    // 30000, but each refresh moves one tier more: the reached count goes 3, 4 and stays at 4,
    // while the level ends at 5.
    MissionManager::Instance->SetMissionNum(2, 30000);
    EXPECT_EQ(Stored("missionRLv2"), 3);
    MissionManager::Instance->SetMissionNum(2, 12);  // a lower win raises nothing but refreshes
    MissionManager::Instance->SetMissionNum(2, 12);
    EXPECT_EQ(Stored("missionNum2"), 30000);
    EXPECT_EQ(Stored("missionRLv2"), 4);
    EXPECT_EQ(Stored("missionLv2"), 5);
}

TEST_F(MissionScreen, TheRowIconFollowsTheMissionLevel) {
    // No balances are stored, so no target is reached and the refresh on opening leaves these
    // levels as they are.
    Store({{"missionLv0", 0}, {"missionLv1", 1}, {"missionLv2", 2}, {"missionLv3", 3}, {"missionLv4", 4},
           {"missionLv5", 5}});
    Launch();
    PlayFromMainScreen();
    Open();
    const int expected[] = {1, 1, 2, 2, 2, 3};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ShownIcon(i), expected[i]) << "level " << i;
}

TEST_F(MissionScreen, TheBoardStaysBlockedUntilTheCloseHasEndedAndTheWindowEntersFromTheStart) {
    Launch();
    PlayFromMainScreen();
    auto* window = Anime().WindowUI->GetComponent<Platform::UiRect>();
    // No time is run after the press, so the window is still seen on its way in.
    PressButton("MissionButton");
    EXPECT_TRUE(InputTouch::BLOCK_INPUT->Blocked());
    EXPECT_LT(window->anchoredPosition.x, 0) << "it comes in from the left";
    Seconds(0.4);
    EXPECT_FLOAT_EQ(window->anchoredPosition.x, 0);

    PressButton("MissionClose");
    // Blocking is checked before each frame is run, so it has to hold through 19 frames of the
    // close.
    for (int frame = 0; frame < 19; ++frame) {
        EXPECT_TRUE(InputTouch::BLOCK_INPUT->Blocked()) << "frame " << frame;
        Frames(1);
    }
    Shoot();  // during the close, on the fading backdrop
    // Still six dots: the shot was swallowed. The same shot after the close takes one, leaving
    // five.
    EXPECT_EQ(Game().Dots.size(), 6u);
    Frames(3);
    EXPECT_FALSE(InputTouch::BLOCK_INPUT->Blocked());
    EXPECT_EQ(engine->Find("MissionUI"), nullptr);
    EXPECT_FLOAT_EQ(window->anchoredPosition.x, 1080) << "it left on the other side";
    Shoot();
    EXPECT_EQ(Game().Dots.size(), 5u);

    PressButton("MissionButton");
    EXPECT_LT(window->anchoredPosition.x, 0) << "it enters from the left again, not the right";
}

TEST_F(MissionScreen, OpeningAgainWhileItClosesKeepsItOpen) {
    Launch();
    PlayFromMainScreen();
    Open();
    Anime().HideWindowAnime();
    // Short enough to land inside the close, which is still blocking input after 19 frames.
    Seconds(0.1);
    Anime().ShowWindowAnime();
    // Longer than a whole close, so a leftover end of the first one would have hidden the window
    // by now.
    Seconds(1);
    EXPECT_NE(engine->Find("MissionUI"), nullptr);
    EXPECT_TRUE(InputTouch::BLOCK_INPUT->Blocked());
    const auto* backdrop = engine->Find("MissionUI")->GetComponent<Platform::UiImage>();
    EXPECT_EQ(backdrop->color, Trelvik::Pindrift::WindowAnimeManager::kBackdropOpen);
}

TEST_F(MissionScreen, APressOnTheOpenListNeverReachesTheGameScreenUnderIt) {
    Launch();
    PlayFromMainScreen();
    Open();
    PressButton("GameSettingButton");  // under the backdrop
    // Both checks are needed: the press must neither open the settings nor close the list.
    EXPECT_EQ(engine->Find("SettingUI"), nullptr);
    EXPECT_NE(engine->Find("MissionUI"), nullptr);
}

TEST_F(MissionScreen, RowsKeepTheLanguageTheTableWasBuiltInUntilTheNextSession) {
    Launch();
    PlayFromMainScreen();
    Open();
    Close();
    PressButton("GameSettingButton");
    PressButton("SettingLanguage");
    PressButton("French");
    PressButton("TransClose");
    Open();
    EXPECT_EQ(Text(0), "Reach level 10");
    EXPECT_EQ(Row(0).missionLable->language, "en") << "drawn with its own language's font";
    EXPECT_EQ(engine->Find("MissionText") , &Row(0).missionLable->GetObject());

    // Ends the first session but keeps its folder, so the relaunch reads the stored language and
    // builds the table in French. The fixture's own teardown then ends the second session.
    TearDown();
    Launch();
    PlayFromMainScreen();
    Open();
    EXPECT_EQ(Text(0), "Atteins le niveau 10");
}

}  // namespace

namespace {

// On a screen wider than the layout the window still starts and ends out of sight.
TEST(WindowSlide, GoesAsFarAsTheWidestOfTheLayoutAndTheScreen) {
    // At 540x960 the layout's 1080 units span the screen. At 960x960 the scale follows the height,
    // 960 / 1920 = 0.5, so the screen is 960 / 0.5 = 1920 units wide and the slide must go that
    // far.
    for (const auto& [width, distance] : {std::pair{540, 1080.0f}, std::pair{960, 1920.0f}}) {
        // A new folder, store and session for each width, so nothing carries over; they are
        // destroyed in reverse order, the session before the store it was given.
        TestSupport::ScratchFolder folder;
        TestSupport::DiskPreferences store(folder.Path());
        Trelvik::Pindrift::GameSession session(store, Platform::EngineConfig{width, 960, 1}, PINDRIFT_ASSETS_DIR);
        session.LoadGameScene(nullptr);
        session.GetEngine().Frame();
        const auto* anime = session.GetEngine().Find("MissionManager")->GetComponent<Trelvik::Pindrift::WindowAnimeManager>();
        EXPECT_FLOAT_EQ(anime->SlideDistance(), distance) << width;
    }
}

}  // namespace
