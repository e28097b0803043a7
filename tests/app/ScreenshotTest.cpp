// F12's screenshot: kept in the data folder, the log saying where, a notice saying so on screen
// for a moment; one that cannot be kept is said both ways too.
#include "app/Screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdl/HeadlessDisplay.h"
#include "platform/ui/UiText.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"

namespace {

class Screenshot : public TestSupport::GameFixture {
protected:
    Platform::Sdl::HeadlessDisplay headless{540, 960};
    TestSupport::LogCapture log;

    // The picture is taken with the next frame, written by the writer, and answered a frame later.
    std::string Take(std::uint64_t frame) {
        Trelvik::Pindrift::TakeScreenshot(*engine, frame);
        Frames(1);
        writer.Wait();
        Frames(1);
        Platform::Object* notice = engine->Find("NoticeFace");
        return notice ? engine->Find("NoticeTxt")->GetComponent<Platform::UiText>()->text : "";
    }
};

TEST_F(Screenshot, IsKeptInTheDataFolderAndSaidInTheLogAndForAMomentOnScreen) {
    display = &headless;
    Launch();
    const std::filesystem::path file = folder.Path() / "screenshot-12.png";
    EXPECT_EQ(Take(12), "Screenshot saved: screenshot-12.png");
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_EQ(log.LineWith("screenshot saved: "), "screenshot saved: " + file.string());
    Seconds(2);
    EXPECT_TRUE(engine->Find("NoticeFace"));
    Seconds(1.1);
    EXPECT_FALSE(engine->Find("NoticeFace")) << "gone after a few seconds";

    std::filesystem::create_directory(folder.Path() / "screenshot-13.png");  // nothing can replace a folder
    EXPECT_EQ(Take(13), "The screenshot could not be saved");
    EXPECT_NE(log.LineWith("screenshot not saved: ", "screenshot-13.png"), "");
}

}  // namespace
