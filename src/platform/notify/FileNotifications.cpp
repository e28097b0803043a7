#include "platform/notify/FileNotifications.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>
#include <system_error>

#include "platform/engine/Log.h"

namespace Platform {

namespace {

std::string UtcIn(double seconds) {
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

FileNotifications::FileNotifications(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::ifstream in(File(), std::ios::binary);
    if (!in) return;
    nlohmann::json loaded = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (loaded.is_array()) {
        pending_ = std::move(loaded);
    } else {
        Log::Line("Reminders: " + File().string() + " is damaged; it counts as holding none");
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
    if (pending_.empty() && !std::filesystem::exists(File())) return;
    pending_ = nlohmann::json::array();
    Write();
}

void FileNotifications::Write() {
    // A whole file or the previous one: written beside, then renamed over.
    const std::filesystem::path temp = folder_ / "notifications.json.tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << pending_.dump(1) << '\n';
        if (!out.flush()) {
            Log::Line("Reminders: cannot write " + temp.string());
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, File(), ec);
    if (ec) Log::Line("Reminders: cannot write " + File().string() + " (" + ec.message() + ")");
}

}  // namespace Platform
