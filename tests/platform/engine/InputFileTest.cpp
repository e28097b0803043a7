/*
 * Checks that ReadInputFile gives either a file's text or a worded error, by running a table of
 * paths and size limits against a scratch folder.
 */
#include "platform/engine/InputFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/ScratchFolder.h"

namespace {

using Platform::ReadInputFile;

TEST(InputFile, OnlyARegularFileWithinTheSizeIsRead) {
    TestSupport::ScratchFolder scratch;
    const auto f = scratch.Path();
    TestSupport::WriteFile(f / "small", "ten bytes!");
    // Nothing opens the pipe for writing, so a plain blocking open for reading would hang the test
    // here.
    ASSERT_EQ(mkfifo((f / "pipe").c_str(), 0600), 0);
    // The limit is inclusive: the ten-byte file is read at 10 and refused at 9.
    struct Case {
        std::filesystem::path file;
        std::size_t maxBytes;
        std::string text, error;
    };
    const Case cases[] = {
        {f / "small", 10, "ten bytes!", ""},
        {f / "small", 9, "", "is larger than 9 bytes"},
        {f / "missing", 10, "", "cannot be read: No such file or directory"},
        {f, 10, "", "is a folder, not a file"},
        {"/dev/zero", 10, "", "is not a regular file"},
        {f / "pipe", 10, "", "is not a regular file"},  // and no wait for a writer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        const Platform::InputFileRead read = ReadInputFile(c.file, c.maxBytes);
        EXPECT_EQ(read.text, c.text);
        EXPECT_EQ(read.error, c.error);
    }
}

}  // namespace
