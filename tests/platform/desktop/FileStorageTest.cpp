/*
 * Runs the desktop storage on real files in scratch folders and judges it by what is on disk
 * afterwards: contents, links and permission bits. Most tests are tables of cases, with a fresh
 * folder per row where a row changes files. Failures are staged through the storage's test
 * switches, which refuse hard links or stop a replace after a chosen stage, and through a file
 * size limit. A stop or limit must be lifted before the call that checks recovery.
 */
#include "platform/desktop/FileStorage.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/FileSizeLimit.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using Platform::Storage;
using Platform::Desktop::FileStorage;
using Stage = FileStorage::ReplaceStage;
using TestSupport::ReadFile;
using TestSupport::WriteFile;

// Looks at the entry itself, so a link standing where a file should be is not judged by its
// target's mode. On failure the zeroed info gives 0, which matches neither 0600 nor 0700.
unsigned Mode(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777u;
}

TEST(FileStorage, ReadsOnlyARegularFileOfBoundedSize) {
    TestSupport::ScratchFolder dir;
    FileStorage files(dir.Path());
    WriteFile(files.PathOf("text"), "bytes");
    fs::create_directory(files.PathOf("folder"));
    ASSERT_EQ(::mkfifo(files.PathOf("pipe").c_str(), 0600), 0);
    WriteFile(files.PathOf("largest"), "");
    // Sets the length without writing the bytes. With the limit at 16777216, this file sits
    // exactly on it and must be read, while the next is 16777217 bytes long and must be refused.
    fs::resize_file(files.PathOf("largest"), FileStorage::kMaxReadBytes);
    WriteFile(files.PathOf("too large"), "");
    fs::resize_file(files.PathOf("too large"), FileStorage::kMaxReadBytes + 1);
    struct Case {
        const char* key;
        Storage::Blob::State state;
        std::string why;
    };
    const Case cases[] = {
        {"text", Storage::Blob::State::Found, ""},
        {"missing", Storage::Blob::State::Missing, ""},
        {"text/under a file", Storage::Blob::State::Missing, ""},  // a data folder that became a file
        {"folder", Storage::Blob::State::Unreadable, "is a folder, not a file"},
        {"pipe", Storage::Blob::State::Unreadable, "is not a regular file"},  // and no wait for a writer
        {"largest", Storage::Blob::State::Found, ""},
        {"too large", Storage::Blob::State::Unreadable, "is larger than 16777216 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const Storage::Blob blob = files.Read(c.key);
        EXPECT_EQ(blob.state, c.state);
        EXPECT_EQ(blob.why, c.why);
    }
    EXPECT_EQ(files.Read("text").bytes, "bytes");
    EXPECT_EQ(files.Read("largest").bytes.size(), FileStorage::kMaxReadBytes);
}

TEST(FileStorage, MakesOwnerOnlyFilesAndFoldersWhateverTheUmaskAndNeverWritesThroughALink) {
    TestSupport::ScratchFolder dir;
    const fs::path victim = dir.Path() / "victim";
    WriteFile(victim, "not the game's");
    FileStorage files(dir.Path() / "data" / "inner");
    std::string error;
    // With nothing masked, the modes checked below come from what the storage asks for: a file
    // created with 0666 shows as 0666, where a mask of 077 would turn it into 0600 and hide that.
    // The mask is process-wide, so the old one is kept.
    const mode_t umask = ::umask(0);
    ASSERT_TRUE(files.Available(&error)) << error;
    fs::create_symlink(victim, files.TempPathOf("prefs.json"));
    EXPECT_TRUE(files.Replace("prefs.json", "saved", &error)) << error;
    EXPECT_TRUE(files.Copy("prefs.json", "prefs.json.bak", &error)) << error;
    EXPECT_TRUE(files.Replace("shots/a.png", "png", &error)) << error;
    EXPECT_TRUE(files.Append("events.jsonl", "{}\n", &error)) << error;
    // A replace can displace a link with its rename, but here the link stands at the name being
    // appended to, so the call is expected to fail and leave its target alone.
    fs::create_symlink(victim, files.PathOf("linked.jsonl"));
    EXPECT_FALSE(files.Append("linked.jsonl", "{}\n", &error));
    ::umask(umask);

    EXPECT_EQ(ReadFile(victim), "not the game's");
    EXPECT_EQ(ReadFile(files.PathOf("prefs.json")), "saved");
    EXPECT_FALSE(fs::is_symlink(files.PathOf("prefs.json")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(files.TempPathOf("prefs.json"))));
    for (const char* key : {"prefs.json", "prefs.json.bak", "shots/a.png", "events.jsonl"})
        EXPECT_EQ(Mode(files.PathOf(key)), 0600u) << key;
    for (const fs::path& folder : {dir.Path() / "data", dir.Path() / "data" / "inner", files.PathOf("shots")})
        EXPECT_EQ(Mode(folder), 0700u) << folder;
    EXPECT_EQ(Mode(dir.Path()), 0700u) << "a folder already there is left as it was (mkdtemp's)";
}

// Each row saves, copies, saves again and tries a second copy, so the copy's name already holds a
// whole older save. However the second copy is interrupted, that name must read as one save or the
// other.
TEST(FileStorage, ACopyIsAlwaysItsOldFileOrTheNewOneWhole) {
    struct Case {
        const char* name;
        bool links;
        std::optional<Stage> stop;      // where the copy's own write is cut short
        std::optional<rlim_t> fileSize; // a disk that fills during it
        // What the copy's name holds afterwards, not what Copy returned: stopped after the rename,
        // Copy returns false although the newer save is already in place.
        bool replaced;
    };
    const Case cases[] = {
        {"hard link", true, std::nullopt, std::nullopt, true},
        {"written copy", false, std::nullopt, std::nullopt, true},
        {"copy cut short at its start", false, Stage::Begun, std::nullopt, false},
        {"copy cut short mid-write", false, Stage::TempPartlyWritten, std::nullopt, false},
        {"copy cut short before its rename", false, Stage::TempWritten, std::nullopt, false},
        {"copy cut short after its rename", false, Stage::Renamed, std::nullopt, true},
        {"disk full during the copy", false, std::nullopt, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::ScratchFolder dir;
        FileStorage files(dir.Path());
        std::string error;
        ASSERT_TRUE(files.Replace("prefs.json", "the old good save", &error)) << error;
        ASSERT_TRUE(files.Copy("prefs.json", "prefs.json.bak", &error)) << error;
        ASSERT_TRUE(files.Replace("prefs.json", "the newer good save", &error)) << error;
        // The rows with a stop also refuse links, because a hard link passes through no write
        // stage; the next test shows linking succeed with a stop set.
        files.RefuseHardLinksForTest(!c.links);
        files.StopReplaceAfterForTest(c.stop);
        bool copied = false;
        {
            // Ends with this block, so the retry below runs unlimited. Eight bytes are fewer than
            // the 19 of the newer save, so its write cannot finish.
            std::optional<TestSupport::FileSizeLimit> full;
            if (c.fileSize) full.emplace(*c.fileSize);
            copied = files.Copy("prefs.json", "prefs.json.bak", &error);
        }
        EXPECT_EQ(copied, !c.stop && !c.fileSize);
        EXPECT_EQ(ReadFile(files.PathOf("prefs.json.bak")), c.replaced ? "the newer good save" : "the old good save");
        EXPECT_EQ(ReadFile(files.PathOf("prefs.json")), "the newer good save");
        // Links stay refused, so the retry writes again and must get past whatever the stopped
        // attempt left behind.
        files.StopReplaceAfterForTest(std::nullopt);
        EXPECT_TRUE(files.Copy("prefs.json", "prefs.json.bak", &error)) << "the next copy finishes: " << error;
        EXPECT_EQ(ReadFile(files.PathOf("prefs.json.bak")), "the newer good save");
    }
}

TEST(FileStorage, ASaveKeepingACopyLeavesTheOldFileAsTheCopyAndTheKeyOldOrNew) {
    struct Case {
        const char* name;
        bool links;
        bool hadFile;
        std::optional<Stage> stop;  // where the key's replace is cut short
        bool copied;
        // The return value only: stopped after the rename it is false, yet the key already holds
        // the new save, which is why renamed is worked out separately below.
        bool replaced;
    };
    const Case cases[] = {
        {"hard link", true, true, std::nullopt, true, true},
        {"written copy", false, true, std::nullopt, true, true},
        {"nothing to copy yet", true, false, std::nullopt, false, true},
        {"replace cut short before its rename", true, true, Stage::TempWritten, true, false},
        {"replace cut short after its rename", true, true, Stage::Renamed, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::ScratchFolder dir;
        FileStorage files(dir.Path());
        std::string error;
        if (c.hadFile) {
            ASSERT_TRUE(files.Replace("prefs.json", "the old save", &error)) << error;
        }
        // The copy's name is taken beforehand because a hard link cannot be made over an existing
        // name, so the linking way must also displace an older save.
        ASSERT_TRUE(files.Replace("prefs.json.bak", "an older save", &error)) << error;
        files.RefuseHardLinksForTest(!c.links);
        files.StopReplaceAfterForTest(c.stop);
        // Starts as the opposite of the expected answer, so a call that never sets it fails the
        // check.
        bool copied = !c.copied;
        EXPECT_EQ(files.ReplaceKeepingCopy("prefs.json", "prefs.json.bak", "the new save", &copied, &error), c.replaced);
        EXPECT_EQ(copied, c.copied);
        EXPECT_EQ(ReadFile(files.PathOf("prefs.json.bak")), c.copied ? "the old save" : "an older save");
        const bool renamed = c.replaced || c.stop == Stage::Renamed;
        EXPECT_EQ(ReadFile(files.PathOf("prefs.json")), renamed ? "the new save" : "the old save");
        EXPECT_FALSE(fs::exists(files.TempPathOf("prefs.json.bak")));
    }
}

TEST(FileStorage, AnAppendToALogWhoseLastLineWasCutShortStartsANewLine) {
    struct Case {
        const char* name;
        std::optional<std::string> before;  // none: no file yet
        std::string after;
    };
    const Case cases[] = {
        {"no file", std::nullopt, "{\"n\":2}\n{\"n\":3}\n"},
        {"an empty file", "", "{\"n\":2}\n{\"n\":3}\n"},
        {"whole lines", "{\"n\":1}\n", "{\"n\":1}\n{\"n\":2}\n{\"n\":3}\n"},
        {"a torn last line", "{\"n\":1}\n{\"na", "{\"n\":1}\n{\"na\n{\"n\":2}\n{\"n\":3}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::ScratchFolder dir;
        if (c.before) WriteFile(dir.Path() / "log.jsonl", *c.before);
        FileStorage files(dir.Path());
        std::string error;
        ASSERT_TRUE(files.Append("log.jsonl", {}, &error)) << "appending nothing adds nothing: " << error;
        // In the torn row this append finds no newline at the end and writes one first, leaving
        // the broken piece on its own line. The next append finds a whole line and adds none.
        ASSERT_TRUE(files.Append("log.jsonl", "{\"n\":2}\n", &error)) << error;
        ASSERT_TRUE(files.Append("log.jsonl", "{\"n\":3}\n", &error)) << error;
        EXPECT_EQ(ReadFile(dir.Path() / "log.jsonl"), c.after);
    }
}

}  // namespace
