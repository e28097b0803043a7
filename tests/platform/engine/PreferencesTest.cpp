/*
 * Drives the preference store through real files in a scratch folder and checks what a second
 * store reads back from them. Values are set in memory, and Save hands a copy to a writer, which
 * replaces prefs.json through the storage and keeps the earlier finished save as the backup; Flush
 * also reports whether the write succeeded. The tests damage, remove or block those files between
 * two stores, or cut a replace short at a chosen stage. They then compare the reloaded values, the
 * damaged copies kept aside and the log lines. Most reloads open a new store on the same folder,
 * so a value that lives only in memory cannot pass.
 */
#include "platform/engine/Preferences.h"

#include "platform/desktop/ThreadWriter.h"
#include "support/DiskPreferences.h"
#include "support/LogCapture.h"
#include "support/ScratchFolder.h"
#include "support/WriterGate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Platform::Preferences;
using Stage = Platform::Desktop::FileStorage::ReplaceStage;
using TestSupport::DiskPreferences;
using TestSupport::ReadFile;
using TestSupport::WriteFile;

// The desktop's files, counting the replaces that reach them.
class CountingStorage final : public Platform::Storage {
public:
    explicit CountingStorage(const fs::path& folder) : files(folder) {}
    bool Available(std::string* why) override { return files.Available(why); }
    Blob Read(const std::string& key) const override { return files.Read(key); }
    bool Replace(const std::string& key, std::string_view bytes, std::string* error) override {
        // Counted before the call, so a replace that fails or is cut short counts as well. The
        // last part of ASaveEqualToWhatTheFileHoldsWritesNothing relies on this: one failed
        // replace and one finished one make 2.
        ++replaces;
        return files.Replace(key, bytes, error);
    }
    bool Copy(const std::string& key, const std::string& copy, std::string* error) override {
        return files.Copy(key, copy, error);
    }
    bool Append(const std::string& key, std::string_view bytes, std::string* error) override {
        return files.Append(key, bytes, error);
    }
    std::string SetAside(const std::string& key, const std::string& suffix, std::string* error) override {
        return files.SetAside(key, suffix, error);
    }
    std::string Where(const std::string& key) const override { return files.Where(key); }

    // Public so that a test can set the stage at which a replace stops.
    Platform::Desktop::FileStorage files;
    int replaces = 0;  // read once the writer is done
};

// GoogleTest builds a new fixture for each test, so the folder and the log start afresh every
// time. Within one test the log keeps growing: clear it before the step whose lines are to be
// judged.
class PreferencesTest : public ::testing::Test {
protected:
    // A child of the scratch folder, so a test can delete it or put a plain file in its place.
    fs::path Folder() const { return scratch_.Path() / "data"; }

    // The folder must exist when this is called, because directory_iterator throws on a missing
    // one.
    std::vector<fs::path> DamagedCopies() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(Folder())) {
            // Looks for the marker anywhere in the name, so copies of both the main file and the
            // backup are found, whatever suffix follows.
            if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
                found.push_back(entry.path());
            }
        }
        std::sort(found.begin(), found.end());  // prefs.json.bak.damaged-* before prefs.json.damaged-*
        return found;
    }

    // Two finished saves: prefs.json holds LEVEL 6, the backup LEVEL 5.
    void SaveTwice() {
        // The store is gone when this returns, so callers change files that no store has open. A
        // failed ASSERT here leaves only this helper; the calling test runs on.
        DiskPreferences store(Folder());
        store.SetInt("LEVEL", 5);
        ASSERT_TRUE(store.Flush());
        store.SetInt("LEVEL", 6);
        ASSERT_TRUE(store.Flush());
    }

    TestSupport::ScratchFolder scratch_;
    TestSupport::LogCapture log_;
};

TEST_F(PreferencesTest, AFreshFolderIsCreatedAndEveryReadAnswersItsDefault) {
    const fs::path nested = Folder() / "a" / "b";
    DiskPreferences store(nested);
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_EQ(store.GetInt("LEVEL", 1), 1);
    EXPECT_EQ(store.GetInt("LEVEL"), 0);
    EXPECT_EQ(store.GetString("userlanguage", "null"), "null");
    EXPECT_EQ(store.GetString("userlanguage"), "");
    EXPECT_FALSE(store.HasKey("LEVEL"));
    EXPECT_TRUE(log_.Lines().empty()) << "a first start is not a problem worth a log line";
}

TEST_F(PreferencesTest, IntsAndTextsRoundTripThroughTheDisk) {
    // INT_MIN and INT_MAX are the ends of what GetInt can return, so a narrower type or a lossy
    // conversion on the way to disk would show up here.
    const std::vector<std::pair<std::string, int>> ints{
        {"zero", 0}, {"minusOne", -1}, {"min", INT_MIN}, {"max", INT_MAX}, {"LEVEL", 1200}};
    // The "nul" text gives its length explicitly: built from the bare literal, the string would
    // stop at the zero byte and hold just "a".
    const std::vector<std::pair<std::string, std::string>> texts{
        {"empty", ""},
        {"chinese", "关卡开始"},
        {"arabic", "العربية"},
        {"emoji", "🎯 target"},
        {"escapes", "quote \" backslash \\ newline \n tab \t"},
        {"nul", std::string("a\0b", 3)},
        {"ключ", "keys may be UTF-8 too"},
    };
    {
        DiskPreferences store(Folder());
        for (const auto& [key, value] : ints) store.SetInt(key, value);
        for (const auto& [key, value] : texts) store.SetString(key, value);
        // Saved once before it is deleted, so the second save has to drop a key that the file
        // really held.
        store.SetInt("gone", 3);
        ASSERT_TRUE(store.Flush());
        store.DeleteKey("gone");
        ASSERT_TRUE(store.Flush());
    }
    DiskPreferences reloaded(Folder());
    // The defaults 7 and "?" are not among the saved values, so a lost key cannot pass for a
    // loaded one. With "" as the default, losing the "empty" text would go unnoticed.
    for (const auto& [key, value] : ints) EXPECT_EQ(reloaded.GetInt(key, 7), value) << key;
    for (const auto& [key, value] : texts) EXPECT_EQ(reloaded.GetString(key, "?"), value) << key;
    EXPECT_FALSE(reloaded.HasKey("gone"));
    // 5 ints and 7 texts make 12 members: nothing extra is in the file, and "gone" is not left
    // there under some other form.
    EXPECT_EQ(nlohmann::json::parse(ReadFile(reloaded.FilePath())).size(), ints.size() + texts.size());
}

TEST_F(PreferencesTest, AKeyOfTheOtherTypeReadsAsItsDefault) {
    DiskPreferences store(Folder());
    store.SetInt("n", 4);
    // A text made of digits, to show that GetInt does not convert: it answers 9, not 12.
    store.SetString("s", "12");
    EXPECT_EQ(store.GetString("n", "d"), "d");
    EXPECT_EQ(store.GetInt("s", 9), 9);
    // A key holds one value of one type, so setting a text replaces the int instead of standing
    // beside it.
    store.SetString("n", "now a text");
    EXPECT_EQ(store.GetInt("n", 9), 9);
    EXPECT_EQ(store.GetString("n"), "now a text");
}

TEST_F(PreferencesTest, ATextThatIsNotUtf8StillSaves) {
    {
        DiskPreferences store(Folder());
        // The bytes FF and FE never occur in valid UTF-8. The check after reloading covers just
        // the "ok" in front, leaving open what the bad bytes turn into; what matters is that they
        // do not stop LEVEL from being saved.
        store.SetString("broken", "ok\xff\xfe");
        store.SetInt("LEVEL", 9);
        ASSERT_TRUE(store.Flush());
    }
    DiskPreferences reloaded(Folder());
    EXPECT_EQ(reloaded.GetInt("LEVEL"), 9);
    EXPECT_TRUE(reloaded.GetString("broken").starts_with("ok"));
}

TEST_F(PreferencesTest, ValuesOfOtherKindsInTheFileAreIgnoredAndTheRestLoads) {
    fs::create_directories(Folder());
    WriteFile(Folder() / "prefs.json",
              R"({"f": 1.5, "b": true, "a": [1], "o": {"x": 1}, "z": null, "big": 99999999999,
                  "neg": -7, "s": "x", "LEVEL": 40})");
    DiskPreferences store(Folder());
    // "big" is a whole number but exceeds INT_MAX (2147483647), so it is ignored like the other
    // kinds instead of being cut down to some other int.
    for (const char* key : {"f", "b", "a", "o", "z", "big"}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
        EXPECT_EQ(store.GetInt(key, 7), 7) << key;
        // The closing quote is part of the search, so the line for "big" cannot satisfy the check
        // for "b".
        EXPECT_NE(log_.LineWith("ignoring \"" + std::string(key) + "\""), "") << key;
    }
    EXPECT_EQ(store.GetInt("neg"), -7);
    EXPECT_EQ(store.GetInt("LEVEL"), 40);
    EXPECT_EQ(store.GetString("s"), "x");
    // The file is a valid JSON object, so single unusable values are no reason to set it aside.
    EXPECT_TRUE(DamagedCopies().empty());
}

TEST_F(PreferencesTest, ASaveCutShortAtAnyStageLeavesTheLastFinishedSave) {
    struct Case {
        // With an earlier save the file holds LEVEL 5 and the interrupted save carries 6. Up to
        // the rename a reopened store finds 5, or nothing if there was no earlier save; from
        // Renamed on it finds 6.
        Stage stage;
        bool savedBefore;
        std::optional<int> expected;  // LEVEL after reopening; none: absent
    };
    // The backup is kept before the replace begins: a save cut short at Begun has kept it.
    const Case cases[] = {
        {Stage::TempPartlyWritten, true, 5}, {Stage::TempWritten, true, 5}, {Stage::Begun, true, 5},
        {Stage::Renamed, true, 6},           {Stage::TempPartlyWritten, false, std::nullopt},
        {Stage::TempWritten, false, std::nullopt},
        {Stage::Renamed, false, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << static_cast<int>(c.stage) << ", saved before " << c.savedBefore);
        // A folder for each case, so temporary or backup files left by one stage cannot influence
        // the next.
        TestSupport::ScratchFolder scratch;
        const fs::path folder = scratch.Path();
        {
            DiskPreferences store(folder);
            if (c.savedBefore) {
                store.SetInt("LEVEL", 5);
                ASSERT_TRUE(store.Flush());
            }
            store.SetInt("LEVEL", 6);
            // Set after the first Flush, which has to finish normally to provide the earlier save.
            store.files.StopReplaceAfterForTest(c.stage);
            // False even at Renamed, where the new values are already in place: a failed Flush
            // does not prove that the file still holds the old ones.
            EXPECT_FALSE(store.Flush());
        }
        // Drops the lines of the interrupted save, so the check for "damaged" judges the reopening
        // alone.
        log_.Clear();
        {
            DiskPreferences reopened(folder);
            // HasKey tells an absent key from a stored 0, which GetInt alone would not.
            EXPECT_EQ(reopened.HasKey("LEVEL") ? std::optional(reopened.GetInt("LEVEL")) : std::nullopt, c.expected);
            EXPECT_EQ(log_.LineWith("damaged"), "");
            // The next save finishes over whatever the cut-short one left behind.
            reopened.SetInt("LEVEL", 7);
            EXPECT_TRUE(reopened.Flush());
            EXPECT_FALSE(fs::exists(reopened.TempPath()));
        }
        EXPECT_EQ(DiskPreferences(folder).GetInt("LEVEL"), 7);
    }
}

TEST_F(PreferencesTest, ADamagedMainFileIsKeptAsideAndTheBackupLoads) {
    std::string truncated;
    {
        SaveTwice();
        truncated = ReadFile(Folder() / "prefs.json");
        // Half of a real save: the object's closing brace is missing, so it cannot parse.
        truncated.resize(truncated.size() / 2);
    }
    struct Case {
        const char* name;
        std::optional<std::string> bytes;  // none: prefs.json removed
    };
    // "[1, 2]" and "null" are valid JSON, so parsing alone is not enough: the top level must be an
    // object. A missing file also leads to the backup but leaves nothing to keep aside.
    const Case cases[] = {
        {"truncated", truncated},      {"zero-filled", std::string(64, '\0')}, {"empty", ""},
        {"an array", "[1, 2]"},        {"null", "null"},                      {"not JSON", "LEVEL=6"},
        {"missing", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the damaged copies of the previous case too, which would otherwise spoil the
        // count of 1.
        fs::remove_all(Folder());
        SaveTwice();
        if (c.bytes) {
            WriteFile(Folder() / "prefs.json", *c.bytes);
        } else {
            fs::remove(Folder() / "prefs.json");
        }
        log_.Clear();
        {
            DiskPreferences store(Folder());
            EXPECT_EQ(store.GetInt("LEVEL"), 5) << "the backup's state";
            EXPECT_NE(log_.LineWith("loaded the backup", store.BackupPath().string()), "");
            const auto copies = DamagedCopies();
            if (c.bytes) {
                ASSERT_EQ(copies.size(), 1u);
                EXPECT_EQ(ReadFile(copies[0]), *c.bytes);
                EXPECT_NE(log_.LineWith("kept it as " + copies[0].string()), "");
            } else {
                EXPECT_TRUE(copies.empty());
            }
            // The values came from the backup; saving them must neither lose them nor add or
            // remove a damaged copy.
            ASSERT_TRUE(store.Flush());
        }
        EXPECT_EQ(DiskPreferences(Folder()).GetInt("LEVEL"), 5);
        EXPECT_EQ(DamagedCopies().size(), c.bytes ? 1u : 0u) << "a damaged copy is never removed";
    }
}

TEST_F(PreferencesTest, AMainFileDamagedWhileRunningIsSetAsideNotMadeTheBackup) {
    SaveTwice();
    DiskPreferences store(Folder());
    // The store has already loaded LEVEL 6, so only the save below can notice the damage.
    WriteFile(store.FilePath(), std::string(32, '\0'));
    store.SetInt("LEVEL", 8);
    ASSERT_TRUE(store.Flush());
    // The backup still holds 5 from SaveTwice. Had the save made the current main file its backup
    // unchecked, 32 zero bytes would have replaced the last good copy.
    EXPECT_EQ(nlohmann::json::parse(ReadFile(store.BackupPath())).at("LEVEL"), 5);
    EXPECT_EQ(nlohmann::json::parse(ReadFile(store.FilePath())).at("LEVEL"), 8);
    ASSERT_EQ(DamagedCopies().size(), 1u);
    EXPECT_EQ(ReadFile(DamagedCopies()[0]), std::string(32, '\0'));
}

TEST_F(PreferencesTest, WithNoUsableBackupTheStoreStartsEmptyAndKeepsWhatWasDamaged) {
    const std::string damagedMain = "{\"LEVEL\": ";
    const std::string damagedBackup(16, '\0');
    for (const bool backupToo : {false, true}) {
        SCOPED_TRACE(backupToo ? "damaged backup" : "no backup");
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        WriteFile(Folder() / "prefs.json", damagedMain);
        if (backupToo) {
            WriteFile(Folder() / "prefs.json.bak", damagedBackup);
        }
        log_.Clear();
        DiskPreferences store(Folder());
        EXPECT_FALSE(store.HasKey("LEVEL"));
        EXPECT_NE(log_.LineWith(backupToo ? "is not valid JSON; starting with empty preferences"
                                          : "is missing; starting with empty preferences"),
                  "");
        // Two saves: the second would replace a backup that had been left in place.
        store.SetInt("LEVEL", 1);
        ASSERT_TRUE(store.Flush());
        store.SetInt("LEVEL", 2);
        ASSERT_TRUE(store.Flush());
        std::vector<std::string> kept;
        for (const fs::path& copy : DamagedCopies()) kept.push_back(ReadFile(copy));
        // The backup's copy comes first because DamagedCopies sorts by path. Comparing whole lists
        // checks the number of copies as well as their bytes.
        const std::vector<std::string> expected =
            backupToo ? std::vector{damagedBackup, damagedMain} : std::vector{damagedMain};
        EXPECT_EQ(kept, expected);
    }
}

TEST_F(PreferencesTest, AFailedSaveIsLoggedAndReportedAndTheValuesWaitForTheNextOne) {
    // Built from its parts because the test needs the writer's Wait. Locals are destroyed in
    // reverse order, so the storage and the writer outlive the store that uses them.
    Platform::Desktop::FileStorage files(Folder());
    Platform::Desktop::ThreadWriter writer;
    Preferences store(files, writer);
    store.SetInt("LEVEL", 12);
    // A file where the folder should be: nothing can be written there, even by root.
    fs::remove_all(Folder());
    WriteFile(Folder(), "not a folder");
    store.Save();
    // Save only hands the values over; whether they reached the disk is known once the writer has
    // run.
    writer.Wait();
    EXPECT_TRUE(store.LastSaveFailed());
    EXPECT_NE(log_.LineWith("could not save", files.PathOf("prefs.json").string()), "");
    // The file is still in the folder's place, so this attempt fails as well.
    EXPECT_FALSE(store.Flush()) << "the final save answers for the disk";
    EXPECT_EQ(store.GetInt("LEVEL"), 12);

    fs::remove(Folder());
    store.Save();  // the same values as the failed save: handed over again all the same
    writer.Wait();
    EXPECT_FALSE(store.LastSaveFailed()) << "the folder is made again and the values written";
    EXPECT_EQ(DiskPreferences(Folder()).GetInt("LEVEL"), 12);
}

TEST_F(PreferencesTest, ASaveIsACopyOfTheValuesAndOnlyTheNewestWaitingOneIsWritten) {
    CountingStorage storage(Folder());
    Platform::Desktop::ThreadWriter writer;
    Preferences store(storage, writer);
    TestSupport::WriterGate gate;
    writer.Submit("busy", gate.Hold());
    // The writer's thread must be inside the held job before the first save, so that none of the
    // saves below can begin until the gate opens.
    gate.WaitUntilHeld();
    for (int level = 1; level <= 50; ++level) {
        store.SetInt("LEVEL", level);
        store.Save();
    }
    store.SetInt("LEVEL", 99);  // after the last save: in no copy handed over
    gate.Open();
    writer.Wait();
    // Of the 50 copies, each newer one took the place of the one waiting, so one replace remains
    // and it carries LEVEL 50.
    EXPECT_EQ(storage.replaces, 1);
    EXPECT_EQ(DiskPreferences(Folder()).GetInt("LEVEL"), 50);
    EXPECT_FALSE(store.LastSaveFailed());
}

TEST_F(PreferencesTest, ASaveEqualToWhatTheFileHoldsWritesNothing) {
    {
        CountingStorage storage(Folder());
        // With this writer a saved copy stays waiting until Wait or Flush, so no gate is needed to
        // make two saves meet.
        Platform::FrameWriter writer;
        Preferences store(storage, writer);
        store.SetInt("LEVEL", 3);
        ASSERT_TRUE(store.Flush());
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(storage.replaces, 1) << "the same values twice";
        store.SetInt("LEVEL", 4);
        store.Save();
        store.SetInt("LEVEL", 3);
        store.Save();  // takes the place of the waiting copy: back to what the file holds
        writer.Wait();
        // The waiting copy is 3 again and the file holds 3, so nothing is written. Comparing with
        // the last copy handed over (4) would cause a needless replace, and merely skipping the
        // second Save would let the waiting 4 reach the disk.
        EXPECT_EQ(storage.replaces, 1);
        store.SetInt("LEVEL", 4);
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(storage.replaces, 2);
    }
    // The next launch: what it loaded is what the file holds.
    CountingStorage storage(Folder());
    Platform::FrameWriter writer;
    Preferences store(storage, writer);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(storage.replaces, 0);
    // After a write that failed the file may hold either copy: the same values are written again.
    store.SetInt("LEVEL", 5);
    storage.files.StopReplaceAfterForTest(Stage::Renamed);
    // Stopped after the rename, so the file already holds 5 although the save counts as failed.
    // The next Flush must write 5 again and not treat it as saved, which brings the count to 2.
    EXPECT_FALSE(store.Flush());
    storage.files.StopReplaceAfterForTest(std::nullopt);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(storage.replaces, 2);
    EXPECT_EQ(DiskPreferences(Folder()).GetInt("LEVEL"), 5);
}

TEST_F(PreferencesTest, AFolderThatCannotBeMadeGivesAnInMemoryStore) {
    WriteFile(scratch_.Path() / "file", "x");
    // The parent is a plain file, so the folder cannot be created whatever rights the user has.
    DiskPreferences store(scratch_.Path() / "file" / "data");
    EXPECT_NE(log_.LineWith("cannot create the data folder"), "");
    store.SetString("userlanguage", "French");
    EXPECT_EQ(store.GetString("userlanguage"), "French");
    // Values can be set and read without a folder, but Flush must admit that they are not on disk.
    EXPECT_FALSE(store.Flush());
}

TEST_F(PreferencesTest, CurrentIsTheStoreSetUntilItIsDestroyed) {
    {
        // The inner block ends the store's life without any call to unset it, so its destruction
        // alone must clear the current one.
        DiskPreferences store(Folder());
        Preferences::SetCurrent(&store);
        EXPECT_EQ(&Preferences::Current(), &store);
    }
    // In this style the death test starts the test program anew and runs this test from its
    // beginning, instead of going on in a bare fork, which is unreliable once threads have been
    // started.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The text is matched against what the dying process writes to stderr, so a crash for some
    // other reason does not pass.
    EXPECT_DEATH(Preferences::Current(), "no store set");
}

}  // namespace
