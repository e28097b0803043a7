/*
 * Keeps the session's pointer to the notification service; SetCurrent must have stored one before
 * Current is called, or the process stops with a log line.
 */
#include "platform/notify/Notifications.h"

#include "platform/engine/Log.h"
#include "platform/engine/SessionValue.h"

namespace Platform {

namespace {
SessionValue<NotificationService*> g_current;
}  // namespace

NotificationService& NotificationService::Current() {
    if (!g_current) Log::Fatal("NotificationService::Current() with no service set: the session sets it");
    return *g_current;
}

void NotificationService::SetCurrent(NotificationService* service) { g_current = service; }

}  // namespace Platform
