// Progress numbers as a damaged or edited save may hold them.
#include <gtest/gtest.h>

#include <climits>

#include "flow/CanvasManager.h"
#include "platform/ui/UiText.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"

namespace {

using Trelvik::Pindrift::CanvasManager;

class StoredProgress : public TestSupport::GameFixture {
protected:
    void LaunchWithStored(int levelPlayed, int level) {
        // The running game is closed before its preferences, and both before the file is edited,
        // so that neither can write over the numbers stored here.
        session.reset();
        prefs.reset();
        {
            // The block closes this second view of the save before Launch opens the same folder.
            // If the flush fails, the ASSERT leaves this helper without launching.
            TestSupport::DiskPreferences before(folder.Path());
            before.SetInt("LEVEL_PLAYED", levelPlayed);
            before.SetInt("LEVEL", level);
            ASSERT_TRUE(before.Flush());
        }
        Launch();
    }
};

TEST_F(StoredProgress, ANumberBelowOneStartsLevelOneWithALogLine) {
    for (const int stored : {0, -5, INT_MIN}) {
        SCOPED_TRACE(stored);
        // Started before the launch, because the complaints about the stored numbers are logged
        // while the game starts.
        TestSupport::LogCapture log;
        LaunchWithStored(stored, stored);
        EXPECT_NE(log.LineWith("LEVEL_PLAYED, " + std::to_string(stored) + ", is below 1"), "");
        EXPECT_NE(log.LineWith("LEVEL, " + std::to_string(stored) + ", is below 1"), "");
        PlayFromMainScreen();
        EXPECT_EQ(Game().UsingDataNum, 1);
        EXPECT_EQ(Game().Dots.size(), 6u);
        EXPECT_EQ(engine->Find("GameUILevelTxt")->GetComponent<Platform::UiText>()->text, "Level 1");
        Shoot();
        EXPECT_EQ(Game().Dots.size(), 5u) << "taps shoot";
        // The bad number is not only ignored for this game: both stored numbers read 1 afterwards.
        EXPECT_EQ(StoredLevelPlayed(), 1);
        EXPECT_EQ(StoredLevel(), 1);
    }
}

TEST_F(StoredProgress, AWinOnTheLargestNumberPlaysItAgainInsteadOfOverflowing) {
    // One more than INT_MAX does not fit in an int, and signed overflow is undefined, so the win
    // must leave both numbers as they are.
    LaunchWithStored(INT_MAX, INT_MAX);
    PlayFromMainScreen();
    EXPECT_EQ(Game().UsingDataNum, INT_MAX);
    // Started after the launch, so the line looked for below can only come from the win.
    TestSupport::LogCapture log;
    CanvasManager::Instance()->AnimationCameraSuccess();  // what a win calls
    Seconds(0.5);
    EXPECT_EQ(Game().UsingDataNum, INT_MAX);
    EXPECT_EQ(StoredLevelPlayed(), INT_MAX);
    EXPECT_EQ(StoredLevel(), INT_MAX);
    EXPECT_NE(log.LineWith("level 2147483647 is the last level number"), "");
    EXPECT_FALSE(Game().Dots.empty());
}

// A hand-edited or damaged save never resets progress: the file is kept aside and the backup plays on.
TEST_F(StoredProgress, AValueOfTheWrongTypeLoadsTheBackupInsteadOfLevelOne) {
    // A quoted number, a fraction, a boolean and INT_MAX plus one: each is valid JSON, but none is
    // an int.
    for (const char* wrong : {R"("7")", "7.0", "true", "2147483648"}) {
        SCOPED_TRACE(wrong);
        session.reset();
        prefs.reset();
        // Clears the previous round's save, its backup and the file kept aside, so each wrong
        // value starts from the same state.
        std::filesystem::remove_all(folder.Path());
        LaunchWithStored(5, 5);
        LaunchWithStored(7, 7);  // the backup holds level 5
        session.reset();
        prefs.reset();
        TestSupport::WriteFile(folder.Path() / "prefs.json",
                               std::string(R"({"LEVEL": 7, "LEVEL_PLAYED": )") + wrong + "}");
        TestSupport::LogCapture log;
        Launch();
        EXPECT_NE(log.LineWith("prefs.json holds " + std::string(wrong) + " under \"LEVEL_PLAYED\"", "kept it as"), "");
        PlayFromMainScreen();
        // The three possible sources differ on purpose: 7 would come from the damaged file, 1 from
        // a reset, and 5 only from the backup.
        EXPECT_EQ(Game().UsingDataNum, 5);
        EXPECT_EQ(StoredLevelPlayed(), 5);
        // LEVEL was a sound 7 in the damaged file, yet it reads 5: the backup replaces the whole
        // file, not just the bad entry.
        EXPECT_EQ(TestSupport::DiskPreferences(folder.Path()).GetInt("LEVEL"), 5) << "the backup's progress";
    }
}

}  // namespace
