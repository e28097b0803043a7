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

struct ReadResult {
    FileState state = FileState::Missing;
    json object;
    std::string problem;  // why a damaged file is damaged, for the log
    std::string bytes;    // a good file's text
};

ReadResult ReadObject(const Storage& storage, const std::string& key) {
    Storage::Blob blob = storage.Read(key);
    if (blob.state == Storage::Blob::State::Missing) {
        return {FileState::Missing, {}, {}, {}};
    }
    if (blob.state == Storage::Blob::State::Unreadable) {
        return {FileState::Damaged, {}, "cannot be read", {}};
    }
    if (blob.bytes.empty()) {
        return {FileState::Damaged, {}, "is empty", {}};
    }
    json parsed = json::parse(blob.bytes, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        return {FileState::Damaged, {}, "is not valid JSON", {}};
    }
    if (!parsed.is_object()) {
        return {FileState::Damaged, {}, "is not a JSON object", {}};
    }
    return {FileState::Good, std::move(parsed), {}, std::move(blob.bytes)};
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
// entry anew, and long keys and texts would allocate at every save).
template <class Values>
void Assign(Values& to, const Values& from) {
    const bool sameKeys = to.size() == from.size() &&
                          std::equal(to.begin(), to.end(), from.begin(),
                                     [](const auto& a, const auto& b) { return a.first == b.first; });
    if (!sameKeys) {
        to = from;
        return;
    }
    auto out = to.begin();
    for (const auto& entry : from) (out++)->second = entry.second;
}

}  // namespace

Preferences::Preferences(Storage& storage, StorageWriter& writer)
    : storage_(storage), writer_(writer), writeKey_(storage.Where(kKey)), disk_{storage, {}, {}, {}, {}, {}} {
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
    ReadResult main = ReadObject(storage_, kKey);
    if (main.state == FileState::Damaged) {
        SetAside(storage_, kKey, main.problem);
    }
    if (main.state == FileState::Good) {
        disk_.written = std::move(main.bytes);
    } else {
        ReadResult backup = ReadObject(storage_, kBackupKey);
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
    for (const auto& [key, value] : main.object.items()) {
        if (value.is_number_unsigned() && value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)) {
            values_[key] = static_cast<int>(value.get<std::uint64_t>());
        } else if (value.is_number_integer() && !value.is_number_unsigned() && value.get<std::int64_t>() >= INT_MIN &&
                   value.get<std::int64_t>() <= INT_MAX) {
            values_[key] = static_cast<int>(value.get<std::int64_t>());
        } else if (value.is_string()) {
            values_[key] = value.get<std::string>();
        } else {
            std::string shown = value.dump(-1, ' ', false, json::error_handler_t::replace);
            if (shown.size() > 40) {
                shown = shown.substr(0, 37) + "...";
            }
            Log::Line("preferences: ignoring \"" + key + "\": " + shown + " is not an int or a text");
        }
    }
}

int Preferences::GetInt(const std::string& key, int defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return defaultValue;
    }
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : defaultValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return defaultValue;
    }
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : defaultValue;
}

void Preferences::SetInt(const std::string& key, int value) { values_[key] = value; }

void Preferences::SetString(const std::string& key, const std::string& value) { values_[key] = value; }

bool Preferences::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void Preferences::DeleteKey(const std::string& key) { values_.erase(key); }

void Preferences::Save() {
    // A level started again saves the same values: the writer has them already (waiting, or
    // written), unless writing them failed.
    if (handedOver_ == values_ && !disk_.failed.load()) {
        return;
    }
    HandOver();
}

bool Preferences::Flush() {
    HandOver();
    writer_.Wait();
    return !disk_.failed.load();
}

void Preferences::HandOver() {
    if (handedOver_) {
        Assign(*handedOver_, values_);
    } else {
        handedOver_ = values_;
    }
    {
        std::lock_guard<std::mutex> lock(disk_.handOff);
        Assign(disk_.handed, values_);
    }
    // Keyed by where the file is kept, so stores of different folders sharing a writer never
    // stand in for each other. A write that waits its turn finds the newest values when it runs.
    writer_.Submit(writeKey_, [disk = &disk_] { Write(*disk); });
}

void Preferences::Write(Disk& disk) {
    {
        std::lock_guard<std::mutex> lock(disk.handOff);
        Assign(disk.writing, disk.handed);
    }
    const Values& values = disk.writing;
    json object = json::object();
    for (const auto& entry : values) {
        std::visit([&object, &entry](const auto& v) { object[entry.first] = v; }, entry.second);
    }
    // Invalid UTF-8 in a text is replaced rather than thrown: a save must not fail over one text.
    const std::string text = object.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    if (disk.written == text) {
        return;  // a finished write or the load left exactly this
    }
    Storage& storage = disk.storage;

    // The previous good file becomes the backup; a damaged one is set aside, never backed up.
    // Without a backup the save still goes on: the new file is worth more than the old copy.
    const ReadResult previous = ReadObject(storage, kKey);
    if (previous.state == FileState::Damaged) {
        SetAside(storage, kKey, previous.problem);
    } else if (previous.state == FileState::Good && !storage.Copy(kKey, kBackupKey, nullptr)) {
        Log::Line("preferences: could not keep the backup " + storage.Where(kBackupKey));
    }

    std::string error;
    if (!storage.Replace(kKey, text, &error)) {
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
