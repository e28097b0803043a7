#include "platform/analytics/Analytics.h"

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/analytics/Sha256.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SessionValue.h"

namespace Platform {

namespace {
SessionValue<AnalyticsService*> g_current;

std::string UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}
}  // namespace

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

AnalyticsService& AnalyticsService::Current() {
    if (!g_current) Log::Fatal("AnalyticsService::Current() with no service set: the session sets it");
    return *g_current;
}
void AnalyticsService::SetCurrent(AnalyticsService* service) { g_current = service; }

LocalAnalytics::LocalAnalytics(Storage& storage, std::string key) : storage_(storage), key_(std::move(key)) {}

void LocalAnalytics::CheckDependencies(std::function<void(DependencyStatus, const std::string&)> done) {
    std::string why;
    const bool ok = storage_.Append(key_, {}, &why);
    const DependencyStatus status = ok ? DependencyStatus::Available : DependencyStatus::UnavailablePermission;
    // The answer comes back on the frame thread, as a remote service's would.
    auto report = [done = std::move(done), status, why] { done(status, why); };
    if (Engine::HasCurrent())
        Engine::Current().RunOnMainThread(std::move(report));
    else
        report();
}

void LocalAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    nlohmann::json props = properties_.empty() ? nlohmann::json::object() : nlohmann::json::parse(properties_);
    props[name] = value;
    properties_ = props.dump();
}

void LocalAnalytics::LogEvent(const std::string& name, const std::string& parameter, double value) {
    if (!collecting_) return;
    nlohmann::json event;
    event["name"] = name;
    event["params"] = {{parameter, value}};
    event["time"] = UtcNow();
    if (!userId_.empty()) event["user"] = userId_;
    if (!properties_.empty()) event["userProperties"] = nlohmann::json::parse(properties_);
    std::string why;
    if (!storage_.Append(key_, event.dump() + '\n', &why))
        throw std::runtime_error("analytics log cannot be written: " + why);
}

std::string AppSpecificId(const std::string& machineId) {
    if (machineId.empty()) return "";
    return ToHex(HmacSha256(machineId, "Trelvik.Pindrift analytics user"));
}

}  // namespace Platform
