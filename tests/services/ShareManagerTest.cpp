// The invitation with both stores' links, on the clipboard, and the board's picture as a PNG.
#include "services/ShareManager.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/sdl/SdlBackends.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/RecordingServices.h"
#include "text/TransManager.h"

namespace {

using Trelvik::Plus::ShareManager;

class ShareTest : public TestSupport::GameFixture {
protected:
    TestSupport::LogCapture log;
    TestSupport::RecordingServices system;
    // Looked up through the engine, so it works only after Launch.
    ShareManager& Share() { return *engine->FindComponent<ShareManager>(); }
};

TEST_F(ShareTest, TheTextIsTheInvitationThenEachLabelWithItsSpacesAndLink) {
    Launch();
    // This provides the clipboard; the next test leaves the call out to get the message for a
    // platform without one.
    engine->SetServices(&system);
    // Each label has two spaces before it and two between it and its link, so the invitation needs
    // no separator of its own.
    const std::string links =
        "  Google Play  https://play.google.com/store/apps/details?id=com.trelvik.pindrift"
        "  App Store  https://apps.apple.com/app/id6502148637";
    Share().ShareString();
    EXPECT_EQ(system.clipboard, "I'm playing Pindrift! Shoot the dots through the turning ring. Get it here:" + links);
    EXPECT_EQ(log.LineWith("Share:"), "Share: the text is on the clipboard");

    Trelvik::Pindrift::TransManager::instance->Changelanguage("German");
    Share().ShareString();
    ASSERT_TRUE(system.clipboard.ends_with(links));
    EXPECT_FALSE(system.clipboard.starts_with("I'm playing"));
    // Only the invitation changes with the language. Asking for more than 10 bytes beyond the
    // links rules out an empty or nearly empty translation.
    EXPECT_GT(system.clipboard.size(), links.size() + 10);
}

TEST_F(ShareTest, WithoutSystemServicesTheTextIsNotSharedAndThatIsSaid) {
    Launch();
    Share().ShareString();
    EXPECT_EQ(log.LineWith("Share:"), "Share: this platform has no clipboard; the text is not shared");
}

TEST(SharePicture, TheBoardsPictureIsWrittenAsPngIntoTheDataFolder) {
    TestSupport::ScratchFolder folder;
    TestSupport::LogCapture log;
    std::string why;
    // Declared before the session, as the store is, so both are destroyed after the session that
    // uses them.
    auto display = Platform::Sdl::CreateDisplay(true, 270, 480, &why);
    ASSERT_NE(display, nullptr) << why;
    TestSupport::DiskPreferences store(folder.Path());
    Trelvik::Pindrift::GameSession session(store, Platform::EngineConfig{270, 480, 7}, PINDRIFT_ASSETS_DIR,
                                           display.get());
    session.LoadGameScene(nullptr);
    Platform::Engine& engine = session.GetEngine();
    auto& share = *engine.FindComponent<ShareManager>();
    // One frame runs before the call, so the board has been drawn, and one after it, before the
    // log is read.
    engine.Frame();
    share.ShareImg();
    engine.Frame();
    const std::string line = log.LineWith("Share: the picture is written to ");
    ASSERT_NE(line, "");
    // Skips the four characters of " to "; what follows, up to the end of the line, is the path.
    const std::filesystem::path file = line.substr(line.find(" to ") + 4);
    EXPECT_EQ(file.parent_path(), folder.Path());
    // The first four bytes of the PNG signature. The hex escape ends at P, which is not a hex
    // digit.
    EXPECT_TRUE(TestSupport::ReadFile(file).starts_with("\x89PNG"));

    share.image.reset();
    // Without this, LineWith would still find the line of the first picture.
    log.Clear();
    share.ShareImg();
    engine.Frame();
    EXPECT_EQ(log.LineWith("Share:"), "") << "no picture, nothing shared";
}

}  // namespace
