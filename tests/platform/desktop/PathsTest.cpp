#include "platform/desktop/DesktopPaths.h"

#include "support/LogCapture.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~EnvironmentValue() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PrefPath, IsTheGamesFolderUnderTheUsersDataFolder) {
    TestSupport::ScratchFolder scratch;
    EnvironmentValue data("XDG_DATA_HOME", scratch.Path().string());
    const fs::path folder = Platform::Desktop::DefaultDataFolder();
    EXPECT_EQ(folder, scratch.Path() / "Trelvik" / "Pindrift");
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST(PrefPath, FallsBackUnderHomeWithALogLineWhenItCannotBeMade) {
    TestSupport::ScratchFolder scratch;
    TestSupport::WriteFile(scratch.Path() / "file", "x");
    EnvironmentValue data("XDG_DATA_HOME", (scratch.Path() / "file").string());
    EnvironmentValue home("HOME", scratch.Path().string());
    TestSupport::LogCapture log;
    const fs::path expected = scratch.Path() / ".local" / "share" / "pindrift";
    EXPECT_EQ(Platform::Desktop::DefaultDataFolder(), expected);
    EXPECT_NE(log.LineWith("using " + expected.string()), "");
}

}  // namespace
