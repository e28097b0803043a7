#pragma once
// Starts the analytics service once at game start: checks its dependencies, then turns
// collection on and sets the user id and the sign-up user property.
#include <memory>
#include <string>

#include "platform/analytics/Analytics.h"
#include "platform/engine/Component.h"

namespace Trelvik::Plus {

class AnalyticsManager : public Platform::ComponentOf<AnalyticsManager> {
public:
    Platform::DependencyStatus dependencyStatus = Platform::DependencyStatus::UnavailableOther;

    void OnFirstRun() override;
    void OnDestroy() override;
    void InitializeAnalytics();
    // This device's identifier for this app (never the machine's raw identifier).
    static std::string GetDeviceID();

protected:
    bool analyticsInitialized = false;

private:
    // The check answers a frame later; a manager destroyed meanwhile must not be reached.
    std::shared_ptr<AnalyticsManager*> self_;
};

}  // namespace Trelvik::Plus
