// Game sessions one after another in one process: each starts as a fresh launch would.
#include "app/GameSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/InputTouch.h"
#include "flow/StoredKeys.h"
#include "flow/UnlockManager.h"
#include "platform/desktop/FileStorage.h"
#include "platform/desktop/ThreadWriter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"
#include "platform/notify/Notifications.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "services/NotificationConfig.h"
#include "services/RAD.h"
#include "services/RateUsManger.h"
#include "support/DiskPreferences.h"
#include "support/AnalyticsLog.h"
#include "support/LogCapture.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using TestSupport::EventNames;
using Platform::Engine;
using Trelvik::Pindrift::GameManager;
using Trelvik::Pindrift::GameSession;
using Trelvik::Pindrift::InputTouch;
using Strings = std::vector<std::string>;

// What a session leaves behind: the events it reported, the saved file and its log.
struct Outcome {
    Strings events;
    // The raw text of prefs.json, so comparing two sessions also compares the order and layout of
    // what was written.
    std::string prefs;
    Strings log;
};

// Opened as binary so that line ends arrive unchanged. A file that cannot be opened reads as an
// empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Frames(Engine& e, int count) {
    for (int i = 0; i < count; ++i) e.Frame();
}

// The input is injected before the frame that consumes it, and that frame runs here. A tap
// therefore costs one frame on top of the Frames calls around it.
void Tap(Engine& e, Platform::Vec2 at) {
    Platform::FrameInput input;
    input.Tap(at);
    e.InjectInput(input);
    e.Frame();
}

// Taps the middle of the button's rectangle on screen, so the press takes the same way as a
// player's finger. A failed ASSERT returns from this helper only: the calling test records the
// failure and carries on with its next step.
void Press(Engine& e, const std::string& name) {
    Platform::Object* button = e.Find(name);
    ASSERT_NE(button, nullptr) << name;
    Tap(e, button->GetComponent<Platform::UiRect>()->GetScreenRect().Center());
}

// A launch, the scripted play, and the quit, as the app runs them.
template <class Play>
Outcome RunSession(const fs::path& folder, Play play) {
    // Declared outside the block below so that it outlives the session and also catches what is
    // logged while the session, the store and the writer are torn down.
    TestSupport::LogCapture log;
    {
        // The app's own storage and writer thread.
        Platform::Desktop::FileStorage files(folder);
        Platform::Desktop::ThreadWriter writer;
        // The store holds on to the storage and the writer, and the session to the store, so the
        // order of declaration matters: destruction runs backwards, session first and files last.
        Platform::Preferences store(files, writer, Trelvik::Pindrift::StoredKeys());
        GameSession session(store, Platform::EngineConfig{540, 960, 7}, PINDRIFT_ASSETS_DIR);
        session.LoadGameScene(nullptr);
        play(session.GetEngine());
        session.GetEngine().Quit();
        // Flushed after Quit, so that whatever quitting stored is included, and checked, because
        // the outcome is read back from the disk.
        EXPECT_TRUE(store.Flush());
    }
    // Read only after the block has closed, when the session and its writer thread are gone and
    // nothing is writing to the folder any more.
    return {EventNames(folder), ReadFile(folder / "prefs.json"), log.Lines()};
}

// Wins level 1, then shoots level 2's column quickly (with its ring, some shots may be lost).
void WinThenRush(Engine& e) {
    Press(e, "PlayButton");
    Frames(e, 12);
    // Six taps for the six dots of level 1. Each tap runs a frame and 15 more follow, so the shots
    // are 16 frames apart, against 9 in the rush on level 2.
    for (int shot = 0; shot < 6; ++shot) {
        Tap(e, {270, 480});
        Frames(e, 15);
    }
    // Time for the win to play out and for level 2 to be built, which the check on UsingDataNum
    // below depends on.
    Frames(e, 90);
    ASSERT_NE(GameManager::Instance, nullptr);
    EXPECT_EQ(GameManager::Instance->UsingDataNum, 2);
    for (int shot = 0; shot < 4; ++shot) {
        Tap(e, {270, 480});
        Frames(e, 8);
    }
    Frames(e, 60);
}

// Each session starts with its own services' managers fresh (no ad, no reminder, texts not yet
// looked up), then plays, starts a video and leaves for the background, quitting there.
void CleanStartThenPlayWatchAndLeave(Engine& e) {
    using Trelvik::Plus::RAD;
    // These checks only tell something in the second session of a process: the first one ends with
    // a video open and eight reminders pending, so anything kept in a static would show up here.
    ASSERT_NE(RAD::RADs, nullptr);
    EXPECT_EQ(RAD::RADs->AdToShow, nullptr);
    EXPECT_EQ(RAD::RADs->Adstimes, 0);
    EXPECT_NE(Trelvik::Plus::RateUsManger::instance, nullptr);
    EXPECT_EQ(Platform::NotificationService::Current().PendingCount(), 0u);
    EXPECT_EQ(Trelvik::Plus::NotificationConfig::NoticeTitle.Get(), "") << "built at the first reminders of a session";
    EXPECT_EQ(e.GetTime().timeScale, 1);
    WinThenRush(e);
    ASSERT_TRUE(RAD::RADs->VideoReady());
    // The video is asked for directly, without going through the unlock screen. The ASSERT above
    // makes sure that one is ready.
    Trelvik::Pindrift::UnlockManager::Instance->WatchRewardVedio();
    Frames(e, 30);
    ASSERT_NE(e.Find("RewardedVideo"), nullptr);
    Platform::FrameInput away;
    // The background flag goes in with a single frame's input. Nothing brings the game back
    // afterwards, so RunSession quits it from the background.
    away.background = true;
    e.InjectInput(away);
    Frames(e, 10);
    EXPECT_EQ(Platform::NotificationService::Current().PendingCount(), 8u);
}

// Separate folders keep saved progress out of the comparison, so a difference can only come from
// state left in the process. The logs are compared line by line, so a line that names the
// session's folder would make this fail.
TEST(Sessions, TwoInOneProcessOnTheirOwnFoldersPlayAlike) {
    TestSupport::ScratchFolder first, second;
    const Outcome a = RunSession(first.Path(), CleanStartThenPlayWatchAndLeave);
    const Outcome b = RunSession(second.Path(), CleanStartThenPlayWatchAndLeave);
    // The line below builds a range from the first three events, which would run past the end of a
    // shorter list.
    ASSERT_GE(a.events.size(), 3u);
    EXPECT_EQ(Strings(a.events.begin(), a.events.begin() + 3), (Strings{"start1", "level1", "start2"}));
    EXPECT_EQ(b.events, a.events);
    EXPECT_EQ(b.prefs, a.prefs);
    EXPECT_EQ(b.log, a.log);
}

TEST(Sessions, TwoOnOneFolderContinueEachOthersProgress) {
    TestSupport::ScratchFolder folder;
    RunSession(folder.Path(), WinThenRush);
    // Read from the disk with the first session gone. The default of -1 makes a number that was
    // never saved fail the check below instead of passing for a level.
    const int reached = TestSupport::DiskPreferences(folder.Path()).GetInt("LEVEL_PLAYED", -1);
    ASSERT_GE(reached, 2);

    std::string levelLabel;
    int played = 0;
    // The values are copied out by reference because the engine no longer exists once RunSession
    // returns. With 2 reached, the label must be Level 2, the board 2 and the last event start2.
    const Outcome next = RunSession(folder.Path(), [&](Engine& e) {
        levelLabel = e.Find("GameUILevelTxt")->GetComponent<Platform::UiText>()->text;
        Press(e, "PlayButton");
        Frames(e, 12);
        played = GameManager::Instance->UsingDataNum;
    });
    EXPECT_EQ(levelLabel, "Level " + std::to_string(reached));
    EXPECT_EQ(played, reached);
    EXPECT_EQ(next.events.back(), "start" + std::to_string(reached));
}

// Every screen there is, opened and closed, in two sessions back to back: the second finds the
// same screens, blocks and labels as the first.
TEST(Sessions, EveryScreenOpensAndClosesAlikeInASecondSession) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first session" : "second session");
        // A new folder for each round, so the second session cannot find the first one's language
        // or progress in a save.
        TestSupport::ScratchFolder folder;
        RunSession(folder.Path(), [](Engine& e) {
            EXPECT_TRUE(InputTouch::BLOCK_INPUT->Blocked()) << "the main screen blocks the board";
            Press(e, "LanguageButton");
            EXPECT_NE(e.Find("TransUI"), nullptr);
            Press(e, "French");
            Press(e, "TransClose");
            EXPECT_EQ(e.Find("TransUI"), nullptr);
            ASSERT_NE(e.Find("MainUI"), nullptr);
            EXPECT_TRUE(InputTouch::BLOCK_INPUT->Blocked());
            // The main screen was already showing when French was chosen, so its label must have
            // been updated in place. The French texts checked further down rest on this choice
            // too.
            EXPECT_EQ(e.Find("PlayLabel")->GetComponent<Platform::UiText>()->text, "Jouer");
            Press(e, "SettingButton");
            EXPECT_NE(e.Find("SettingUI"), nullptr);
            Press(e, "SettingClose");
            EXPECT_EQ(e.Find("SettingUI"), nullptr);
            EXPECT_TRUE(InputTouch::BLOCK_INPUT->Blocked()) << "the main screen still shows";
            Press(e, "SettingButton");
            Press(e, "SettingAccess");
            EXPECT_EQ(e.Find("SettingUI"), nullptr);
            EXPECT_NE(e.Find("AccessUI"), nullptr);
            EXPECT_EQ(e.Find("AccessTitle")->GetComponent<Platform::UiText>()->text, "Accessibilité");
            // This window gets 30 frames before and after its close button is pressed, as do the
            // mission, rate and unlock windows. The language and settings screens are checked
            // right after the press instead.
            Frames(e, 30);
            Press(e, "AccessClose");
            Frames(e, 30);
            EXPECT_EQ(e.Find("AccessUI"), nullptr);
            EXPECT_TRUE(InputTouch::BLOCK_INPUT->Blocked()) << "the main screen still shows";
            Press(e, "PlayButton");
            EXPECT_EQ(e.Find("MainUI"), nullptr);
            EXPECT_FALSE(InputTouch::BLOCK_INPUT->Blocked());
            Frames(e, 12);
            Tap(e, {270, 480});
            // Level 1 starts with six dots and the tap takes one away within its own frame.
            EXPECT_EQ(GameManager::Instance->Dots.size(), 5u) << "the board takes taps";

            Press(e, "MissionButton");
            EXPECT_NE(e.Find("MissionUI"), nullptr);
            EXPECT_EQ(e.Find("MissionText")->GetComponent<Platform::UiText>()->text, "Atteins le niveau 10");
            Frames(e, 30);
            Press(e, "MissionClose");
            Frames(e, 30);
            EXPECT_EQ(e.Find("MissionUI"), nullptr);
            // Settings opened from the board this time. Its language and rate entries must leave
            // the board free once their screens are closed, where the same screens over the main
            // one leave it blocked.
            Press(e, "GameSettingButton");
            Press(e, "SettingLanguage");
            EXPECT_EQ(e.Find("SettingUI"), nullptr);
            Press(e, "TransClose");
            EXPECT_EQ(e.Find("TransUI"), nullptr);
            Press(e, "GameSettingButton");
            Press(e, "SettingRate");
            EXPECT_NE(e.Find("RateUI"), nullptr);
            Frames(e, 30);
            Press(e, "RateClose");
            Frames(e, 30);
            EXPECT_EQ(e.Find("RateUI"), nullptr);
            EXPECT_FALSE(InputTouch::BLOCK_INPUT->Blocked());

            // The skip offer: its screen, and the video card over everything.
            for (int loss = 0; loss < 5; ++loss) {
                // The losses are forced by calling GameOver, which spares the test from aiming
                // shots into the ring. The frames after each one let the loss play out before the
                // next.
                GameManager::Instance->GameOver();
                Frames(e, 30);
            }
            Frames(e, 90);  // the video stock has loaded
            Press(e, "LockBtn");
            EXPECT_NE(e.Find("UnlockUI"), nullptr);
            EXPECT_EQ(e.Find("UnlockTitle")->GetComponent<Platform::UiText>()->text, "Passer le niveau");
            Frames(e, 30);
            Press(e, "UnlockWatch");
            EXPECT_NE(e.Find("RewardedVideo"), nullptr);
            Frames(e, 2);
            Press(e, "RewardedVideoClose");
            Frames(e, 2);
            EXPECT_EQ(e.Find("RewardedVideo"), nullptr);
            // The video lay over the unlock window, which is still there and needs closing by
            // itself before the board takes taps again.
            Press(e, "UnlockClose");
            Frames(e, 30);
            EXPECT_EQ(e.Find("UnlockUI"), nullptr);
            EXPECT_FALSE(InputTouch::BLOCK_INPUT->Blocked());

            Press(e, "GameSettingButton");
            Press(e, "SettingHome");
            EXPECT_NE(e.Find("MainUI"), nullptr);
            EXPECT_TRUE(InputTouch::BLOCK_INPUT->Blocked());
            // The main screen's rate button: the window, the review sheet over it, and back.
            Press(e, "RateButton");
            EXPECT_EQ(e.Find("MainUI"), nullptr);
            EXPECT_NE(e.Find("RateUI"), nullptr);
            Frames(e, 30);
            Press(e, "RateNow");
            Frames(e, 2);
            EXPECT_NE(e.Find("ReviewUI"), nullptr);
            // The review sheet opens over the rate window, so the two are closed from the top
            // down. The main screen returns only after the lower one is gone.
            Press(e, "ReviewLater");
            EXPECT_EQ(e.Find("ReviewUI"), nullptr);
            Press(e, "RateClose");
            Frames(e, 30);
            EXPECT_EQ(e.Find("RateUI"), nullptr);
            EXPECT_NE(e.Find("MainUI"), nullptr) << "the main screen comes back";
            EXPECT_TRUE(InputTouch::BLOCK_INPUT->Blocked());
            Press(e, "PlayButton");
            EXPECT_FALSE(InputTouch::BLOCK_INPUT->Blocked());
        });
        // Checked after the session has ended: it chose French, and the default must be English
        // again before the next round starts.
        EXPECT_EQ(Platform::UiText::DefaultLanguage(), "en") << "the language lasts for its session";
    }
}

// A board whose scene lost a manager ends the operation with a log line; the game goes on.
TEST(Sessions, AMissingSceneReferenceEndsTheOperationWithALogLine) {
    TestSupport::ScratchFolder folder;
    const Outcome outcome = RunSession(folder.Path(), [](Engine& e) {
        Press(e, "PlayButton");
        Frames(e, 12);
        // Destroyed once the board is up and before the first shot, so the six dots land with no
        // CanvasManager to report to. The win must still be recorded in success.
        e.Destroy(*e.Find("CanvasManager"));
        for (int shot = 0; shot < 6; ++shot) {
            Tap(e, {270, 480});
            Frames(e, 15);
        }
        Frames(e, 60);
        EXPECT_TRUE(GameManager::Instance->success);
        // The second missing reference: with the pool gone, CreateGame has to stop with its log
        // line, and the frames that follow show that the game still runs.
        GameManager::Instance->Pool = nullptr;
        GameManager::Instance->CreateGame(2, true);
        Frames(e, 10);
    });
    // Compares whole lines, so the messages below must match exactly, with nothing added before or
    // after.
    const auto has = [&](const std::string& line) {
        return std::find(outcome.log.begin(), outcome.log.end(), line) != outcome.log.end();
    };
    EXPECT_TRUE(has("OnDespawnedDotOnTarget: the scene has no CanvasManager"));
    EXPECT_TRUE(has("CreateGame: the scene has no pool"));
}

}  // namespace
