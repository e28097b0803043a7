/*
 * Brings analytics up in two steps: the first run asks for a dependency check, and the answer,
 * arriving through a callback, either runs InitializeAnalytics or logs the reason. The callback
 * reaches the manager only through a weak pointer to self_, which OnDestroy releases.
 */
#include "services/AnalyticsManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace Trelvik::Plus {

namespace {
// Empty when the engine has no system services, which GetDeviceID treats as a failed read.
std::string ReadDeviceId() {
    Platform::SystemServices* services = Platform::Engine::Current().GetServices();
    return services ? Platform::AppSpecificId(services->MachineId()) : "";
}
}  // namespace

void AnalyticsManager::OnFirstRun() {
    // The shared pointer owns just a pointer to the manager, not the manager itself, so resetting
    // it makes later lock() calls fail without touching the component's lifetime.
    self_ = std::make_shared<AnalyticsManager*>(this);
    std::weak_ptr<AnalyticsManager*> self = self_;
    Platform::AnalyticsService::Current().CheckDependencies([self](Platform::DependencyStatus status, const std::string& why) {
        auto alive = self.lock();
        if (!alive) return;
        AnalyticsManager& manager = **alive;
        manager.dependencyStatus = status;
        if (status == Platform::DependencyStatus::Available) {
            manager.InitializeAnalytics();
        } else {
            Platform::Log::Line(std::string("Could not resolve all analytics dependencies: ") +
                                Platform::ToString(status) + (why.empty() ? "" : " (" + why + ")"));
        }
    });
}

void AnalyticsManager::OnDestroy() { self_.reset(); }

void AnalyticsManager::InitializeAnalytics() {
    Platform::AnalyticsService& service = Platform::AnalyticsService::Current();
    service.SetCollectionEnabled(true);
    service.SetUserProperty("sign_up_method", "Google");
    service.SetUserId(GetDeviceID());
    analyticsInitialized = true;
}

std::string AnalyticsManager::GetDeviceID() {
    // A failed read is tried once more; the second answer stands.
    std::string id = ReadDeviceId();
    if (id.empty()) id = ReadDeviceId();
    return id;
}

}  // namespace Trelvik::Plus
