#include "app/GameSession.h"

#include "app/GameScene.h"
#include "app/ReviewSheet.h"
#include "app/Style.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Resources.h"
#include "platform/notify/FileNotifications.h"
#include "platform/tween/TweenTargets.h"
#include "text/R3.h"

namespace Trelvik::Pindrift {

GameSession::GameSession(Platform::Preferences& store, Platform::EngineConfig config,
                         const std::filesystem::path& assets, Platform::Display* display, Platform::SoundDevice* sound,
                         ServiceSettings services)
    : analytics_(store.GetStorage(), "analytics.jsonl"), texts_(Platform::Localization::FolderSource(assets / "text")) {
    Platform::Preferences::SetCurrent(&store);
    Platform::AnalyticsService::SetCurrent(&analytics_);
    Platform::Tweens::SetCurrent(&tweens_);
    Platform::Localization::SetCurrent(&texts_);
    engine_ = std::make_unique<Platform::Engine>(config, display, sound);
    engine_->GetResources().SetAssetsDir(assets.string());
    engine_->SetStorage(&store.GetStorage(), &store.GetWriter());
    Platform::DriveTweens(*engine_, tweens_);
    engine_->AddClockedService(&analytics_);  // writes the events it holds when they are due

    ads_ = std::make_unique<Platform::LocalAds>(*engine_, services.ads);
    ads_->SetCardLook({
        .backdrop = Style::kBoard,
        .card = Style::kPanel,
        .accent = Style::kAccent,
        .ink = Style::kInk,
        .inkSoft = Style::kInkSoft,
        .track = Style::kTrack,
        .closeFace = Style::kFace,
        .cardCorner = Style::kWindowCorner,
        .captionSize = Style::kBody,
        .captionKey = std::string(R3::strings::TxtVideoReward.Key()),
    });
    review_ = std::make_unique<Platform::LocalReview>(*engine_, services.review);
    review_->SetSheet(&ReviewSheet::Present);
    share_ = std::make_unique<Platform::DesktopShare>(*engine_, store.GetStorage());
    if (!engine_->Headless() && services.windowedReminders) reminders_ = services.windowedReminders();
    if (!reminders_) reminders_ = std::make_unique<Platform::FileNotifications>(store.GetStorage(), store.GetWriter());
    // Reminders that fall due on the wall clock keep a still game from sleeping past them.
    clockedReminders_ = dynamic_cast<Platform::ClockedService*>(reminders_.get());
    if (clockedReminders_) engine_->AddClockedService(clockedReminders_);
    Platform::AdsService::SetCurrent(ads_.get());
    Platform::ReviewService::SetCurrent(review_.get());
    Platform::ShareService::SetCurrent(share_.get());
    Platform::NotificationService::SetCurrent(reminders_.get());
}

GameSession::~GameSession() {
    // Quitting still reaches the services; reminders pending then are handed on as they go.
    engine_->Quit();
    if (clockedReminders_) engine_->RemoveClockedService(clockedReminders_);
    engine_->RemoveClockedService(&analytics_);  // it writes what it holds as it goes, after the engine
    reminders_.reset();
    share_.reset();
    review_.reset();
    ads_.reset();
    engine_.reset();
    // The locators are session values too: the scope, destroyed last, clears them.
}

void GameSession::LoadGameScene(Platform::Resources* resources,
                                const std::function<void(Platform::Engine&)>& configure) {
    // The ads service starts with the scene; nothing waits for it.
    ads_->Initialize({});
    engine_->LoadScene([&](Platform::Engine& e) {
        ComposeGameScene(e, resources);
        // An empty std::function throws when called, hence the test.
        if (configure) configure(e);
    });
}

}  // namespace Trelvik::Pindrift
