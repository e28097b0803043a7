#pragma once
// The persistent key-value store: integers and texts under string keys, one flat JSON object in
// prefs.json of the data folder. Reading with a default never fails. Save() is crash safe: a
// temporary file is written and fsynced, the previous good file is kept as prefs.json.bak, the
// temporary is renamed over, and the folder is fsynced. A damaged main file is set aside (its
// name logged) and the backup is loaded, so progress is never silently reset.
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace Platform {

class Preferences {
public:
    // Loads the store of this folder (created when missing).
    explicit Preferences(std::filesystem::path folder);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);

    // Writes the store to storage; false, with a log line, when it could not.
    bool Save();

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path FilePath() const { return folder_ / "prefs.json"; }
    std::filesystem::path BackupPath() const { return folder_ / "prefs.json.bak"; }

    // The store the game uses; set once by the app (and by tests for their own store).
    static Preferences& Current();
    static void SetCurrent(Preferences* store);

private:
    using Value = std::variant<int, std::string>;
    std::filesystem::path folder_;
    std::map<std::string, Value> values_;
};

}  // namespace Platform
