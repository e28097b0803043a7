#pragma once
// The persistent key-value store: integers and texts under string keys, one flat JSON object kept
// under "prefs.json" in the backend's storage. Reading with a default never fails. Save() is a
// request: it hands a copy of the values to the storage writer and returns at once. The writer
// skips a copy equal to what the file already holds, and of the copies waiting writes only the
// newest. Each write keeps the previous good file as "prefs.json.bak" and replaces "prefs.json"
// whole, so a crash at any moment leaves the last finished save. A damaged main file is set aside
// (its name logged) and the backup is loaded, so progress is never silently reset. Damaged means
// unreadable, not a JSON object, beyond the bounds below, or holding a key of the app's table with
// a value of another type. Keys the table does not list keep any JSON value, written back as read.
#include <atomic>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/engine/Backend.h"

namespace Platform {

// A key the app keeps and the type its value must have in the file.
struct StoredKey {
    enum class Type { Int, Text };
    std::string_view name;
    Type type;
};
using StoredKeys = std::span<const StoredKey>;

class Preferences {
public:
    static constexpr const char* kKey = "prefs.json";
    static constexpr const char* kBackupKey = "prefs.json.bak";
    // A file nesting values deeper, or larger (as read, or as it would be saved), is damaged.
    static constexpr int kMaxDepth = 16;
    static constexpr std::size_t kMaxBytes = 1024 * 1024;

    // Loads the store from storage, checking the keys of the table (which outlives the store).
    // When storage cannot be used the store starts empty, in memory, with a log line; saves then
    // fail. storage and writer outlive the store.
    Preferences(Storage& storage, StorageWriter& writer, StoredKeys keys);
    // Waits for the writer, so no write of this store is left behind.
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // A key holding another type reads as absent, so the default is answered.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);

    // Hands a copy of the values to the writer and returns at once (nothing when they equal the
    // last copy handed over and its write has not failed). A write that fails is logged and
    // leaves LastSaveFailed() true; the values stay, so a later save can still write them.
    void Save();
    // Saves and waits until the writer is done: true when the newest values are in storage.
    bool Flush();
    // Whether the last finished write failed (a later success clears it).
    bool LastSaveFailed() const { return disk_.failed.load(); }

    Storage& GetStorage() const { return storage_; }
    StorageWriter& GetWriter() const { return writer_; }

    // The store the game uses, set by the session. Current() with no store set is a wiring
    // error: it stops the process with a log line rather than hand out a store whose progress
    // would never reach the disk. A store that is destroyed while current unsets itself.
    static Preferences& Current();
    static void SetCurrent(Preferences* store);

private:
    // A value of another kind under a key the table does not list, as compact JSON.
    struct OtherJson {
        std::string text;
        bool operator==(const OtherJson&) const = default;
    };
    using Value = std::variant<int, std::string, OtherJson>;
    using Values = std::map<std::string, Value>;

    // Once the store is loaded only the writer's writes touch `written`; `failed` is read by the
    // frame too.
    struct Disk {
        Storage& storage;
        StoredKeys keys;
        std::optional<std::string> written;  // what the main file holds, when known
        std::atomic<bool> failed{false};
        // The newest values handed over, and the writer's copy of them. Kept from save to save,
        // so handing values over reuses their room instead of allocating.
        std::mutex handOff;
        Values handed;
        Values writing;
    };

    // What a file holds, checked against the table.
    struct FileRead;
    static FileRead ReadValues(const Storage& storage, const std::string& key, StoredKeys keys);
    // The file's text for the values: one key a line, values of other kinds compact.
    static std::string Render(const Values& values);

    void Load();
    void Reindex();
    void KeysChanged();
    Values::iterator Find(const std::string& key);
    Values::const_iterator Find(const std::string& key) const;
    template <class T>
    void Set(const std::string& key, const T& value);
    void HandOver();
    // Runs on the writer's thread: writes the newest values handed over.
    static void Write(Disk& disk);

    Storage& storage_;
    StorageWriter& writer_;
    std::string writeKey_;  // what a write replaces, for the writer
    Values values_;
    // Each entry of values_ by its key: the map keeps the file's order, and a hashed look-up is a
    // few times cheaper than walking it (a level's start and end read and write a dozen keys).
    // `handed` is the same key's entry in disk_.handed, kept while the keys stay the same.
    struct Entry {
        Values::iterator at;
        Values::iterator handed;
    };
    std::unordered_map<std::string_view, Entry> index_;
    bool handedAny_ = false;  // whether disk_.handed holds a hand-over yet
    // Since the last hand-over: whether a value changed, and whether a key came or went.
    bool changed_ = true;
    bool keysChanged_ = true;
    // The entries whose values changed since the last hand-over, which is all a hand-over with
    // the same keys copies (a loss changes one count); when they pass the number of keys, all
    // are copied.
    std::vector<Entry*> changedEntries_;
    bool copyAll_ = true;
    Disk disk_;
};

}  // namespace Platform
