/*
 * Runs the file-like storage over a key-value store kept in a map, so a test can look at the raw
 * entries, damage them or shrink the quota between calls. The first tests cover single operations:
 * prefixed keys, appends, setting aside and refused writes. The last one puts the preferences on
 * top and takes them through save, damage, recovery and a refused save. Storage and test share the
 * one store, so a change to it shows in the next call.
 */
#include "platform/web/KeyValueStorage.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/engine/FrameWriter.h"
#include "platform/engine/Preferences.h"
#include "support/LogCapture.h"

namespace {

using Platform::Storage;
using Platform::Web::KeyValueStorage;

// A browser's local storage in memory, with a quota in characters over all entries.
class QuotaStore final : public Platform::Web::KeyValueStore {
public:
    // Roughly a million characters, far more than these tests write: a write is refused only after
    // a test lowers this.
    std::size_t quota = 1 << 20;
    std::map<std::string, std::string> entries;

    bool Usable(std::string*) const override { return true; }
    std::optional<std::string> Get(const std::string& key) const override {
        const auto it = entries.find(key);
        if (it == entries.end()) return std::nullopt;
        return it->second;
    }
    bool Set(const std::string& key, std::string_view value, std::string* error) override {
        // Only values count, not keys, and the old value of the written key is left out because it
        // is replaced. With 5 characters under another key, writing 32 needs 37, whatever the key
        // held before.
        std::size_t used = value.size();
        for (const auto& [k, v] : entries)
            if (k != key) used += v.size();
        // The check comes before the map is touched, so a refused write leaves the old value in
        // place. A total equal to the quota still fits.
        if (used > quota) {
            *error = "the browser refused the write (QuotaExceededError)";
            return false;
        }
        entries[key] = std::string(value);
        return true;
    }
    void Remove(const std::string& key) override { entries.erase(key); }
};

class KeyValueStorageTest : public ::testing::Test {
protected:
    QuotaStore store;
    // Built on the store above, which therefore has to be declared first.
    KeyValueStorage storage{store, "pindrift/", "local storage, key"};
    std::string error;
};

TEST_F(KeyValueStorageTest, KeysAreEntriesUnderThePrefixNamedInLogLines) {
    ASSERT_TRUE(storage.Replace("prefs.json", "{}", &error));
    EXPECT_EQ(store.entries.at("pindrift/prefs.json"), "{}");
    EXPECT_EQ(storage.Where("prefs.json"), "local storage, key pindrift/prefs.json");
    EXPECT_EQ(storage.Read("prefs.json").state, Storage::Blob::State::Found);
    EXPECT_EQ(storage.Read("other").state, Storage::Blob::State::Missing);
}

TEST_F(KeyValueStorageTest, AppendsMakeTheEntryAndAddToIt) {
    // Appending nothing still makes an entry, which reads as found and empty rather than missing.
    ASSERT_TRUE(storage.Append("analytics.jsonl", "", &error));
    EXPECT_EQ(storage.Read("analytics.jsonl").state, Storage::Blob::State::Found);
    ASSERT_TRUE(storage.Append("analytics.jsonl", "a\n", &error));
    ASSERT_TRUE(storage.Append("analytics.jsonl", "b\n", &error));
    EXPECT_EQ(storage.Read("analytics.jsonl").bytes, "a\nb\n");
}

TEST_F(KeyValueStorageTest, SetAsideTakesTheNextFreeNameAndEmptiesTheKey) {
    // The stored value is the expected name itself, so reading it back shows that this round's
    // bytes were moved there.
    for (const char* expected : {"prefs.json.bad", "prefs.json.bad-2", "prefs.json.bad-3"}) {
        ASSERT_TRUE(storage.Replace("prefs.json", expected, &error));
        EXPECT_EQ(storage.SetAside("prefs.json", ".bad", &error), expected);
        EXPECT_EQ(storage.Read(expected).bytes, expected);
        EXPECT_EQ(storage.Read("prefs.json").state, Storage::Blob::State::Missing);
    }
    // The last round emptied the key: with no entry there is no name to return and nothing to
    // copy.
    EXPECT_EQ(storage.SetAside("prefs.json", ".bad", &error), "");
    EXPECT_FALSE(storage.Copy("prefs.json", "prefs.json.bak", &error));
}

TEST_F(KeyValueStorageTest, ARefusedWriteSaysWhyAndLeavesWhatWasThere) {
    ASSERT_TRUE(storage.Replace("prefs.json", "old", &error));
    ASSERT_TRUE(storage.Append("analytics.jsonl", "kept\n", &error));
    // The 8 characters already stored fit in 16, but neither write of 32 does.
    store.quota = 16;
    EXPECT_FALSE(storage.Replace("prefs.json", std::string(32, 'x'), &error));
    EXPECT_NE(error.find("QuotaExceededError"), std::string::npos) << error;
    EXPECT_FALSE(storage.Append("analytics.jsonl", std::string(32, 'y'), &error));
    EXPECT_EQ(storage.Read("prefs.json").bytes, "old");
    EXPECT_EQ(storage.Read("analytics.jsonl").bytes, "kept\n");
}

// The preferences keep their semantics on it: saves with a backup, a damaged file set aside and the
// backup loaded, a refused save logged with the browser's reason.
TEST_F(KeyValueStorageTest, PreferencesSaveLoadAndRecoverAsOnTheDesktop) {
    Platform::FrameWriter writer;
    {
        Platform::Preferences prefs(storage, writer, {});
        prefs.SetInt("LEVEL", 3);
        ASSERT_TRUE(prefs.Flush());
        prefs.SetInt("LEVEL", 4);
        ASSERT_TRUE(prefs.Flush());
    }
    // The second save moved level 3 to the backup and put 4 in the main entry, so the recovery
    // below yields 3, not 4.
    EXPECT_NE(storage.Read("prefs.json.bak").bytes.find("3"), std::string::npos);

    store.entries["pindrift/prefs.json"] = "{ damaged";
    TestSupport::LogCapture log;
    Platform::Preferences reloaded(storage, writer, {});
    EXPECT_EQ(reloaded.GetInt("LEVEL"), 3);
    EXPECT_NE(log.LineWith("pindrift/prefs.json"), "") << "the damaged entry is named";
    bool setAside = false;
    for (const auto& [key, value] : store.entries) setAside = setAside || (key.find(".damaged-") != std::string::npos && value == "{ damaged");
    EXPECT_TRUE(setAside);

    // With no quota left, even the shortest non-empty value is refused.
    store.quota = 0;
    reloaded.SetInt("LEVEL", 5);
    EXPECT_FALSE(reloaded.Flush());
    EXPECT_NE(log.LineWith("could not save", "QuotaExceededError"), "");
}

}  // namespace
