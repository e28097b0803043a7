// Web addresses open without a shell, locale and machine identity from the system, and the
// clipboard of headless runs.
#include "platform/sdl/SdlSystemServices.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "SdlTestSupport.h"

namespace {

using namespace SdlTest;
using Platform::Sdl::SdlSystemServices;

TEST(SystemServices, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool web;
    };
    const Case cases[] = {
        {"https://example.test/app?id=1&x=2", true},
        {"HTTP://example.test", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://example.test/a b", false},
        {"https://example.test/\nrm", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(SdlSystemServices::IsWebAddress(c.url), c.web) << c.url;
}

// The opener is a script that writes how many arguments it got and the first one.
class OpenUrlTest : public ::testing::Test {
protected:
    // The script writes its result under a temporary name and then renames it within the same
    // directory. The waiting test looks only for the final name, so it cannot read a half-written
    // file.
    void SetUp() override {
        script = dir.File("opener.sh");
        std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << dir.File("out.tmp") << "\"\nmv \""
                              << dir.File("out.tmp") << "\" \"" << dir.File("out") << "\"\n";
        // A new file has no execute permission, and without it the opener could not be started.
        // The temporary stream above is closed at the end of its statement, so the script is
        // complete on disk by now.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }
    // Polls because the script is a separate process that may still be running when OpenUrl
    // returns. After ten seconds it gives back a text that no expected output equals, so the test
    // fails with a readable message instead of hanging.
    std::string WaitForOutput() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            if (std::filesystem::exists(dir.File("out"))) {
                const auto bytes = ReadBytes(dir.File("out"));
                return {bytes.begin(), bytes.end()};
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return "(the opener never ran)";
    }
    TempDir dir;
    std::string script;
};

// The address holds a semicolon, a variable, a command substitution, quotes and backticks, but no
// spaces, which would have it refused. A shell on the way would split or expand it. The output
// starting with "1|" shows that one argument arrived, and the rest that it arrived unchanged.
TEST_F(OpenUrlTest, TheAddressIsOneArgumentWhateverItHolds) {
    SdlSystemServices services({.headless = true, .opener = script});
    const std::string url = "https://example.test/?q=1;touch${IFS}pwned&r=$(id)'\"`x`";
    EXPECT_TRUE(services.OpenUrl(url));
    EXPECT_EQ(WaitForOutput(), "1|" + url);
}

// Two different failures are covered: an address refused for its scheme, and a good address whose
// opener does not exist. Each adds one line to the log, hence the two lines expected.
TEST_F(OpenUrlTest, RefusedOrUnstartableAddressesAreFalseWithALogLine) {
    LogCapture log;
    SdlSystemServices services({.headless = true, .opener = script});
    EXPECT_FALSE(services.OpenUrl("file:///etc/passwd"));
    SdlSystemServices missing({.headless = true, .opener = dir.File("no-such-opener")});
    EXPECT_FALSE(missing.OpenUrl("https://example.test"));
    EXPECT_EQ(log.lines.size(), 2u);
    // A wrongly started opener would need a moment to write its file. Checking at once could pass
    // merely because it was too early.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(dir.File("out"))) << "a refused address never reaches the opener";
}

// The encoding after the dot and the variant after the at sign are cut off, so
// "ca_ES.UTF-8@valencia" gives "ca_ES". LANG wins when it names a language. When it is unset,
// empty or C, the first entry of LANGUAGE counts, so "C" with "de_AT:de" gives "de_AT". A null
// here means the variable is unset, which must behave like an empty one.
TEST(SystemServices, PreferredLocaleComesFromTheEnvironmentAndIsEmptyForC) {
    struct Case {
        const char* lang;
        const char* language;
        const char* expected;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", nullptr, "de_DE"},
        {"pt_BR.UTF-8", "", "pt_BR"},
        {"fr.UTF-8", nullptr, "fr"},
        {"C", nullptr, ""},
        {"C.UTF-8", nullptr, ""},
        {"POSIX", nullptr, ""},
        {nullptr, nullptr, ""},
        {nullptr, "fr:en", "fr"},
        {"C", "de_AT:de", "de_AT"},
        {"ca_ES.UTF-8@valencia", nullptr, "ca_ES"},
        {"sr_RS@latin", "en", "sr_RS"},
        {"", "ja_JP.UTF-8", "ja_JP"},
    };
    // Headless runs read the environment themselves, without SDL: both must agree.
    SdlSystemServices services;
    Platform::Desktop::DesktopServices headless;
    // LC_ALL outranks LANG, so a value set on the machine running the tests would hide the cases
    // below.
    EnvOverride all("LC_ALL", nullptr);
    for (const Case& c : cases) {
        EnvOverride lang("LANG", c.lang);
        EnvOverride language("LANGUAGE", c.language);
        // Building a std::string from a null pointer is undefined, so unset variables are replaced
        // by a word first.
        const std::string shown = std::string(c.lang ? c.lang : "(unset)") + " / " + (c.language ? c.language : "(unset)");
        EXPECT_EQ(services.PreferredLocale(), c.expected) << shown;
        EXPECT_EQ(headless.PreferredLocale(), c.expected) << shown;
    }
}

TEST(SystemServices, MachineIdIsTheFirstReadableFileTrimmedOrEmpty) {
    TempDir dir;
    // Nothing is written, but opening the stream creates the file. It stands for a file that
    // exists without an id, unlike "missing", which is not created at all.
    std::ofstream(dir.File("empty"));
    std::ofstream(dir.File("id")) << "  4c4c4544004e3510\n";
    std::ofstream(dir.File("other")) << "ffff\n";
    const auto idFrom = [](std::vector<std::string> files) {
        return SdlSystemServices({.headless = true, .machineIdFiles = std::move(files)}).MachineId();
    };
    // The order of the list decides, so the second file does not matter once the first gives an
    // id. The spaces and the newline around it are gone.
    EXPECT_EQ(idFrom({dir.File("id"), dir.File("other")}), "4c4c4544004e3510");
    EXPECT_EQ(idFrom({dir.File("missing"), dir.File("empty"), dir.File("other")}), "ffff");
    EXPECT_EQ(idFrom({dir.File("missing"), dir.File("empty")}), "");
}

TEST(SystemServices, HeadlessClipboardIsKeptInMemory) {
    LogCapture log;
    SdlSystemServices services({.headless = true});
    EXPECT_TRUE(services.SetClipboardText("Level 7"));
    EXPECT_EQ(services.HeldClipboardText(), "Level 7");
    // Keeping the text in memory is the normal way for a headless run, so it must not be logged as
    // a failure.
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
