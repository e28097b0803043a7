/*
 * Keeps the reminder list as a JSON array in memory and hands the whole of it to the storage
 * writer after each change. The constructor reads back what an earlier run stored. A passed due
 * time removes nothing; entries stay until CancelAll.
 */
#include "platform/notify/FileNotifications.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/engine/Log.h"

namespace Platform {

namespace {

std::string UtcIn(double seconds) {
    // The cast drops the fraction: 90.7 seconds gives a time 90 seconds from now.
    const auto at = std::chrono::system_clock::now() + std::chrono::seconds(static_cast<long long>(seconds));
    const std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

// Colours are floats: written to three places, 0.3 reads as 0.3.
double Channel(float value) { return std::round(static_cast<double>(value) * 1000) / 1000; }

}  // namespace

FileNotifications::FileNotifications(Storage& storage, StorageWriter& writer) : storage_(storage), writer_(writer) {
    const Storage::Blob blob = storage_.Read(kKey);
    if (blob.state == Storage::Blob::State::Missing) return;
    kept_ = true;
    // Without exceptions, bad JSON gives a discarded value, for which is_array is false, so it
    // lands in the damaged branch.
    nlohmann::json loaded = nlohmann::json::parse(blob.bytes, nullptr, /*allow_exceptions=*/false);
    if (blob.state == Storage::Blob::State::Found && loaded.is_array()) {
        pending_ = std::move(loaded);
    } else {
        Log::Line("Reminders: " + storage_.Where(kKey) + " is damaged; it counts as holding none");
    }
}

void FileNotifications::Schedule(const Reminder& r) {
    pending_.push_back({
        {"title", r.title},
        {"text", r.text},
        {"delay", r.delaySeconds},
        {"due", UtcIn(r.delaySeconds)},
        {"icon", r.icon},
        {"iconColor", {Channel(r.iconColor.r), Channel(r.iconColor.g), Channel(r.iconColor.b), Channel(r.iconColor.a)}},
    });
    Write();
}

void FileNotifications::CancelAll() {
    // With nothing pending, a stored list, even a damaged one, is still replaced by an empty one;
    // without one there is nothing to write.
    if (pending_.empty() && !kept_) return;
    pending_ = nlohmann::json::array();
    Write();
}

// The list becomes bytes here, before the job is queued, so later changes to pending_ cannot reach
// a waiting write.
void FileNotifications::Write() {
    kept_ = true;
    // Off the frame thread; of several changes waiting, only the newest list is written.
    writer_.Submit(storage_.Where(kKey), [storage = &storage_, bytes = pending_.dump(1) + '\n'] {
        std::string error;
        if (!storage->Replace(kKey, bytes, &error))
            Log::Line("Reminders: cannot write " + storage->Where(kKey) + " (" + error + ")");
    });
}

}  // namespace Platform
