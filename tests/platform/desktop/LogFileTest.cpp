/*
 * Checks a log file that is active for as long as its object lives: lines given to Log::Line go to
 * the file as well as to the usual log, and the file moves aside to a ".1" name before a line
 * would take it past its limit. When the file cannot be opened, logging goes on as if the object
 * were not there.
 */
#include "platform/desktop/LogFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/engine/Log.h"
#include "support/LogCapture.h"
#include "support/ScratchFolder.h"

namespace {

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LogFile, KeepsEveryLineOwnerOnlyAndRotatesPastItsLimit) {
    TestSupport::ScratchFolder folder;
    const auto path = folder.Path() / "pindrift.log";
    TestSupport::LogCapture capture;  // the lines still reach the usual log as well
    {
        // The limit is 64 bytes. The first line takes 22 with its line break and the second 49,
        // together 71, so the second opens a new file; the third brings that one to 55 and stays
        // in it.
        Platform::Desktop::LogFile file(path, 64);
        Platform::Log::Line("first line of the run");
        Platform::Log::Line("second line, longer, so that the limit is passed");
        Platform::Log::Line("third");
    }
    Platform::Log::Line("after the file is gone");
    EXPECT_EQ(capture.Lines().size(), 4u);
    // The line that would pass the limit starts the new file.
    EXPECT_EQ(Read(path.string() + ".1"), "first line of the run\n");
    EXPECT_EQ(Read(path), "second line, longer, so that the limit is passed\nthird\n");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits of st_mode. The file checked is the one made by the
    // rotation, so the owner-only mode must hold for it too.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(LogFile, AFileThatCannotBeOpenedLeavesTheLogAsItWas) {
    TestSupport::ScratchFolder folder;
    const auto target = folder.Path() / "elsewhere";
    // The link's target does not exist, so opening through the link would create it, and that is
    // what the check below looks for.
    std::filesystem::create_symlink(target, folder.Path() / "pindrift.log");  // planted in its place
    TestSupport::LogCapture capture;
    {
        Platform::Desktop::LogFile file(folder.Path() / "pindrift.log");
        Platform::Log::Line("a line");
    }
    EXPECT_FALSE(std::filesystem::exists(target)) << "the link is not followed";
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"a line"}));
}

}  // namespace
