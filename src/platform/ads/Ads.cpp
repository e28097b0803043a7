/*
 * Keeps the session's ads service as a plain pointer that is never deleted here, so the service
 * must outlive its use.
 */
#include "platform/ads/Ads.h"

#include "platform/engine/Log.h"
#include "platform/engine/SessionValue.h"

namespace Platform {

namespace {
SessionValue<AdsService*> g_current;
}  // namespace

AdsService& AdsService::Current() {
    if (!g_current) Log::Fatal("AdsService::Current() with no service set: the session sets it");
    return *g_current;
}

void AdsService::SetCurrent(AdsService* service) { g_current = service; }

}  // namespace Platform
