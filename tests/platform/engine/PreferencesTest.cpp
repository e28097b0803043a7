/*
 * Runs a preference store against real JSON files in a scratch folder and checks what survives
 * saving, reopening, damage and failed writes. The usual path is to set values, save them with
 * Flush, then open a second store on the same folder, so the answers come from disk and not from
 * memory. Other tests write or spoil prefs.json and its backup by hand before or while a store is
 * open. Tests that count or delay writes build Preferences from a storage, a writer and the key
 * table; there Save only hands values over, so Wait must come before looking at the disk or the
 * result.
 */
#include "platform/engine/Preferences.h"

#include "platform/desktop/ThreadWriter.h"
#include "support/DiskPreferences.h"
#include "support/LogCapture.h"
#include "support/ScratchFolder.h"
#include "support/WriterGate.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
using Type = Platform::StoredKey::Type;

// The keys these tests keep, as an app's table lists them.
constexpr Platform::StoredKey kKeys[] = {{"LEVEL", Type::Int}, {"name", Type::Text}};

// The desktop's files, counting the replaces that reach them.
class CountingStorage final : public Platform::Storage {
public:
    explicit CountingStorage(const fs::path& folder) : files(folder) {}
    bool Available(std::string* why) override { return files.Available(why); }
    Blob Read(const std::string& key) const override { return files.Read(key); }
    // Counts before forwarding, so a replace that is stopped or fails counts as well: one
    // cut-short save and its retry make 2.
    bool Replace(const std::string& key, std::string_view bytes, std::string* error) override {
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

    // Public so that a test can stop a replace part-way through StopReplaceAfterForTest while the
    // counting stays in place.
    Platform::Desktop::FileStorage files;
    int replaces = 0;  // read once the writer is done
};

// GoogleTest builds a new fixture for each TEST_F, so every test starts with its own scratch
// folder and log capture. Tests that loop over cases must reset both themselves.
class PreferencesTest : public ::testing::Test {
protected:
    // A path inside the scratch folder that the fixture does not create. Tests can therefore see
    // the store create it, delete it whole, or put a plain file in its place.
    fs::path Folder() const { return scratch_.Path() / "data"; }

    // Finds set-aside copies of both the main file and the backup by the mark in their names. The
    // folder must exist, since directory_iterator throws otherwise. Directory order is
    // unspecified, hence the sort before callers index or compare the result.
    std::vector<fs::path> DamagedCopies() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(Folder())) {
            if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
                found.push_back(entry.path());
            }
        }
        std::sort(found.begin(), found.end());  // prefs.json.bak.damaged-* before prefs.json.damaged-*
        return found;
    }

    // Two finished saves: prefs.json holds LEVEL 6, the backup LEVEL 5.
    void SaveTwice() {
        // Each Flush must finish by itself: the first makes a main file with 5, and only the
        // second has a finished file to turn into the backup. The store is gone on return, before
        // callers touch the files. A failing ASSERT here leaves this helper only, not the calling
        // test.
        DiskPreferences store(Folder(), kKeys);
        store.SetInt("LEVEL", 5);
        ASSERT_TRUE(store.Flush());
        store.SetInt("LEVEL", 6);
        ASSERT_TRUE(store.Flush());
    }

    TestSupport::ScratchFolder scratch_;
    // Already capturing when a test body starts, so it also holds what a store logs while opening.
    // Clear it before the step whose lines matter.
    TestSupport::LogCapture log_;
};

TEST_F(PreferencesTest, AFreshFolderIsCreatedAndEveryReadAnswersItsDefault) {
    // Three levels are missing, as Folder() itself does not exist yet, so the store has to create
    // the parents too.
    const fs::path nested = Folder() / "a" / "b";
    DiskPreferences store(nested, kKeys);
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_EQ(store.GetInt("LEVEL", 1), 1);
    EXPECT_EQ(store.GetInt("LEVEL"), 0);
    // This key is not in kKeys: reading one outside the table is allowed and gives the caller's
    // default. The text "null" is an ordinary default here, distinct from the empty text given
    // when none is passed.
    EXPECT_EQ(store.GetString("userlanguage", "null"), "null");
    EXPECT_EQ(store.GetString("userlanguage"), "");
    EXPECT_FALSE(store.HasKey("LEVEL"));
    EXPECT_TRUE(log_.Lines().empty()) << "a first start is not a problem worth a log line";
}

TEST_F(PreferencesTest, IntsAndTextsRoundTripThroughTheDisk) {
    const std::vector<std::pair<std::string, int>> ints{
        {"zero", 0}, {"minusOne", -1}, {"min", INT_MIN}, {"max", INT_MAX}, {"LEVEL", 1200}};
    // The text with a NUL inside is built with its length, 3, because a plain literal would end at
    // the NUL and test only "a".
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
        DiskPreferences store(Folder(), kKeys);
        for (const auto& [key, value] : ints) store.SetInt(key, value);
        for (const auto& [key, value] : texts) store.SetString(key, value);
        // Saved first and deleted afterwards, so the second save has to drop a key that the file
        // on disk really holds.
        store.SetInt("gone", 3);
        ASSERT_TRUE(store.Flush());
        store.DeleteKey("gone");
        ASSERT_TRUE(store.Flush());
    }
    DiskPreferences reloaded(Folder(), kKeys);
    // The defaults 7 and "?" equal none of the saved values, so a lost key cannot pass as a
    // correct read.
    for (const auto& [key, value] : ints) EXPECT_EQ(reloaded.GetInt(key, 7), value) << key;
    for (const auto& [key, value] : texts) EXPECT_EQ(reloaded.GetString(key, "?"), value) << key;
    EXPECT_FALSE(reloaded.HasKey("gone"));
    // Counts the file's own entries, 5 ints and 7 texts making 12, so neither the deleted key nor
    // any extra entry can go unnoticed.
    EXPECT_EQ(nlohmann::json::parse(ReadFile(reloaded.FilePath())).size(), ints.size() + texts.size());
}

TEST_F(PreferencesTest, AKeyOfTheOtherTypeReadsAsItsDefault) {
    DiskPreferences store(Folder(), kKeys);
    store.SetInt("n", 4);
    // Text made of digits is still text: reading it as an int gives the default 9, not 12.
    store.SetString("s", "12");
    EXPECT_EQ(store.GetString("n", "d"), "d");
    EXPECT_EQ(store.GetInt("s", 9), 9);
    // Setting a key outside the table to the other type replaces its value and its type, so the
    // int read that gave 4 now falls back to its default.
    store.SetString("n", "now a text");
    EXPECT_EQ(store.GetInt("n", 9), 9);
    EXPECT_EQ(store.GetString("n"), "now a text");
}

TEST_F(PreferencesTest, ATextThatIsNotUtf8StillSaves) {
    {
        DiskPreferences store(Folder(), kKeys);
        // The bytes ff and fe never occur in UTF-8, and the JSON library's dump throws on such
        // text by default. One bad text must not cost the other values their save, which is why
        // LEVEL is stored beside it.
        store.SetString("broken", "ok\xff\xfe");
        store.SetInt("LEVEL", 9);
        ASSERT_TRUE(store.Flush());
    }
    DiskPreferences reloaded(Folder(), kKeys);
    EXPECT_EQ(reloaded.GetInt("LEVEL"), 9);
    // Only the valid beginning is checked; what the bad bytes turn into is left open.
    EXPECT_TRUE(reloaded.GetString("broken").starts_with("ok"));
}

TEST_F(PreferencesTest, KeysOutsideTheTableKeepValuesOfEveryKindThroughASave) {
    fs::create_directories(Folder());
    // Exactly as deep as a value may be. It sits inside the file's outer object, so the limit
    // counts from the value and not from the file's top level; one more level is refused in the
    // damaged-file test.
    const std::string deepest = std::string(Preferences::kMaxDepth, '[') + std::string(Preferences::kMaxDepth, ']');
    // None of these can be given out as an int or a text: 7.0 is stored as a fraction, 99999999999
    // does not fit an int, and the rest are other kinds. None is in the key table, so they are
    // data to carry along, not damage.
    const nlohmann::json others = nlohmann::json::parse(R"({"f": 1.5, "seven": 7.0, "b": true, "a": [1, "x"],
        "o": {"x": {"y": null}}, "z": null, "big": 99999999999, "huge": 18446744073709551615,
        "deepest": )" + deepest + "}");
    // The readable keys go into a copy, so that the loop over the first object meets only values
    // neither getter can return.
    nlohmann::json file = others;
    file["neg"] = -7;
    file["s"] = "x";
    file["LEVEL"] = 40;
    WriteFile(Folder() / "prefs.json", file.dump());
    {
        DiskPreferences store(Folder(), kKeys);
        for (const auto& entry : others.items()) {
            const std::string& key = entry.key();
            // The key is reported as present although both getters answer with their defaults, so
            // HasKey is the way to tell such a value from a missing one.
            EXPECT_TRUE(store.HasKey(key)) << key;
            EXPECT_EQ(store.GetInt(key, 3), 3) << key << " holds no int";
            EXPECT_EQ(store.GetString(key, "d"), "d") << key << " holds no text";
        }
        EXPECT_EQ(store.GetInt("neg"), -7);
        EXPECT_EQ(store.GetString("s"), "x");
        EXPECT_EQ(store.GetInt("LEVEL"), 40);
        EXPECT_TRUE(log_.Lines().empty());
        // One change of each sort: a table key gets a new value, a fraction is overwritten by a
        // text, and a key is deleted. Everything else must come through the save as it was loaded.
        store.SetInt("LEVEL", 41);
        store.SetString("f", "now a text");
        store.DeleteKey("b");
        ASSERT_TRUE(store.Flush());
    }
    nlohmann::json expected = file;
    expected["LEVEL"] = 41;
    expected["f"] = "now a text";
    expected.erase("b");
    const std::string saved = ReadFile(Folder() / "prefs.json");
    EXPECT_EQ(nlohmann::json::parse(saved), expected);
    // LEVEL comes first because capitals sort before small letters in byte order. Nested values
    // stay compact on their key's line.
    EXPECT_TRUE(saved.starts_with("{\n  \"LEVEL\": 41,\n  \"a\": [1,\"x\"],\n")) << "one key a line, as before";
    EXPECT_TRUE(DamagedCopies().empty());
}

TEST_F(PreferencesTest, ASaveCutShortAtAnyStageLeavesTheLastFinishedSave) {
    struct Case {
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
        // A folder for each case, in place of the fixture's, so that temporary files and backups
        // from one cut-short save cannot affect the next.
        TestSupport::ScratchFolder scratch;
        const fs::path folder = scratch.Path();
        {
            DiskPreferences store(folder, kKeys);
            if (c.savedBefore) {
                store.SetInt("LEVEL", 5);
                ASSERT_TRUE(store.Flush());
            }
            store.SetInt("LEVEL", 6);
            // Set after the first Flush, so only the save of 6 is cut short. Flush reports failure
            // even for Renamed, where the file already holds 6.
            store.files.StopReplaceAfterForTest(c.stage);
            EXPECT_FALSE(store.Flush());
        }
        log_.Clear();
        {
            DiskPreferences reopened(folder, kKeys);
            // HasKey is asked first because GetInt answers 0 for a missing key, which would hide
            // the difference between no value and a stored 0.
            EXPECT_EQ(reopened.HasKey("LEVEL") ? std::optional(reopened.GetInt("LEVEL")) : std::nullopt, c.expected);
            EXPECT_EQ(log_.LineWith("damaged"), "");
            // The next save finishes over whatever the cut-short one left behind.
            reopened.SetInt("LEVEL", 7);
            EXPECT_TRUE(reopened.Flush());
            EXPECT_FALSE(fs::exists(reopened.TempPath()));
        }
        EXPECT_EQ(DiskPreferences(folder, kKeys).GetInt("LEVEL"), 7);
    }
}

TEST_F(PreferencesTest, ADamagedMainFileIsKeptAsideAndTheBackupLoads) {
    // Half of a file the store really wrote, so the JSON breaks off before its closing brace. It
    // is taken once here; the loop makes new files for each case.
    std::string truncated;
    {
        SaveTwice();
        truncated = ReadFile(Folder() / "prefs.json");
        truncated.resize(truncated.size() / 2);
    }
    // Far beyond the depth limit, enough to exhaust the stack of a reader that recursed once for
    // each level.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string oneTooDeep =
        std::string(Preferences::kMaxDepth + 1, '[') + std::string(Preferences::kMaxDepth + 1, ']');
    // Within the size as read, but each number takes four times its room once saved.
    std::string growing = R"({"LEVEL": 6, "x": [1e15)";
    while (growing.size() < Preferences::kMaxBytes - 10) growing += ",1e15";
    growing += "]}";
    // What stands at the path of prefs.json when the store opens; bytes are used only for the
    // first kind.
    enum class Kind { Bytes, Missing, Folder, Pipe };
    struct Case {
        const char* name;
        std::string bytes;
        Kind kind = Kind::Bytes;
        std::string problem = "";  // part of the line that names the file, when worth checking
    };
    // A wrong type under a table key condemns the whole file, not just that key: with LEVEL 6 and
    // a number under "name", the backup's 5 is still expected. The int limits are tried one step
    // outside, 2147483648 and -2147483649. A long value is quoted only up to 36 characters, so
    // that it cannot flood the log.
    const Case cases[] = {
        {"truncated", truncated},
        {"zero-filled", std::string(64, '\0')},
        {"empty", "", Kind::Bytes, "is empty"},
        {"an array", "[1, 2]"},
        {"null", "null"},
        {"not JSON", "LEVEL=6"},
        {"a number beyond a double", R"({"LEVEL": 1e999})", Kind::Bytes, "is not valid JSON"},
        {"nested 100000 levels deep", R"({"LEVEL": 6, "x": )" + deep + "}", Kind::Bytes, "nests values deeper than 16 levels"},
        {"nested one level too deep", R"({"x": )" + oneTooDeep + "}", Kind::Bytes, "nests values deeper than 16 levels"},
        {"larger than the bound", R"({"LEVEL": 6, "x": ")" + std::string(Preferences::kMaxBytes, 'a') + "\"}",
         Kind::Bytes, "is larger than 1048576 bytes"},
        {"larger than the bound once saved", growing, Kind::Bytes, "is larger than 1048576 bytes once saved"},
        {"a text where a number belongs", R"({"LEVEL": "7"})", Kind::Bytes, R"(holds "7" under "LEVEL", where a whole)"},
        {"a fraction", R"({"LEVEL": 7.0})", Kind::Bytes, R"(holds 7.0 under "LEVEL")"},
        {"true", R"({"LEVEL": true})", Kind::Bytes, R"(holds true under "LEVEL")"},
        {"past the largest int", R"({"LEVEL": 2147483648})", Kind::Bytes, "holds 2147483648 under"},
        {"below the smallest int", R"({"LEVEL": -2147483649})", Kind::Bytes, "holds -2147483649 under"},
        {"null for a number", R"({"LEVEL": null})", Kind::Bytes, "holds null under"},
        {"an array for a number", R"({"LEVEL": [7]})", Kind::Bytes, R"(holds an array under "LEVEL")"},
        {"a number where a text belongs", R"({"LEVEL": 6, "name": 7})", Kind::Bytes,
         R"(holds 7 under "name", where a text belongs)"},
        {"a long text for a number", R"({"LEVEL": ")" + std::string(5000, 'x') + "\"}", Kind::Bytes,
         "holds \"" + std::string(36, 'x') + "... under \"LEVEL\""},
        {"a folder", "", Kind::Folder, "cannot be read (is a folder, not a file)"},
        {"a pipe", "", Kind::Pipe, "cannot be read (is not a regular file)"},
        {"missing", "", Kind::Missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Folder());
        SaveTwice();
        const fs::path file = Folder() / "prefs.json";
        // Removed first, because a folder or pipe cannot be made where a file still stands. For
        // the missing kind nothing is put back.
        fs::remove(file);
        if (c.kind == Kind::Bytes) WriteFile(file, c.bytes);
        if (c.kind == Kind::Folder) fs::create_directory(file);
        // Opening a pipe for reading normally blocks until something opens it for writing, so the
        // store has to notice the file's kind before it reads, or this case would hang.
        if (c.kind == Kind::Pipe) {
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        }
        log_.Clear();
        {
            DiskPreferences store(Folder(), kKeys);
            EXPECT_EQ(store.GetInt("LEVEL"), 5) << "the backup's state";
            EXPECT_NE(log_.LineWith("loaded the backup", store.BackupPath().string()), "");
            // Taken before any save: setting the damaged file aside is part of opening the store.
            const auto copies = DamagedCopies();
            if (c.kind != Kind::Missing) {
                ASSERT_EQ(copies.size(), 1u);
                if (c.kind == Kind::Bytes) {
                    EXPECT_EQ(ReadFile(copies[0]), c.bytes);
                }
                // What is kept has the same kind as what was found, so a folder or pipe is moved
                // as it is and not replaced by a file of its contents.
                EXPECT_EQ(fs::is_directory(copies[0]), c.kind == Kind::Folder);
                EXPECT_EQ(fs::is_fifo(copies[0]), c.kind == Kind::Pipe);
                // One line must name the file, its problem and the copy. Where a case gives no
                // problem, the empty text leaves just the two paths to match.
                EXPECT_NE(log_.LineWith(store.FilePath().string() + " " + c.problem, "kept it as " + copies[0].string()),
                          "");
            } else {
                EXPECT_TRUE(copies.empty());
            }
            for (const std::string& line : log_.Lines()) EXPECT_LT(line.size(), 400u) << line.substr(0, 400);
            // Nothing was changed since loading, yet this save must write the main file again, as
            // it is absent by now; the reopened store below reads it.
            ASSERT_TRUE(store.Flush());
        }
        EXPECT_EQ(DiskPreferences(Folder(), kKeys).GetInt("LEVEL"), 5);
        EXPECT_EQ(nlohmann::json::parse(ReadFile(Folder() / "prefs.json.bak")).at("LEVEL"), 5)
            << "the good backup is never replaced by what a damaged file left";
        EXPECT_EQ(DamagedCopies().size(), c.kind != Kind::Missing ? 1u : 0u) << "a damaged copy is never removed";
    }
}

TEST_F(PreferencesTest, AMainFileDamagedWhileRunningIsSetAsideNotMadeTheBackup) {
    SaveTwice();
    DiskPreferences store(Folder(), kKeys);
    // Damages the file after the store has read it, so only the next save can notice. That save
    // would otherwise turn the main file into the backup and lose the good 5 to 32 zero bytes.
    WriteFile(store.FilePath(), std::string(32, '\0'));
    store.SetInt("LEVEL", 8);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(nlohmann::json::parse(ReadFile(store.BackupPath())).at("LEVEL"), 5);
    EXPECT_EQ(nlohmann::json::parse(ReadFile(store.FilePath())).at("LEVEL"), 8);
    ASSERT_EQ(DamagedCopies().size(), 1u);
    EXPECT_EQ(ReadFile(DamagedCopies()[0]), std::string(32, '\0'));
}

TEST_F(PreferencesTest, WithNoUsableBackupTheStoreStartsEmptyAndKeepsWhatWasDamaged) {
    struct Case {
        const char* name;
        std::string main;
        std::optional<std::string> backup;  // none: no backup
        const char* said;
    };
    const Case cases[] = {
        {"no backup", "{\"LEVEL\": ", std::nullopt, "is missing; starting with empty preferences"},
        {"damaged backup", "{\"LEVEL\": ", std::string(16, '\0'), "is not valid JSON; starting with empty preferences"},
        {"both of the wrong type", R"({"LEVEL": "9"})", R"({"LEVEL": 8.5})",
         R"(holds 8.5 under "LEVEL", where a whole number from -2147483648 to 2147483647 belongs; starting with empty)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string& damagedMain = c.main;
        const bool backupToo = c.backup.has_value();
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        WriteFile(Folder() / "prefs.json", damagedMain);
        if (backupToo) {
            WriteFile(Folder() / "prefs.json.bak", *c.backup);
        }
        log_.Clear();
        DiskPreferences store(Folder(), kKeys);
        // Holds even where both files contain some LEVEL: a value of the wrong type is not
        // converted or taken over.
        EXPECT_FALSE(store.HasKey("LEVEL"));
        EXPECT_NE(log_.LineWith(c.said), "");
        // Two saves: the second would replace a backup that had been left in place.
        store.SetInt("LEVEL", 1);
        ASSERT_TRUE(store.Flush());
        store.SetInt("LEVEL", 2);
        ASSERT_TRUE(store.Flush());
        // Compares the contents of the copies. The backup comes first in the expected list because
        // DamagedCopies sorts its name ahead of the main file's.
        std::vector<std::string> kept;
        for (const fs::path& copy : DamagedCopies()) kept.push_back(ReadFile(copy));
        const std::vector<std::string> expected =
            backupToo ? std::vector{*c.backup, damagedMain} : std::vector{damagedMain};
        EXPECT_EQ(kept, expected);
    }
}

TEST_F(PreferencesTest, AFailedSaveIsLoggedAndReportedAndTheValuesWaitForTheNextOne) {
    Platform::Desktop::FileStorage files(Folder());
    Platform::Desktop::ThreadWriter writer;
    // Put together from its parts so that the test can call Wait on the writer between Save and
    // LastSaveFailed.
    Preferences store(files, writer, kKeys);
    store.SetInt("LEVEL", 12);
    // A file where the folder should be: nothing can be written there, even by root.
    fs::remove_all(Folder());
    WriteFile(Folder(), "not a folder");
    store.Save();
    writer.Wait();
    EXPECT_TRUE(store.LastSaveFailed());
    EXPECT_NE(log_.LineWith("could not save", files.PathOf("prefs.json").string()), "");
    // The obstacle is still there, so a second attempt fails too. The value stays in memory for a
    // later save.
    EXPECT_FALSE(store.Flush()) << "the final save answers for the disk";
    EXPECT_EQ(store.GetInt("LEVEL"), 12);

    fs::remove(Folder());
    store.Save();  // the same values as the failed save: handed over again all the same
    writer.Wait();
    EXPECT_FALSE(store.LastSaveFailed()) << "the folder is made again and the values written";
    EXPECT_EQ(DiskPreferences(Folder(), kKeys).GetInt("LEVEL"), 12);
}

TEST_F(PreferencesTest, ASaveIsACopyOfTheValuesAndOnlyTheNewestWaitingOneIsWritten) {
    CountingStorage storage(Folder());
    Platform::Desktop::ThreadWriter writer;
    Preferences store(storage, writer, kKeys);
    TestSupport::WriterGate gate;
    // Occupies the writer under another key, so the store's own saves have to wait behind it
    // without being replaced by it.
    writer.Submit("busy", gate.Hold());
    // Without this wait the loop could begin before the writer is held, and nothing would
    // guarantee that the saves pile up.
    gate.WaitUntilHeld();
    for (int level = 1; level <= 50; ++level) {
        store.SetInt("LEVEL", level);
        store.Save();
    }
    store.SetInt("LEVEL", 99);  // after the last save: in no copy handed over
    gate.Open();
    writer.Wait();
    // Fifty saves lead to one replace, since each takes the place of the one still waiting. The
    // file gets 50, not 99, which shows that Save copies the values when it is called.
    EXPECT_EQ(storage.replaces, 1);
    EXPECT_EQ(DiskPreferences(Folder(), kKeys).GetInt("LEVEL"), 50);
    EXPECT_FALSE(store.LastSaveFailed());
}

TEST_F(PreferencesTest, ASaveEqualToWhatTheFileHoldsWritesNothing) {
    {
        CountingStorage storage(Folder());
        Platform::FrameWriter writer;
        Preferences store(storage, writer, kKeys);
        store.SetInt("LEVEL", 3);
        ASSERT_TRUE(store.Flush());
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(storage.replaces, 1) << "the same values twice";
        // The save of 3 differs from the copy of 4 handed over just before, but not from the file.
        // It must displace the 4 and then write nothing, so the count stays at 1.
        store.SetInt("LEVEL", 4);
        store.Save();
        store.SetInt("LEVEL", 3);
        store.Save();  // takes the place of the waiting copy: back to what the file holds
        writer.Wait();
        EXPECT_EQ(storage.replaces, 1);
        store.SetInt("LEVEL", 4);
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(storage.replaces, 2);
    }
    // The next launch: what it loaded is what the file holds.
    CountingStorage storage(Folder());
    Platform::FrameWriter writer;
    Preferences store(storage, writer, kKeys);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(storage.replaces, 0);
    // After a write that failed the file may hold either copy: the same values are written again.
    store.SetInt("LEVEL", 5);
    // Stops after the rename: the file already holds 5, but the store is told that the write
    // failed and may not rely on it.
    storage.files.StopReplaceAfterForTest(Stage::Renamed);
    EXPECT_FALSE(store.Flush());
    // The stop has to be lifted, or the retry would be cut short as well. The expected 2 is the
    // stopped replace plus this one.
    storage.files.StopReplaceAfterForTest(std::nullopt);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(storage.replaces, 2);
    EXPECT_EQ(DiskPreferences(Folder(), kKeys).GetInt("LEVEL"), 5);
}

TEST_F(PreferencesTest, ASaveHandsTheWriterOnlyValuesItHasNotBeenHanded) {
    // Counts what reaches the writer, so a save that finds nothing new is seen to hand nothing.
    struct CountingWriter final : Platform::StorageWriter {
        void Submit(const std::string& key, Write write) override {
            ++submits;
            // Passes the write on, so the counted saves still reach the disk and the file can be
            // checked at the end.
            inner.Submit(key, std::move(write));
        }
        void Wait() override { inner.Wait(); }
        Platform::FrameWriter inner;
        int submits = 0;
    };
    CountingStorage storage(Folder());
    CountingWriter writer;
    Preferences store(storage, writer, kKeys);
    store.Save();  // a first start: even no values are handed over once, and make the file
    EXPECT_EQ(writer.submits, 1);
    store.Save();
    EXPECT_EQ(writer.submits, 1) << "the same values again";
    // Two changed values go over in a single hand-over, and the second Save finds nothing new, so
    // the count rises from 1 to 2 only.
    store.SetInt("LEVEL", 2);
    store.SetString("name", "a");
    store.Save();
    store.Save();
    EXPECT_EQ(writer.submits, 2);
    store.SetInt("LEVEL", 2);  // written, but the same value
    store.Save();
    EXPECT_EQ(writer.submits, 2);
    store.DeleteKey("name");  // a key fewer hands over the rest
    store.Save();
    EXPECT_EQ(writer.submits, 3);
    writer.Wait();
    EXPECT_EQ(DiskPreferences(Folder(), kKeys).GetInt("LEVEL"), 2);
    EXPECT_FALSE(DiskPreferences(Folder(), kKeys).HasKey("name"));
}

// A hand-over copies only the values that changed while no key came or went since the last one;
// every step's values, of either kind and with keys added, removed or swapped, reach the file whole.
TEST_F(PreferencesTest, EveryHandOverCarriesAllTheValuesWhateverChanged) {
    Platform::FrameWriter writer;
    CountingStorage storage(Folder());
    Preferences store(storage, writer, kKeys);
    struct Step {
        const char* what;
        void (*change)(Preferences&);
    };
    // The steps build on one another and must stay in order. Swapping "other" for "zz" leaves
    // three keys, so the number of keys alone would not reveal it. The step with more changes than
    // keys makes 11 sets over 3 keys and ends with LEVEL 9.
    const Step steps[] = {
        {"new keys", [](Preferences& p) { p.SetInt("LEVEL", 1); p.SetString("name", "a"); p.SetString("other", "x"); }},
        {"values only", [](Preferences& p) { p.SetInt("LEVEL", 2); p.SetString("name", "a longer name than before"); }},
        {"a value of another kind", [](Preferences& p) { p.SetInt("other", 7); }},
        {"one key for another", [](Preferences& p) { p.DeleteKey("other"); p.SetInt("zz", 3); }},
        {"a value and back", [](Preferences& p) { p.SetInt("LEVEL", 9); p.SetInt("LEVEL", 2); p.SetInt("zz", 4); }},
        {"more changes than keys", [](Preferences& p) { for (int i = 0; i < 10; ++i) p.SetInt("LEVEL", i); p.SetString("name", "b"); }},
        {"one value after all were copied", [](Preferences& p) { p.SetString("name", "c"); }},
        {"nothing", [](Preferences&) {}},
    };
    for (const Step& step : steps) {
        step.change(store);
        store.Save();
        writer.Wait();
        DiskPreferences disk(Folder(), kKeys);
        for (const char* key : {"LEVEL", "name", "other", "zz"}) {
            // Each key is read in both types, so a value saved with the wrong type shows up as
            // well as a wrong or missing one.
            EXPECT_EQ(disk.HasKey(key), store.HasKey(key)) << step.what << ": " << key;
            EXPECT_EQ(disk.GetInt(key, -1), store.GetInt(key, -1)) << step.what << ": " << key;
            EXPECT_EQ(disk.GetString(key, "?"), store.GetString(key, "?")) << step.what << ": " << key;
        }
    }
}

// Keys are found through an index beside the ordered values: it follows every key that comes,
// goes and comes back, and a load, and the file keeps the keys' order.
TEST_F(PreferencesTest, EveryKeyIsFoundAfterItCameWentOrWasLoaded) {
    {
        DiskPreferences store(Folder(), kKeys);
        for (int i = 0; i < 40; ++i) store.SetInt("k" + std::to_string(i), i);
        // Drops the 14 multiples of 3 from 0 to 39. After k3 comes back as a text, 27 keys remain.
        for (int i = 0; i < 40; i += 3) store.DeleteKey("k" + std::to_string(i));
        // Deleting a key that was never set must leave the others findable.
        store.DeleteKey("never set");
        store.SetString("k3", "back as a text");
        for (int i = 0; i < 40; ++i) {
            const std::string key = "k" + std::to_string(i);
            EXPECT_EQ(store.HasKey(key), i % 3 != 0 || i == 3) << key;
            // For k3 the key exists but holds a text, so the int read gives -1 as it does for the
            // deleted keys.
            EXPECT_EQ(store.GetInt(key, -1), i % 3 != 0 ? i : -1) << key;
        }
        EXPECT_EQ(store.GetString("k3"), "back as a text");
        ASSERT_TRUE(store.Flush());
    }
    DiskPreferences loaded(Folder(), kKeys);
    EXPECT_EQ(loaded.GetString("k3"), "back as a text");
    EXPECT_EQ(loaded.GetInt("k38", -1), 38);
    EXPECT_FALSE(loaded.HasKey("k39"));
    // A key that was deleted before the save is added to a store filled by loading, so keys loaded
    // and keys set later have to be found side by side.
    loaded.SetInt("k39", 1);
    EXPECT_EQ(loaded.GetInt("k39"), 1);
    const std::string text = ReadFile(loaded.FilePath());
    // The order is by text, not by number: k10 follows k1, and k38 comes before k4. The closing
    // quote in the search keeps "k1" from matching k10.
    EXPECT_LT(text.find("\"k1\""), text.find("\"k10\"")) << "keys in their order";
    EXPECT_LT(text.find("\"k38\""), text.find("\"k4\""));
}

TEST_F(PreferencesTest, AFolderThatCannotBeMadeGivesAnInMemoryStore) {
    WriteFile(scratch_.Path() / "file", "x");
    // The parent is a plain file, so the folder cannot be created. The store must still construct
    // and keep values in memory, while Flush reports that nothing reached the disk.
    DiskPreferences store(scratch_.Path() / "file" / "data", kKeys);
    EXPECT_NE(log_.LineWith("cannot create the data folder"), "");
    store.SetString("userlanguage", "French");
    EXPECT_EQ(store.GetString("userlanguage"), "French");
    EXPECT_FALSE(store.Flush());
}

TEST_F(PreferencesTest, CurrentIsTheStoreSetUntilItIsDestroyed) {
    {
        DiskPreferences store(Folder(), kKeys);
        Preferences::SetCurrent(&store);
        EXPECT_EQ(&Preferences::Current(), &store);
    }
    // In this style the child process runs the test again from its start instead of going on from
    // a bare fork, which matters when threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block above has destroyed the store, so Current must find no store and end the process
    // with this message, not return a reference to the dead object.
    EXPECT_DEATH(Preferences::Current(), "no store set");
}

}  // namespace
