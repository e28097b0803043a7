#pragma once
// Local reminders: scheduled with a delay, a title, a text and a small icon's colour; cancel-all
// removes every one still pending. Nothing is reported back to the game.
#include <string>

#include "platform/engine/Math.h"

namespace Platform {

struct Reminder {
    double delaySeconds = 0;  // from the moment it is scheduled
    std::string title;
    std::string text;
    Color iconColor;
    std::string icon = "bell";
};

class NotificationService {
public:
    virtual ~NotificationService() = default;
    virtual void Schedule(const Reminder& reminder) = 0;
    virtual void CancelAll() = 0;
    // How many are pending here (for the game's logs and tests).
    virtual std::size_t PendingCount() const = 0;

    // The service the game uses; asking before the session set one stops with a log line.
    static NotificationService& Current();
    static void SetCurrent(NotificationService* service);
};

}  // namespace Platform
