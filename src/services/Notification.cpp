/*
 * Keeps reminders pending only while the app is away: going to the background or quitting runs
 * SendNotification, and starting or returning runs CleanNotification. SendNotification clears
 * first, so a background event followed by a quit leaves one set of eight, not two.
 */
#include "services/Notification.h"

#include <array>

#include "flow/Constant.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/notify/Notifications.h"
#include "services/NotificationConfig.h"

namespace Trelvik::Plus {

void Notification::OnFirstRun() { CleanNotification(); }

void Notification::OnBackground(bool paused) {
    Platform::Log::Line(std::string("OnBackground ") + (paused ? "True" : "False"));
    if (paused)
        SendNotification();
    else
        CleanNotification();
}

void Notification::OnQuit() { SendNotification(); }

void Notification::SendNotification() {
    // The eight replace whatever is pending.
    CleanNotification();
    // Checked after the cancel, so with reminders off nothing older stays pending either.
    if (!RemindersOn()) return;
    // The texts must be filled before the table below takes pointers to them.
    NotificationConfig::Build();
    using C = NotificationConfig;
    const std::array<std::pair<int, const std::string*>, 8> schedule{{
        {259200, &C::day3_text.Get()},
        {604800, &C::day7_text.Get()},
        {4500, &C::lift_full.Get()},
        {86400, &C::next_day_text.Get()},
        {150000, &C::day3_text.Get()},
        {300000, &C::day7_text.Get()},
        {40000, &C::lift_full.Get()},
        {20000, &C::next_day_text.Get()},
    }};
    Platform::NotificationService& service = Platform::NotificationService::Current();
    for (const auto& [delay, text] : schedule)
        service.Schedule({static_cast<double>(delay), C::NoticeTitle, *text, {1.0f, 0.3f, 0.15f, 1.0f}, "bell"});
}

void Notification::CleanNotification() { Platform::NotificationService::Current().CancelAll(); }

bool Notification::RemindersOn() { return Platform::Preferences::Current().GetInt(Pindrift::Constant::REMINDERS, 1) != 0; }

// Only stores the choice; SendNotification reads it the next time it runs.
void Notification::SetRemindersOn(bool on) {
    Platform::Preferences& prefs = Platform::Preferences::Current();
    prefs.SetInt(Pindrift::Constant::REMINDERS, on ? 1 : 0);
    prefs.Save();
}

}  // namespace Trelvik::Plus
