// Reminders while the player is away: scripted headless sessions that go to the background and
// come back, stay there, or quit from there, and the texts and the switch.
#include "services/Notification.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "flow/Constant.h"
#include "platform/notify/Notifications.h"
#include "services/NotificationConfig.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "text/TransManager.h"

namespace {

namespace fs = std::filesystem;
using Trelvik::Plus::Notification;

// Empty text counts as nothing pending; parsing it would throw.
nlohmann::json Pending(const fs::path& folder) {
    const std::string text = TestSupport::ReadFile(folder / "notifications.json");
    return text.empty() ? nlohmann::json::array() : nlohmann::json::parse(text);
}

// Keeps the stored order, which the comparisons with kEight depend on.
std::vector<double> Delays(const nlohmann::json& pending) {
    std::vector<double> delays;
    for (const auto& r : pending) delays.push_back(r.at("delay").get<double>());
    return delays;
}

// Seconds, in the order they are stored and not the order they fall due: the first is three days,
// the second seven, and the third, 75 minutes, is the soonest.
const std::vector<double> kEight = {259200, 604800, 4500, 86400, 150000, 300000, 40000, 20000};

// A script played into a headless session as the app plays it; what is pending when the script
// is over (the app still running) and after the quit.
struct Pendings {
    nlohmann::json whileRunning, afterQuit;
};

Pendings PlayScript(const fs::path& folder, const std::string& script) {
    Trelvik::Pindrift::ScriptParse parse = Trelvik::Pindrift::ParseScript(script, "script");
    // An ASSERT would not compile here, because it returns without a value.
    EXPECT_EQ(parse.error, "");
    Pendings result;
    // Declared before the session that uses it, so it is destroyed after it.
    TestSupport::DiskPreferences store(folder);
    Trelvik::Pindrift::GameSession session(store, Platform::EngineConfig{540, 960, 3}, PINDRIFT_ASSETS_DIR);
    session.LoadGameScene(nullptr);
    Platform::Engine& engine = session.GetEngine();
    Trelvik::Pindrift::ScriptRunner runner(std::move(parse.commands));
    // Runs until the script asks to quit or, failing that, until a second of unscaled time after
    // its last command. A script ending with "1.0 background" plays on to 2.0, which leaves the
    // game frames in which to react.
    while (!engine.QuitRequested() && !(runner.Done() && engine.GetTime().unscaledTime >= runner.LastTime() + 1)) {
        runner.BeforeFrame(engine);
        engine.Frame();
    }
    // Pending reads from the disk, so the store is flushed before each reading.
    store.Flush();
    result.whileRunning = Pending(folder);
    // For a script that already quit this is a second request, and it must still leave eight
    // reminders and not sixteen.
    engine.Quit();
    store.Flush();
    result.afterQuit = Pending(folder);
    return result;
}

TEST(Reminders, ScriptedSessionsLeaveTheEightOnlyWhileThePlayerIsAway) {
    struct Case {
        const char* name;
        const char* script;
        std::vector<double> whileRunning;
    };
    const Case cases[] = {
        {"back within the hour", "0.5 play\n1.0 background\n2.0 foreground\n", {}},
        {"stays in the background", "0.5 play\n1.0 background\n", kEight},
        {"quits from the background", "0.5 play\n1.0 background\n2.0 quit\n", kEight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, so no case sees the reminders of the one before.
        TestSupport::ScratchFolder scratch;
        // An earlier run's reminders are cancelled at the start.
        TestSupport::WriteFile(scratch.Path() / "notifications.json", R"([{"title":"old","text":"old","delay":1}])");
        const Pendings pending = PlayScript(scratch.Path(), c.script);
        // The old reminder's delay of 1 is not among the eight, so it would show up here if it had
        // survived the start.
        EXPECT_EQ(Delays(pending.whileRunning), c.whileRunning);
        // Quitting schedules them anew, in place of any pending.
        EXPECT_EQ(Delays(pending.afterQuit), kEight);
        for (const auto& r : pending.afterQuit) {
            EXPECT_EQ(r.at("title"), "Time to play!");
            EXPECT_EQ(r.at("icon"), "bell");
            EXPECT_EQ(r.at("iconColor"), nlohmann::json({1.0, 0.3, 0.15, 1.0}));
            // The time itself depends on the clock, so only the UTC suffix is checked.
            EXPECT_TRUE(r.at("due").get<std::string>().ends_with("Z"));
        }
        const nlohmann::json& eight = pending.afterQuit;
        // Stops the test here on a wrong count, since indexing a constant JSON array past its end
        // is undefined.
        ASSERT_EQ(eight.size(), 8u);
        EXPECT_EQ(eight[2].at("text"), "The ring is turning. Can you slip through?") << "the first due, 1 h 15 min";
        EXPECT_EQ(eight[0].at("text"), "Your dots miss you. Come back and play!");
        EXPECT_EQ(eight[1].at("text"), "It has been a while. Beat your best level today!");
        EXPECT_EQ(eight[7].at("text"), "A new level is waiting for you.");
    }
}

class RemindersInGame : public TestSupport::GameFixture {
protected:
    TestSupport::LogCapture log;
    // Injects the change as input and runs one frame, so the game has dealt with it by the time
    // this returns.
    void Background(bool away) {
        Platform::FrameInput input;
        input.background = away;
        engine->InjectInput(input);
        engine->Frame();
    }
};

TEST_F(RemindersInGame, BackgroundAndReturnAreLoggedWithTheirState) {
    Launch();
    Background(true);
    EXPECT_EQ(Platform::NotificationService::Current().PendingCount(), 8u);
    Background(false);
    EXPECT_EQ(Platform::NotificationService::Current().PendingCount(), 0u);
    EXPECT_EQ(log.LineWith("OnBackground "), "OnBackground True");
    // The line found above is the one for leaving, so the return is looked for in the whole log.
    EXPECT_NE(std::find(log.Lines().begin(), log.Lines().end(), "OnBackground False"), log.Lines().end());
}

TEST_F(RemindersInGame, TheTextsKeepTheLanguageOfTheirFirstUseInASession) {
    Launch();
    Background(true);
    Background(false);
    Trelvik::Pindrift::TransManager::instance->Changelanguage("French");
    // The title was first used by the first Background(true), in English, so the switch to French
    // in between does not show in this session.
    Background(true);
    EXPECT_EQ(Pending(folder.Path())[0].at("title"), "Time to play!");
    // Called by hand to end the first session inside the test. The framework calls it once more at
    // the end, for the session launched next.
    TearDown();

    Launch();  // the next session follows the new language
    Background(true);
    // Compared with the text's current value and then with the English one, so a title that stayed
    // English would fail.
    EXPECT_EQ(Trelvik::Plus::NotificationConfig::NoticeTitle.Get(), Pending(folder.Path())[0].at("title"));
    EXPECT_NE(Pending(folder.Path())[0].at("title"), "Time to play!");
}

TEST_F(RemindersInGame, TurnedOffNoneAreScheduledAndTheChoiceIsRemembered) {
    Launch();
    Background(true);
    Background(false);
    // Turned off while nothing is pending, as the return has just cancelled the eight. What
    // follows therefore tests scheduling, not cancelling.
    Notification::SetRemindersOn(false);
    EXPECT_FALSE(Notification::RemindersOn());
    Background(true);
    // Quitting schedules reminders as well, so the switch has to hold on this path too.
    engine->Quit();
    EXPECT_TRUE(Pending(folder.Path()).empty());
    EXPECT_EQ(Stored(Trelvik::Pindrift::Constant::REMINDERS), 0);
}

}  // namespace
