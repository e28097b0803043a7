#pragma once
// Reminders on a Linux desktop. While the game runs (in the background: the game cancels them
// when it returns), a reminder whose due time comes is shown through the freedesktop
// notification service on the session bus. What is still pending at quit goes to the user's
// session scheduler as one systemd user timer each, started with argument lists only; the timer
// shows it through the same service. Cancel-all removes pending reminders from both. Without
// either service one log line says what is missing.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/notify/Notifications.h"

struct sd_bus;

namespace Platform::Desktop {

struct DesktopNotificationOptions {
    std::string appName = "Pindrift";
    std::string busAddress;                       // empty: the user's session bus
    std::string unitPrefix = "pindrift-reminder";  // timer units are PREFIX-1, PREFIX-2, ...
    std::vector<std::string> scheduler = {"systemd-run", "--user"};
    std::vector<std::string> stopper = {"systemctl", "--user", "stop"};
    std::optional<bool> schedulerPresent;  // empty: the user's service manager has its socket
    std::function<double()> clock;         // seconds on a wall clock; empty: the system's
};

class DesktopNotifications final : public NotificationService, public ClockedService {
public:
    explicit DesktopNotifications(DesktopNotificationOptions options = {});
    ~DesktopNotifications() override;
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    void Schedule(const Reminder& reminder) override;
    void CancelAll() override;
    std::size_t PendingCount() const override { return pending_.size(); }
    // Shows the reminders that are due.
    void Advance(const Time& time) override;
    // Until the soonest pending reminder is due, on the wall clock.
    std::optional<double> SecondsToWork(const Time& time) const override;
    // At quit: every pending reminder becomes a user timer for the time it has left. Once.
    void HandOver();

    bool HasNotificationService() const { return bus_ != nullptr; }
    bool HasScheduler() const { return scheduler_; }

    // The argument list that schedules one reminder (the game never builds a command text).
    std::vector<std::string> TimerCommand(int number, const Reminder& reminder, double secondsLeft) const;

private:
    double Now() const;
    bool Show(const Reminder& reminder);

    DesktopNotificationOptions options_;
    sd_bus* bus_ = nullptr;
    bool scheduler_ = false;
    bool handedOver_ = false;
    struct Pending {
        Reminder reminder;
        double due;
    };
    std::vector<Pending> pending_;
};

}  // namespace Platform::Desktop
