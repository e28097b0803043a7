#include "platform/engine/Preferences.h"

#include "platform/engine/Log.h"
#include "platform/engine/SessionValue.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

namespace Platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

SessionValue<Preferences*> g_current;

enum class FileState { Good, Missing, Damaged };

struct ReadResult {
    FileState state = FileState::Missing;
    json object;
    std::string problem;  // why a damaged file is damaged, for the log
};

ReadResult ReadObject(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec))) {
        return {FileState::Missing, {}, {}};
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return {FileState::Damaged, {}, "cannot be read"};
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return {FileState::Damaged, {}, "cannot be read"};
    }
    if (text.empty()) {
        return {FileState::Damaged, {}, "is empty"};
    }
    json parsed = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        return {FileState::Damaged, {}, "is not valid JSON"};
    }
    if (!parsed.is_object()) {
        return {FileState::Damaged, {}, "is not a JSON object"};
    }
    return {FileState::Good, std::move(parsed), {}};
}

std::string Utc(std::time_t when) {
    std::tm parts{};
    gmtime_r(&when, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

// Renames a damaged file to a name of its own so that nothing ever overwrites it: the player's
// progress may still be recoverable from it by hand.
void SetAside(const fs::path& file, const std::string& problem) {
    const std::string stem = file.filename().string() + ".damaged-" + Utc(std::time(nullptr));
    fs::path aside = file.parent_path() / stem;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) {
        aside = file.parent_path() / (stem + "-" + std::to_string(n));
    }
    fs::rename(file, aside, ec);
    if (ec) {
        Log::Line("preferences: " + file.string() + " " + problem + " and could not be set aside (" + ec.message() +
                  ")");
        return;
    }
    Log::Line("preferences: " + file.string() + " " + problem + "; kept it as " + aside.string());
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool SyncFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

// Makes renames and links in the folder durable. Some file systems cannot sync a folder
// (EINVAL); there the rename is as durable as that file system allows.
bool SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

std::string ErrnoText() { return std::strerror(errno); }

}  // namespace

Preferences::Preferences(std::filesystem::path folder) : folder_(std::move(folder)) { Load(); }

Preferences::~Preferences() {
    if (g_current == this) {
        g_current = nullptr;
    }
}

void Preferences::Load() {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        Log::Line("preferences: cannot create the data folder " + folder_.string() + " (" + ec.message() +
                  "); preferences are kept in memory only");
        return;
    }
    // A leftover prefs.json.tmp is a save that never finished: prefs.json still holds the last
    // finished one, so the temporary is ignored (the next save overwrites it).
    ReadResult main = ReadObject(FilePath());
    if (main.state == FileState::Damaged) {
        SetAside(FilePath(), main.problem);
    }
    if (main.state != FileState::Good) {
        ReadResult backup = ReadObject(BackupPath());
        if (backup.state == FileState::Good) {
            const std::string why = main.state == FileState::Missing ? FilePath().string() + " is missing; " : "";
            Log::Line("preferences: " + why + "loaded the backup " + BackupPath().string());
            main = std::move(backup);
        } else if (main.state == FileState::Damaged || backup.state == FileState::Damaged) {
            if (backup.state == FileState::Damaged) {
                SetAside(BackupPath(), backup.problem);  // else the next backup would overwrite it
            }
            const std::string why = backup.state == FileState::Missing ? "is missing" : backup.problem;
            Log::Line("preferences: the backup " + BackupPath().string() + " " + why +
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

bool Preferences::Save() {
    const auto fail = [this](const std::string& what) {
        Log::Line("preferences: could not save " + FilePath().string() + ": " + what);
        ::unlink(TempPath().c_str());
        return false;
    };
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        return fail("cannot create the folder (" + ec.message() + ")");
    }

    json object = json::object();
    for (const auto& [key, value] : values_) {
        std::visit([&object, &key](const auto& v) { object[key] = v; }, value);
    }
    // Invalid UTF-8 in a text is replaced rather than thrown: a save must not fail over one text.
    const std::string text = object.dump(2, ' ', false, json::error_handler_t::replace) + "\n";

    // 1. The temporary file, flushed to the disk before anything refers to it.
    const int fd = ::open(TempPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return fail("cannot open " + TempPath().string() + " (" + ErrnoText() + ")");
    }
    const bool partly = StopsAfter(SaveStage::TempPartlyWritten);
    const bool written = WriteAll(fd, text.data(), partly ? text.size() / 2 : text.size());
    if (partly) {
        ::close(fd);
        return false;
    }
    bool ok = written && ::fsync(fd) == 0;
    std::string error = ok ? "" : ErrnoText();
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = ErrnoText();
    }
    if (!ok) {
        return fail("cannot write " + TempPath().string() + " (" + error + ")");
    }
    if (StopsAfter(SaveStage::TempWritten)) {
        return false;
    }

    // 2. The previous good file becomes the backup; a damaged one is set aside, never backed up.
    // Without a backup the save still goes on: the new file is worth more than the old copy.
    const ReadResult previous = ReadObject(FilePath());
    if (previous.state == FileState::Damaged) {
        SetAside(FilePath(), previous.problem);
    } else if (previous.state == FileState::Good) {
        ::unlink(BackupPath().c_str());
        bool kept = ::link(FilePath().c_str(), BackupPath().c_str()) == 0;
        if (!kept) {
            // File systems without hard links get a copy.
            fs::copy_file(FilePath(), BackupPath(), fs::copy_options::overwrite_existing, ec);
            kept = !ec && SyncFile(BackupPath());
        }
        if (!kept || !SyncFolder(folder_)) {
            Log::Line("preferences: could not keep the backup " + BackupPath().string());
        }
    }
    if (StopsAfter(SaveStage::BackupKept)) {
        return false;
    }

    // 3. The atomic switch to the new file.
    if (::rename(TempPath().c_str(), FilePath().c_str()) != 0) {
        return fail("cannot rename " + TempPath().string() + " (" + ErrnoText() + ")");
    }
    if (StopsAfter(SaveStage::Renamed)) {
        return false;
    }

    // 4. The rename itself made durable.
    if (!SyncFolder(folder_)) {
        Log::Line("preferences: could not save " + FilePath().string() + ": cannot sync the folder (" + ErrnoText() +
                  ")");
        return false;
    }
    return true;
}

Preferences& Preferences::Current() {
    if (!g_current) Log::Fatal("Preferences::Current() with no store set: the session sets it");
    return *g_current;
}

void Preferences::SetCurrent(Preferences* store) { g_current = store; }

}  // namespace Platform
