#pragma once
// The persistent key-value store: integers and texts under string keys, one flat JSON object in
// prefs.json of the data folder. Reading with a default never fails. Save() is crash safe: a
// temporary file is written and fsynced, the previous good file is kept as prefs.json.bak, the
// temporary is renamed over, and the folder is fsynced. A damaged main file is set aside (its
// name logged) and the backup is loaded, so progress is never silently reset.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace Platform {

class Preferences {
public:
    // Loads the store of this folder (created when missing). When the folder cannot be made or
    // read the store starts empty, in memory, with a log line; Save() then reports failure.
    explicit Preferences(std::filesystem::path folder);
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

    // Writes the store to storage; false, with a log line, when it could not. The values stay in
    // memory either way, so a later Save() can still write them.
    bool Save();

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path FilePath() const { return folder_ / "prefs.json"; }
    std::filesystem::path BackupPath() const { return folder_ / "prefs.json.bak"; }
    std::filesystem::path TempPath() const { return folder_ / "prefs.json.tmp"; }

    // The store the game uses, set by the session. Current() with no store set is a wiring
    // error: it stops the process with a log line rather than hand out a store whose progress
    // would never reach the disk. A store that is destroyed while current unsets itself.
    static Preferences& Current();
    static void SetCurrent(Preferences* store);

    // The steps of Save(), in order. Tests stop a save after one of them to check that a save
    // cut short at any point loses nothing that was saved before.
    enum class SaveStage { TempPartlyWritten, TempWritten, BackupKept, Renamed };
    void StopSaveAfterForTest(std::optional<SaveStage> stage) { stopAfter_ = stage; }

private:
    using Value = std::variant<int, std::string>;

    void Load();
    bool StopsAfter(SaveStage stage) const { return stopAfter_ == stage; }

    std::filesystem::path folder_;
    std::map<std::string, Value> values_;
    std::optional<SaveStage> stopAfter_;
};

}  // namespace Platform
