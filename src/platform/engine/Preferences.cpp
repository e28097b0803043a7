#include "platform/engine/Preferences.h"

#include "platform/engine/Log.h"
#include "platform/engine/SessionValue.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>

namespace Platform {
namespace {

using nlohmann::json;

SessionValue<Preferences*> g_current;

enum class FileState { Good, Missing, Damaged };

// Thrown by the parser's callback to stop at once: a hostile file may nest millions of levels.
struct TooDeep {};

std::string Json(const std::string& text) { return json(text).dump(-1, ' ', false, json::error_handler_t::replace); }

std::optional<int> IntOf(const json& value) {
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(INT_MAX)) return static_cast<int>(n);
    } else if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n >= INT_MIN && n <= INT_MAX) return static_cast<int>(n);
    }
    return std::nullopt;
}

// A value for a log line, never longer than a few words.
std::string Shown(const json& value) {
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

const StoredKey* Listed(StoredKeys keys, std::string_view name) {
    for (const StoredKey& key : keys)
        if (key.name == name) return &key;
    return nullptr;
}

std::string Utc(std::time_t when) {
    std::tm parts{};
    gmtime_r(&when, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

// Moves a damaged file to a name of its own so that nothing ever overwrites it: the player's
// progress may still be recoverable from it by hand.
void SetAside(Storage& storage, const std::string& key, const std::string& problem) {
    std::string error;
    const std::string aside = storage.SetAside(key, ".damaged-" + Utc(std::time(nullptr)), &error);
    if (aside.empty()) {
        Log::Line("preferences: " + storage.Where(key) + " " + problem + " and could not be set aside (" + error + ")");
        return;
    }
    Log::Line("preferences: " + storage.Where(key) + " " + problem + "; kept it as " + storage.Where(aside));
}

// to = from, reusing to's entries when the keys are the same (a map's own assignment makes every
// entry anew, and long keys and texts would allocate at every save). keysKept: from's keys are
// known to be to's.
template <class Values>
void Assign(Values& to, const Values& from, bool keysKept) {
    const bool sameKeys = keysKept || (to.size() == from.size() &&
                                       std::equal(to.begin(), to.end(), from.begin(),
                                                  [](const auto& a, const auto& b) { return a.first == b.first; }));
    if (!sameKeys) {
        to = from;
        return;
    }
    auto out = to.begin();
    for (const auto& entry : from) (out++)->second = entry.second;
}

}  // namespace

struct Preferences::FileRead {
    FileState state = FileState::Missing;
    Values values;
    std::string problem;  // why a damaged file is damaged, for the log
    std::string bytes;    // a good file's text
};

Preferences::FileRead Preferences::ReadValues(const Storage& storage, const std::string& key, StoredKeys keys) {
    Storage::Blob blob = storage.Read(key);
    const auto damaged = [](std::string problem) { return FileRead{FileState::Damaged, {}, std::move(problem), {}}; };
    if (blob.state == Storage::Blob::State::Missing) return {};
    if (blob.state == Storage::Blob::State::Unreadable) return damaged("cannot be read (" + blob.why + ")");
    if (blob.bytes.empty()) return damaged("is empty");
    const std::string tooLarge = "is larger than " + std::to_string(kMaxBytes) + " bytes";
    if (blob.bytes.size() > kMaxBytes) return damaged(tooLarge);
    json parsed;
    try {
        parsed = json::parse(blob.bytes, [](int depth, json::parse_event_t, json&) {
            if (depth > kMaxDepth) throw TooDeep{};
            return true;
        });
    } catch (const TooDeep&) {
        return damaged("nests values deeper than " + std::to_string(kMaxDepth) + " levels");
    } catch (const json::exception&) {
        // Syntax, and numbers too large for a double (1e999).
        return damaged("is not valid JSON");
    }
    if (!parsed.is_object()) return damaged("is not a JSON object");

    FileRead read{FileState::Good, {}, {}, std::move(blob.bytes)};
    for (const auto& [name, value] : parsed.items()) {
        const std::optional<int> number = IntOf(value);
        if (const StoredKey* listed = Listed(keys, name)) {
            // A value of another type under a key the app keeps is not progress to reset: the file
            // is damaged, so the backup is used and this one kept.
            const bool isInt = listed->type == StoredKey::Type::Int;
            if (isInt ? !number : !value.is_string())
                return damaged("holds " + Shown(value) + " under \"" + name + "\", where " +
                               (isInt ? "a whole number from " + std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX)
                                      : std::string("a text")) +
                               " belongs");
        }
        if (number)
            read.values[name] = *number;
        else if (value.is_string())
            read.values[name] = value.get<std::string>();
        else
            read.values[name] = OtherJson{value.dump(-1, ' ', false, json::error_handler_t::replace)};
    }
    // What a save would write must load again: numbers and layout may take more room than the file.
    if (Render(read.values).size() > kMaxBytes) return damaged(tooLarge + " once saved");
    return read;
}

std::string Preferences::Render(const Values& values) {
    std::string text = "{";
    const char* before = "\n  ";
    for (const auto& [key, value] : values) {
        text += before;
        before = ",\n  ";
        text += Json(key);
        text += ": ";
        if (const int* number = std::get_if<int>(&value))
            text += std::to_string(*number);
        else if (const std::string* words = std::get_if<std::string>(&value))
            text += Json(*words);
        else
            text += std::get<OtherJson>(value).text;
    }
    text += values.empty() ? "}\n" : "\n}\n";
    return text;
}

Preferences::Preferences(Storage& storage, StorageWriter& writer, StoredKeys keys)
    : storage_(storage), writer_(writer), writeKey_(storage.Where(kKey)), disk_{storage, keys, {}, {}, {}, {}, {}} {
    Load();
}

Preferences::~Preferences() {
    writer_.Wait();
    if (g_current == this) {
        g_current = nullptr;
    }
}

void Preferences::Load() {
    std::string unusable;
    if (!storage_.Available(&unusable)) {
        Log::Line("preferences: " + unusable + "; preferences are kept in memory only");
        return;
    }
    // A leftover prefs.json.tmp is a save that never finished: prefs.json still holds the last
    // finished one, so the temporary is ignored (the next save overwrites it).
    FileRead main = ReadValues(storage_, kKey, disk_.keys);
    if (main.state == FileState::Damaged) {
        SetAside(storage_, kKey, main.problem);
    }
    if (main.state == FileState::Good) {
        disk_.written = std::move(main.bytes);
    } else {
        FileRead backup = ReadValues(storage_, kBackupKey, disk_.keys);
        if (backup.state == FileState::Good) {
            const std::string why = main.state == FileState::Missing ? storage_.Where(kKey) + " is missing; " : "";
            Log::Line("preferences: " + why + "loaded the backup " + storage_.Where(kBackupKey));
            main = std::move(backup);
        } else if (main.state == FileState::Damaged || backup.state == FileState::Damaged) {
            if (backup.state == FileState::Damaged) {
                SetAside(storage_, kBackupKey, backup.problem);  // else the next backup would overwrite it
            }
            const std::string why = backup.state == FileState::Missing ? "is missing" : backup.problem;
            Log::Line("preferences: the backup " + storage_.Where(kBackupKey) + " " + why +
                      "; starting with empty preferences");
            return;
        } else {
            return;  // a first start: nothing saved yet
        }
    }
    values_ = std::move(main.values);
    Reindex();
}

void Preferences::Reindex() {
    KeysChanged();
    index_.clear();
    for (auto at = values_.begin(); at != values_.end(); ++at) index_.emplace(at->first, Entry{at, {}});
}

// The entries listed may be gone, and the twins in the hand-over are someone else's keys'.
void Preferences::KeysChanged() {
    changed_ = keysChanged_ = copyAll_ = true;
    changedEntries_.clear();
}

Preferences::Values::iterator Preferences::Find(const std::string& key) {
    const auto found = index_.find(key);
    return found == index_.end() ? values_.end() : found->second.at;
}

Preferences::Values::const_iterator Preferences::Find(const std::string& key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? values_.end() : Values::const_iterator(found->second.at);
}

int Preferences::GetInt(const std::string& key, int defaultValue) const {
    const auto found = Find(key);
    if (found == values_.end()) {
        return defaultValue;
    }
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : defaultValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto found = Find(key);
    if (found == values_.end()) {
        return defaultValue;
    }
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : defaultValue;
}

// A value set again as it was changes nothing: a level started again sets the same values.
template <class T>
void Preferences::Set(const std::string& key, const T& value) {
    const auto found = index_.find(key);
    if (found == index_.end()) {
        const auto added = values_.emplace(key, value).first;
        index_.emplace(added->first, Entry{added, {}});
        KeysChanged();
        return;
    }
    Entry& entry = found->second;
    const T* old = std::get_if<T>(&entry.at->second);
    if (old && *old == value) return;
    entry.at->second = value;
    changed_ = true;
    if (copyAll_) return;
    if (changedEntries_.size() < values_.size())
        changedEntries_.push_back(&entry);
    else
        copyAll_ = true;
}

void Preferences::SetInt(const std::string& key, int value) { Set(key, value); }

void Preferences::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool Preferences::HasKey(const std::string& key) const { return Find(key) != values_.end(); }

void Preferences::DeleteKey(const std::string& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return;
    const Values::iterator at = found->second.at;
    index_.erase(found);  // before the entry whose key it views
    values_.erase(at);
    KeysChanged();
}

void Preferences::Save() {
    // Nothing changed since the last hand-over: the writer has these values already (waiting, or
    // written), unless writing them failed.
    if (handedAny_ && !changed_ && !disk_.failed.load()) return;
    HandOver();
}

bool Preferences::Flush() {
    HandOver();
    writer_.Wait();
    return !disk_.failed.load();
}

void Preferences::HandOver() {
    // Only this writes the handed values, so they are also the frame's record of the last
    // hand-over: no second copy is kept.
    {
        std::lock_guard<std::mutex> lock(disk_.handOff);
        if (!copyAll_) {
            for (Entry* entry : changedEntries_) entry->handed->second = entry->at->second;
        } else {
            Assign(disk_.handed, values_, handedAny_ && !keysChanged_);
            // Each entry's twin there, for the hand-overs while the keys stay.
            auto twin = disk_.handed.begin();
            for (auto at = values_.begin(); at != values_.end(); ++at, ++twin) index_.find(at->first)->second.handed = twin;
        }
        handedAny_ = true;
    }
    changed_ = keysChanged_ = copyAll_ = false;
    changedEntries_.clear();
    // Keyed by where the file is kept, so stores of different folders sharing a writer never
    // stand in for each other. A write that waits its turn finds the newest values when it runs.
    writer_.Submit(writeKey_, [disk = &disk_] { Write(*disk); });
}

void Preferences::Write(Disk& disk) {
    {
        std::lock_guard<std::mutex> lock(disk.handOff);
        Assign(disk.writing, disk.handed, false);
    }
    // Invalid UTF-8 in a text is replaced rather than thrown: a save must not fail over one text.
    const std::string text = Render(disk.writing);
    if (disk.written == text) {
        return;  // a finished write or the load left exactly this
    }
    Storage& storage = disk.storage;

    // The previous good file becomes the backup; a damaged one is set aside, never backed up.
    // Without a backup the save still goes on: the new file is worth more than the old copy.
    const FileRead previous = ReadValues(storage, kKey, disk.keys);
    if (previous.state == FileState::Damaged) SetAside(storage, kKey, previous.problem);
    std::string error;
    bool replaced;
    if (previous.state == FileState::Good) {
        bool backedUp = false;
        replaced = storage.ReplaceKeepingCopy(kKey, kBackupKey, text, &backedUp, &error);
        if (!backedUp) Log::Line("preferences: could not keep the backup " + storage.Where(kBackupKey));
    } else {
        replaced = storage.Replace(kKey, text, &error);
    }
    if (!replaced) {
        Log::Line("preferences: could not save " + storage.Where(kKey) + ": " + error);
        disk.written.reset();  // the file may hold either version now
        disk.failed = true;
        return;
    }
    disk.written = text;
    disk.failed = false;
}

Preferences& Preferences::Current() {
    if (!g_current) Log::Fatal("Preferences::Current() with no store set: the session sets it");
    return *g_current;
}

void Preferences::SetCurrent(Preferences* store) { g_current = store; }

}  // namespace Platform
