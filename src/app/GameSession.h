#pragma once
// One game session: the services a running game needs, wired in one place (the engine, its
// tweens, the texts, the analytics log, rewarded videos, reminders, review and share), each made
// the current one for game code and let go of in the reverse order (the engine quits first:
// quitting still reaches the others). Every value
// that lasts "for the run" (static instances, the input block, events, the locators) is reset
// when the session begins and when it ends, so sessions can follow each other in one process.
// The app, the tests and the benchmarks all run the game through it. The preferences store is
// the caller's, opened before; its storage and writer serve the whole session.
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/ads/LocalAds.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SessionValue.h"
#include "platform/locale/Localization.h"
#include "platform/notify/Notifications.h"
#include "platform/review/Review.h"
#include "platform/share/Share.h"
#include "platform/tween/Tweens.h"

namespace Platform {
class Preferences;
}

namespace Trelvik::Pindrift {

// How the platform's services behave in this session (the command line sets them).
struct ServiceSettings {
    Platform::AdsSettings ads;
    Platform::ReviewSettings review;
    // The platform's reminders for a windowed game (the desktop's notification service); none, or
    // a headless game: reminders are kept in notifications.json of the store's storage.
    std::function<std::unique_ptr<Platform::NotificationService>()> windowedReminders;
};

class GameSession {
public:
    // Analytics go to analytics.jsonl in the store's storage; texts and sounds come from the assets
    // folder. Without a display the game is headless.
    GameSession(Platform::Preferences& store, Platform::EngineConfig config, const std::filesystem::path& assets,
                Platform::Display* display = nullptr, Platform::SoundDevice* sound = nullptr,
                ServiceSettings services = {});
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Platform::Engine& GetEngine() { return *engine_; }
    // Our review service, to which the scene gives its review sheet.
    Platform::LocalReview& GetReview() { return *review_; }
    Platform::LocalAnalytics& GetAnalytics() { return analytics_; }

    // Loads the game scene; sounds come through resources when given. `configure` runs inside the
    // load, after the scene is composed and before its first run.
    void LoadGameScene(Platform::Resources* resources, const std::function<void(Platform::Engine&)>& configure = {});

private:
    Platform::SessionScope scope_;  // first: reset before anything is set, and after all is gone
    Platform::LocalAnalytics analytics_;
    Platform::Tweens tweens_;
    Platform::Localization texts_;
    std::unique_ptr<Platform::Engine> engine_;
    // Made with the engine, let go of after it has quit and before it goes.
    std::unique_ptr<Platform::LocalAds> ads_;
    std::unique_ptr<Platform::LocalReview> review_;
    std::unique_ptr<Platform::DesktopShare> share_;
    std::unique_ptr<Platform::NotificationService> reminders_;
    Platform::ClockedService* clockedReminders_ = nullptr;
};

}  // namespace Trelvik::Pindrift
