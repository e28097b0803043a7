/*
 * Keeps reminders in memory with the wall-clock time they are due, and shows each through the
 * session bus when Advance finds it due. The constructor probes the notification service and the
 * session scheduler once, and the later paths depend on what it found. HandOver, called directly
 * or by the destructor, turns what is still pending into timer units that make the same Notify
 * call. CancelAll clears the memory and stops those units, found by their shared name prefix.
 */
#include "platform/desktop/DesktopNotifications.h"

#include <systemd/sd-bus.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/engine/Log.h"
#include "platform/desktop/RunProgram.h"

namespace Platform::Desktop {

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
// A hung notification server must not hold the game for long.
constexpr std::uint64_t kCallTimeoutUs = 2'000'000;
// The freedesktop icon name for a reminder that is due.
constexpr const char* kIconName = "appointment-soon";

// Returns a connection the caller must release, or null with the reason in why. It counts as
// connected only after the notification service has answered a call, since a session bus may run
// without one.
sd_bus* Connect(const std::string& address, std::string& why) {
    sd_bus* bus = nullptr;
    int r = 0;
    if (address.empty()) {
        r = sd_bus_open_user(&bus);
    } else if ((r = sd_bus_new(&bus)) >= 0) {
        // Marking the connection as a bus client makes sd_bus_start perform the Hello exchange
        // that a message bus expects before other calls.
        if ((r = sd_bus_set_address(bus, address.c_str())) >= 0 && (r = sd_bus_set_bus_client(bus, 1)) >= 0)
            r = sd_bus_start(bus);
    }
    // sd-bus returns negative errno values, hence strerror(-r). Its unref functions accept null,
    // so a failed open needs no separate case.
    if (r < 0) {
        why = std::string("no session bus (") + std::strerror(-r) + ")";
        sd_bus_unref(bus);
        return nullptr;
    }
    // The service answers (or is started for us) or there is none.
    sd_bus_message* call = nullptr;
    sd_bus_message* reply = nullptr;
    sd_bus_error error{};  // SD_BUS_ERROR_NULL is a C compound literal
    r = sd_bus_message_new_method_call(bus, &call, kService, kPath, kInterface, "GetServerInformation");
    if (r >= 0) r = sd_bus_call(bus, call, kCallTimeoutUs, &error, &reply);
    // A remote failure carries its own message; without one, the errno has to serve. The text is
    // copied into why before the error is freed.
    if (r < 0) why = std::string("no notification service on the session bus (") +
                     (error.message ? error.message : std::strerror(-r)) + ")";
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
    sd_bus_message_unref(call);
    if (r < 0) {
        sd_bus_flush_close_unref(bus);
        return nullptr;
    }
    return bus;
}

// Looks for the private socket of the user's systemd manager. The error_code overload turns a
// failed lookup into false instead of an exception.
bool UserManagerPresent() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "systemd/private", ec);
}

// systemd expands "$NAME" in a service's command: a text's own dollar signs are doubled.
std::string Literal(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '$') out += '$';
        out += c;
    }
    return out;
}

}  // namespace

DesktopNotifications::DesktopNotifications(DesktopNotificationOptions options) : options_(std::move(options)) {
    std::string why;
    bus_ = Connect(options_.busAddress, why);
    scheduler_ = options_.schedulerPresent.value_or(UserManagerPresent());
    if (!bus_ && !scheduler_)
        Log::Line("Reminders: " + why + " and no session scheduler; the game goes on without reminders");
    else if (!bus_)
        Log::Line("Reminders: " + why + "; only reminders pending at quit are kept, by the session scheduler");
    else if (!scheduler_)
        Log::Line("Reminders: no session scheduler; reminders still pending at quit are dropped");
}

DesktopNotifications::~DesktopNotifications() {
    // Does nothing if HandOver was already called at quit.
    HandOver();
    if (bus_) sd_bus_flush_close_unref(bus_);
}

double DesktopNotifications::Now() const {
    if (options_.clock) return options_.clock();
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Stores an absolute time: a delay of 3600 s set at 1000 is due at 4600, however often or rarely
// Advance runs.
void DesktopNotifications::Schedule(const Reminder& reminder) { pending_.push_back({reminder, Now() + reminder.delaySeconds}); }

void DesktopNotifications::CancelAll() {
    pending_.clear();
    // Stops timers even when nothing is pending here, because they may come from an earlier run
    // that handed its reminders over.
    if (scheduler_) {
        std::vector<std::string> stop = options_.stopper;
        // A pattern that systemctl itself matches against its loaded units.
        stop.push_back(options_.unitPrefix + "-*.timer");
        if (RunProgram(stop) != 0) Log::Line("Reminders: the session scheduler did not stop the reminders' timers");
    }
}

void DesktopNotifications::Advance(const Time& /*time*/) {
    if (pending_.empty()) return;
    const double now = Now();
    // The comma makes the result true whatever Show returns, so a due reminder is tried once and
    // then removed.
    std::erase_if(pending_, [&](const Pending& p) { return p.due <= now && (Show(p.reminder), true); });
}

// No value means there is nothing to wait for; an overdue reminder gives 0, not a negative wait.
std::optional<double> DesktopNotifications::SecondsToWork(const Time& /*time*/) const {
    if (pending_.empty()) return std::nullopt;
    double soonest = pending_.front().due;
    for (const Pending& p : pending_) soonest = std::min(soonest, p.due);
    return std::max(0.0, soonest - Now());
}

bool DesktopNotifications::Show(const Reminder& r) {
    if (!bus_) return false;
    sd_bus_message* call = nullptr;
    sd_bus_message* reply = nullptr;
    sd_bus_error error{};  // SD_BUS_ERROR_NULL is a C compound literal
    int ok = sd_bus_message_new_method_call(bus_, &call, kService, kPath, kInterface, "Notify");
    // The arguments follow the Notify signature: the id 0 replaces no earlier notification, the
    // two zeros are the lengths of the empty action and hint arrays, and -1 leaves the display
    // time to the server.
    if (ok >= 0)
        ok = sd_bus_message_append(call, "susssasa{sv}i", options_.appName.c_str(), 0u, kIconName, r.title.c_str(),
                                   r.text.c_str(), 0, 0, -1);
    if (ok >= 0) ok = sd_bus_call(bus_, call, kCallTimeoutUs, &error, &reply);
    if (ok < 0)
        Log::Line(std::string("Reminders: the notification service did not take a reminder (") +
                  (error.message ? error.message : std::strerror(-ok)) + ")");
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
    sd_bus_message_unref(call);
    return ok >= 0;
}

std::vector<std::string> DesktopNotifications::TimerCommand(int number, const Reminder& r, double secondsLeft) const {
    std::vector<std::string> argv = options_.scheduler;
    // Rounds up to whole seconds and keeps at least one: 12.2 becomes 13, and a reminder already 3
    // s overdue becomes 1.
    const long long seconds = std::max(1LL, static_cast<long long>(std::ceil(secondsLeft)));
    // RemainAfterElapse=no and --collect let systemd unload the units when they are done, which
    // frees their names. The busctl part repeats the call in Show, so a change to one belongs in
    // the other. Literal guards the free texts against systemd's expansion of "$".
    const std::vector<std::string> rest = {
        "--unit=" + options_.unitPrefix + "-" + std::to_string(number),
        "--description=" + options_.appName + " reminder",
        "--on-active=" + std::to_string(seconds) + "s",
        "--timer-property=AccuracySec=1s",
        "--timer-property=RemainAfterElapse=no",
        "--collect",
        "--quiet",
        "--",
        // "--" before the verb: a text such as "-1 life" stays an argument.
        "busctl", "--user", "--", "call", kService, kPath, kInterface, "Notify", "susssasa{sv}i",
        Literal(options_.appName), "0", kIconName, Literal(r.title), Literal(r.text), "0", "0", "-1",
    };
    argv.insert(argv.end(), rest.begin(), rest.end());
    return argv;
}

void DesktopNotifications::HandOver() {
    if (handedOver_) return;
    // Set before any work, so a direct call followed by the destructor cannot schedule the same
    // reminders twice.
    handedOver_ = true;
    if (pending_.empty()) return;
    if (!scheduler_) {
        Log::Line("Reminders: " + std::to_string(pending_.size()) + " pending at quit are dropped: no session scheduler");
        return;
    }
    // One reading of the clock serves the whole loop, although starting the timers takes time: a
    // reminder due at 4600 with now at 4000 gets 600 s.
    const double now = Now();
    int number = 0;
    for (const Pending& p : pending_) {
        if (RunProgram(TimerCommand(++number, p.reminder, p.due - now)) != 0)
            Log::Line("Reminders: the session scheduler did not take reminder " + std::to_string(number));
    }
    Log::Line("Reminders: " + std::to_string(number) + " left with the session scheduler");
    pending_.clear();
}

}  // namespace Platform::Desktop
