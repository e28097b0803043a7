#pragma once
// Reminders of a headless run: the pending list is kept in notifications.json of the data folder,
// one object each (title, text, delay, due time in UTC, icon and its colour), written at every
// change. Nothing is delivered: a headless game has no desktop to show them on.
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/notify/Notifications.h"

namespace Platform {

class FileNotifications final : public NotificationService {
public:
    // Loads what an earlier run left pending (a damaged file is logged and counts as empty).
    explicit FileNotifications(std::filesystem::path folder);

    void Schedule(const Reminder& reminder) override;
    void CancelAll() override;
    std::size_t PendingCount() const override { return pending_.size(); }

    std::filesystem::path File() const { return folder_ / "notifications.json"; }

private:
    void Write();
    std::filesystem::path folder_;
    nlohmann::json pending_ = nlohmann::json::array();
};

}  // namespace Platform
