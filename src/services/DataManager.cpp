#include "services/DataManager.h"

#include <exception>

#include "platform/analytics/Analytics.h"
#include "platform/engine/Log.h"

DataManager* DataManager::instance = nullptr;

void DataManager::OnCreate() { instance = this; }

void DataManager::DataUpload(const std::string& eventName) {
    try {
        Platform::AnalyticsService* service = Platform::AnalyticsService::Current();
        if (!service) throw std::runtime_error("no analytics service");
        service->LogEvent(eventName, eventName, 1.0);
    } catch (const std::exception&) {
        Platform::Log::Line("AnalyticsFailed");
    }
}
