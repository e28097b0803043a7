#pragma once
// The analytics service the game reports to: events with one named parameter, a user id, a user
// property and a dependency check whose result comes back on the frame thread.
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Backend.h"
#include "platform/engine/Engine.h"

namespace Platform {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* ToString(DependencyStatus status);

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    // Asynchronous; done is called on the frame thread. why explains an unavailable status.
    virtual void CheckDependencies(std::function<void(DependencyStatus, const std::string& why)> done) = 0;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    // Throws std::runtime_error when the event cannot be recorded.
    virtual void LogEvent(const std::string& name, const std::string& parameter, double value) = 0;

    // The service the game uses. Asking before the app set one is a wiring error: the process
    // stops with a log line.
    static AnalyticsService& Current();
    static void SetCurrent(AnalyticsService* service);
};

// Appends each event as one JSON object per line to a log in storage (storage outlives it):
//   {"name":"start7","params":{"start7":1.0},"time":"2026-12-22T21:00:00Z","user":"..."}
// Events are held for at most kHoldAtMost and written together, as a remote service sends them in
// batches (a write an event was most of what quick play's events cost): the engine's clock writes
// them when due, going to the background and the end of the service write what is held. After a
// write failed, events are written one by one, each throwing when it cannot be, until one is kept.
class LocalAnalytics final : public AnalyticsService, public ClockedService {
public:
    static constexpr std::chrono::milliseconds kHoldAtMost{50};
    static constexpr std::size_t kHeldBytesAtMost = 16 * 1024;

    LocalAnalytics(Storage& storage, std::string key);
    ~LocalAnalytics() override;  // writes what is held; a failure is a log line
    void CheckDependencies(std::function<void(DependencyStatus, const std::string& why)> done) override;
    void SetCollectionEnabled(bool enabled) override { collecting_ = enabled; }
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetUserId(const std::string& id) override;
    void LogEvent(const std::string& name, const std::string& parameter, double value) override;

    // Writes the held events now; throws std::runtime_error when they cannot be (they are lost).
    void Flush();
    void Advance(const Time& time) override;
    std::optional<double> SecondsToWork(const Time& time) const override;
    void Settle() override;

private:
    using Clock = std::chrono::steady_clock;
    // Flush, with a failure told in a log line instead (the engine's clock, the background, the end).
    void FlushOrLog();
    void MakeTail();

    Storage& storage_;
    std::string key_;
    bool collecting_ = true;
    std::string userId_;
    std::map<std::string, std::string> userProperties_;
    std::string properties_;  // their JSON object's text, "" when none is set
    std::string tail_ = "\"}\n";  // what follows an event's time: the user, the properties, the end
    bool userUnwritable_ = false;  // the user id is not valid UTF-8: every event throws
    std::string line_;        // the event being written, kept for its room
    std::string held_;        // events not yet written, in order; room for kHeldBytesAtMost
    std::size_t heldEvents_ = 0;
    Clock::time_point heldSince_;
    bool oneByOne_ = false;  // a write failed: each event is written at once until one is kept
};

// JSON text as the analytics log writes it: a string in quotes with the escapes JSON needs (UTF-8
// kept as it is; invalid UTF-8 throws std::runtime_error), and a number.
void AppendJsonString(std::string& out, std::string_view text);
void AppendJsonNumber(std::string& out, double value);

// An identifier of this machine for this app only: HMAC-SHA-256 of an app key under the machine's
// identifier, so the machine's own identifier never leaves it. Empty when there is none.
std::string AppSpecificId(const std::string& machineId);

}  // namespace Platform
