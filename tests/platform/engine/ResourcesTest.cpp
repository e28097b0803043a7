/*
 * Checks how Platform::Resources turns asset paths into clip ids and texts, using a fake sound
 * device that records what it is asked to load. The fixture writes a few small files into a
 * scratch folder and points the resources at it. The tests then compare three things: the returned
 * value, the paths that reached the device, and the captured log lines. Repeated requests matter
 * most here, since both a success and a failure must be remembered.
 */
#include "platform/engine/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using Platform::ClipId;

// Hands out ids by counting. The path is recorded before the id is made, so the first good clip
// gets 1 and a good clip cannot be mistaken for 0, the failure value.
class CountingSound final : public Platform::SoundDevice {
public:
    std::vector<std::string> loaded;
    ClipId LoadClip(const std::string& path) override {
        loaded.push_back(path);
        return path.ends_with("broken.wav") ? 0 : static_cast<ClipId>(loaded.size());
    }
    double ClipLength(ClipId) const override { return 0; }
    Platform::VoiceId Play(ClipId, bool, float) override { return 0; }
    void Stop(Platform::VoiceId) override {}
    bool Playing(Platform::VoiceId) const override { return false; }
    void SetMuted(Platform::VoiceId, bool) override {}
};

struct Assets : ::testing::Test {
    TestSupport::ScratchFolder scratch;
    // Members are built in the order they are declared: this one reads scratch, log refers into
    // logCapture and resources is given sound, so each must stay below what it uses.
    const fs::path dir = scratch.Path();
    TestSupport::LogCapture logCapture;
    const std::vector<std::string>& log = logCapture.Lines();
    CountingSound sound;
    Platform::Resources resources{sound};

    void SetUp() override {
        fs::create_directories(dir / "sounds");
        TestSupport::WriteFile(dir / "sounds" / "shot.wav", "RIFF");
        TestSupport::WriteFile(dir / "sounds" / "broken.wav", "??");
        TestSupport::WriteFile(dir / "table.txt", "a\tb\n");
        resources.SetAssetsDir(dir.string());
    }
};

TEST_F(Assets, ClipsAreLoadedOncePerPathFromTheAssetsFolder) {
    const ClipId shot = resources.LoadClip("sounds/shot.wav");
    EXPECT_NE(shot, 0);
    EXPECT_EQ(resources.LoadClip("sounds/shot.wav"), shot);
    EXPECT_EQ(sound.loaded, std::vector<std::string>{(dir / "sounds" / "shot.wav").string()});
    EXPECT_EQ(resources.ReadText("table.txt"), std::optional<std::string>("a\tb\n"));
    EXPECT_TRUE(log.empty());
}

TEST_F(Assets, AMissingOrUnreadableAssetIsLoggedOnceAndGivesNothing) {
    const std::string missing = (dir / "sounds" / "none.wav").string();
    EXPECT_EQ(resources.LoadClip("sounds/none.wav"), 0);
    EXPECT_EQ(resources.LoadClip("sounds/none.wav"), 0);
    EXPECT_EQ(resources.ReadText("nothing.txt"), std::nullopt);
    EXPECT_EQ(resources.LoadClip("sounds/broken.wav"), 0);
    EXPECT_EQ(resources.LoadClip("sounds/broken.wav"), 0);
    EXPECT_EQ(resources.Find(""), "");
    // Six calls leave four lines, because the second request for none.wav and for broken.wav adds
    // nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"asset not found: " + missing,
                                             "asset not found: " + (dir / "nothing.txt").string(),
                                             "sound not loaded: " + (dir / "sounds" / "broken.wav").string(),
                                             "asset not found: (no path given)"}));
    EXPECT_EQ(sound.loaded.size(), 1u);  // the broken clip was tried once
}

}  // namespace
