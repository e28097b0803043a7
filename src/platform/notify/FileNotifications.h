#pragma once
// Reminders of a headless run: the pending list is kept under "notifications.json" in the
// backend's storage, one object each (title, text, delay, due time in UTC, icon and its colour),
// handed to the storage writer at every change. Nothing is delivered: a headless game has no
// desktop to show them on.
#include <nlohmann/json.hpp>

#include "platform/engine/Backend.h"
#include "platform/notify/Notifications.h"

namespace Platform {

class FileNotifications final : public NotificationService {
public:
    static constexpr const char* kKey = "notifications.json";

    // Loads what an earlier run left pending (a damaged list is logged and counts as empty).
    // storage and writer outlive the service.
    FileNotifications(Storage& storage, StorageWriter& writer);

    void Schedule(const Reminder& reminder) override;
    void CancelAll() override;
    std::size_t PendingCount() const override { return pending_.size(); }

private:
    void Write();
    Storage& storage_;
    StorageWriter& writer_;
    nlohmann::json pending_ = nlohmann::json::array();
    bool kept_ = false;  // storage holds a list (maybe empty): cancelling must write
};

}  // namespace Platform
