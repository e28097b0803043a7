/*
 * Publishes the component through instance at creation, so other code can send events without a
 * scene lookup; exceptions derived from std::exception end in the log.
 */
#include "services/DataManager.h"

#include <exception>

#include "platform/analytics/Analytics.h"
#include "platform/engine/Log.h"


void DataManager::OnCreate() { instance = this; }

void DataManager::DataUpload(const std::string& eventName) {
    try {
        Platform::AnalyticsService::Current().LogEvent(eventName, eventName, 1.0);
    } catch (const std::exception& e) {
        Platform::Log::Line(std::string("AnalyticsFailed: ") + e.what());
    }
}
