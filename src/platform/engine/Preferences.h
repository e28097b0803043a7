#pragma once
// The persistent key-value store: integers and texts under string keys, one flat JSON object kept
// under "prefs.json" in the backend's storage. Reading with a default never fails. Save() is a
// request: it hands a copy of the values to the storage writer and returns at once. The writer
// skips a copy equal to what the file already holds, and of the copies waiting writes only the
// newest. Each write keeps the previous good file as "prefs.json.bak" and replaces "prefs.json"
// whole, so a crash at any moment leaves the last finished save. A damaged main file is set aside
// (its name logged) and the backup is loaded, so progress is never silently reset.
#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include "platform/engine/Backend.h"

namespace Platform {

class Preferences {
public:
    static constexpr const char* kKey = "prefs.json";
    static constexpr const char* kBackupKey = "prefs.json.bak";

    // Loads the store from storage. When storage cannot be used the store starts empty, in memory,
    // with a log line; saves then fail. storage and writer outlive the store.
    Preferences(Storage& storage, StorageWriter& writer);
    // Waits for the writer, so no write of this store is left behind.
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // A key holding the other type reads as absent, so the default is answered.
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
    using Value = std::variant<int, std::string>;
    using Values = std::map<std::string, Value>;

    // Once the store is loaded only the writer's writes touch `written`; `failed` is read by the
    // frame too.
    struct Disk {
        Storage& storage;
        std::optional<std::string> written;  // what the main file holds, when known
        std::atomic<bool> failed{false};
        // The newest values handed over, and the writer's copy of them. Kept from save to save,
        // so handing values over reuses their room instead of allocating.
        std::mutex handOff;
        Values handed;
        Values writing;
    };

    void Load();
    void HandOver();
    // Runs on the writer's thread: writes the newest values handed over.
    static void Write(Disk& disk);

    Storage& storage_;
    StorageWriter& writer_;
    std::string writeKey_;  // what a write replaces, for the writer
    Values values_;
    std::optional<Values> handedOver_;  // the last copy given to the writer
    Disk disk_;
};

}  // namespace Platform
