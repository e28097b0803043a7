/*
 * Checks the log file by sending lines through the global log and reading the file back. The file
 * object listens only while it lives, and the capture beside it shows that the usual log gets the
 * same lines. Lines are held back before they reach the disk, so a test must flush, wait out the
 * hold or destroy the object before it reads.
 */
#include "platform/desktop/LogFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/engine/Log.h"
#include "support/LogCapture.h"
#include "support/ScratchFolder.h"

namespace {

// A file that cannot be opened reads as an empty string, so an empty result does not tell an empty
// file from none at all.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LogFile, KeepsEveryLineOwnerOnlyAndRotatesPastItsLimit) {
    TestSupport::ScratchFolder folder;
    const auto path = folder.Path() / "pindrift.log";
    TestSupport::LogCapture capture;  // the lines still reach the usual log as well
    {
        Platform::Desktop::LogFile file(path, 64);
        Platform::Log::Line("first line of the run");
        // The first line takes 22 bytes with its newline and this one 49, so together they would
        // make 71, past the limit of 64. The first is moved aside, and "third" then fits: 49 + 6 =
        // 55.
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
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(LogFile, LinesAreHeldUntilTheOldestIsDueThenWrittenInTheirOrder) {
    TestSupport::ScratchFolder folder;
    const auto path = folder.Path() / "pindrift.log";
    TestSupport::LogCapture capture;
    Platform::Desktop::LogFile file(path);
    const auto start = std::chrono::steady_clock::now();
    Platform::Log::Line("one");
    Platform::Log::Line("two");
    Platform::Log::FlushIfDue();
    // (A machine that stalled the test past the hold has written them, rightly.)
    if (std::chrono::steady_clock::now() - start < Platform::Log::kHoldAtMost) {
        EXPECT_EQ(Read(path), "") << "held: not yet due";
    }
    std::this_thread::sleep_for(Platform::Log::kHoldAtMost);
    Platform::Log::FlushIfDue();
    EXPECT_EQ(Read(path), "one\ntwo\n");
    Platform::Log::Line("three");
    Platform::Log::Flush();
    EXPECT_EQ(Read(path), "one\ntwo\nthree\n");
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"one", "two", "three"})) << "a sink gets each line at once";
}

TEST(LogFile, AFileThatCannotBeOpenedLeavesTheLogAsItWas) {
    TestSupport::ScratchFolder folder;
    const auto target = folder.Path() / "elsewhere";
    // The target does not exist, so a log that followed the link while creating its file would
    // make it appear, which the check below looks for.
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
