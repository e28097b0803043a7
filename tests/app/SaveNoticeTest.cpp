// A save that fails during play is said on screen, not only in the log.
#include <gtest/gtest.h>

#include <filesystem>

#include "flow/CanvasManager.h"
#include "flow/Notice.h"
#include "platform/ui/UiText.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using Trelvik::Pindrift::CanvasManager;

class SaveNotice : public TestSupport::GameFixture {
protected:
    // A win: the next level starts and is saved; the writer's answer is seen a frame later.
    std::string NoticeAfterAWin() {
        CanvasManager::Instance()->AnimationCameraSuccess();
        Seconds(0.5);
        writer.Wait();
        Frames(1);
        return Shows("NoticeFace") ? engine->Find("NoticeTxt")->GetComponent<Platform::UiText>()->text : "";
    }
    // A file where the data folder was: nothing can be written there, even by root.
    void BreakTheFolder() {
        fs::remove_all(folder.Path());
        std::ofstream(folder.Path()) << "not a folder";
    }
    void MendTheFolder() {
        fs::remove(folder.Path());
        fs::create_directory(folder.Path());
    }
};

TEST_F(SaveNotice, ShowsWhenSavingStartsToFailAndAgainAfterSavesWorkedInBetween) {
    TestSupport::LogCapture log;
    Launch();
    PlayFromMainScreen();
    EXPECT_EQ(NoticeAfterAWin(), "") << "a save that works says nothing";

    BreakTheFolder();
    EXPECT_EQ(NoticeAfterAWin(), "Your progress could not be saved");
    EXPECT_NE(log.LineWith("preferences: could not save"), "");
    Seconds(Trelvik::Pindrift::Notice::kSeconds);
    EXPECT_EQ(NoticeAfterAWin(), "") << "once while it keeps failing";

    MendTheFolder();
    EXPECT_EQ(NoticeAfterAWin(), "");
    EXPECT_EQ(StoredLevelPlayed(), Game().UsingDataNum) << "the progress reached the disk again";
    BreakTheFolder();
    EXPECT_EQ(NoticeAfterAWin(), "Your progress could not be saved");
    MendTheFolder();
}

}  // namespace
