/*
 * Checks how the folder for saved data is chosen from XDG_DATA_HOME and HOME, and what is reported
 * when neither gives an absolute path. Each test sets the variables through a scoped guard and
 * then asks DefaultDataFolder, which returns a folder or fills in the reason. The environment
 * belongs to the whole process, so the guards must be in place before the call and are undone at
 * the end of their scope.
 */
#include "platform/desktop/DesktopPaths.h"

#include "support/LogCapture.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Sets (or, with nullptr, unsets) an environment variable for one test and puts the old value back.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const char* value) : name_(name) {
        // Copied at once, because the pointer from getenv may not survive the setenv below. A
        // variable that was set but empty leaves old_ holding "", one that was unset leaves it
        // without a value, so the destructor can restore either state.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    EnvironmentValue(const char* name, const std::string& value) : EnvironmentValue(name, value.c_str()) {}
    ~EnvironmentValue() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would put the old value back twice, perhaps over a value set in between.
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PrefPath, IsTheGamesFolderUnderTheUsersDataFolder) {
    TestSupport::ScratchFolder scratch;
    EnvironmentValue data("XDG_DATA_HOME", scratch.Path().string());
    std::string why;
    // No folder becomes an empty path, which fails the comparison below instead of throwing.
    const fs::path folder = Platform::Desktop::DefaultDataFolder(why).value_or("");
    EXPECT_EQ(folder, scratch.Path() / "Trelvik" / "Pindrift");
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST(PrefPath, FallsBackUnderHomeWithALogLineWhenItCannotBeMade) {
    TestSupport::ScratchFolder scratch;
    // A plain file stands where the data folder should be, so no folder can be created beneath it.
    TestSupport::WriteFile(scratch.Path() / "file", "x");
    EnvironmentValue data("XDG_DATA_HOME", (scratch.Path() / "file").string());
    EnvironmentValue home("HOME", scratch.Path().string());
    TestSupport::LogCapture log;
    // The fallback is a single lower-case folder, unlike the two nested ones of the ordinary path.
    const fs::path expected = scratch.Path() / ".local" / "share" / "pindrift";
    std::string why;
    EXPECT_EQ(Platform::Desktop::DefaultDataFolder(why), expected);
    EXPECT_NE(log.LineWith("using " + expected.string()), "");
}

TEST(PrefPath, WithoutAnAbsoluteHomeFolderThereIsNoneAndTheReasonSaysWhy) {
    TestSupport::ScratchFolder scratch;
    const std::string home = scratch.Path().string();
    struct Case {
        const char* dataHome;  // nullptr: unset
        const char* home;
        std::optional<fs::path> folder;
        std::string why;
    };
    // The last row borrows its pointer from the string home above, which outlives the loop.
    const Case cases[] = {
        {"", "", std::nullopt, "XDG_DATA_HOME is empty and HOME is empty"},
        {nullptr, "", std::nullopt, "XDG_DATA_HOME is unset and HOME is empty"},
        {"share", "me", std::nullopt, "XDG_DATA_HOME is not an absolute path and HOME is not an absolute path"},
        {nullptr, nullptr, std::nullopt, "XDG_DATA_HOME is unset and HOME is unset"},
        // An XDG_DATA_HOME that is set but not absolute is ignored, never the root's folder.
        {"", home.c_str(), scratch.Path() / ".local" / "share" / "Trelvik" / "Pindrift", ""},
    };
    for (const Case& c : cases) {
        // A std::string cannot be made from a null pointer, so an unset variable is spelled out in
        // the trace.
        SCOPED_TRACE(std::string(c.dataHome ? c.dataHome : "unset") + " / " + (c.home ? c.home : "unset"));
        // Made anew for each case, so every row starts from the environment the test was given.
        EnvironmentValue data("XDG_DATA_HOME", c.dataHome);
        EnvironmentValue homeValue("HOME", c.home);
        std::string why;
        EXPECT_EQ(Platform::Desktop::DefaultDataFolder(why), c.folder);
        EXPECT_EQ(why, c.why);
    }
}

}  // namespace
