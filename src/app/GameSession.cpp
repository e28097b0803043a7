#include "app/GameSession.h"

#include "app/GameScene.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Resources.h"
#include "platform/tween/TweenTargets.h"

namespace Trelvik::Pindrift {

GameSession::GameSession(Platform::Preferences& store, Platform::EngineConfig config,
                         const std::filesystem::path& assets, Platform::Display* display, Platform::SoundDevice* sound)
    : analytics_(store.GetStorage(), "analytics.jsonl"), texts_(Platform::Localization::FolderSource(assets / "text")) {
    Platform::Preferences::SetCurrent(&store);
    Platform::AnalyticsService::SetCurrent(&analytics_);
    Platform::Tweens::SetCurrent(&tweens_);
    Platform::Localization::SetCurrent(&texts_);
    engine_ = std::make_unique<Platform::Engine>(config, display, sound);
    engine_->GetResources().SetAssetsDir(assets.string());
    engine_->SetStorage(&store.GetStorage(), &store.GetWriter());
    Platform::DriveTweens(*engine_, tweens_);
}

GameSession::~GameSession() {
    engine_.reset();
    // The locators are session values too: the scope, destroyed last, clears them.
}

void GameSession::LoadGameScene(Platform::Resources* resources,
                                const std::function<void(Platform::Engine&)>& configure) {
    engine_->LoadScene([&](Platform::Engine& e) {
        ComposeGameScene(e, resources);
        if (configure) configure(e);
    });
}

}  // namespace Trelvik::Pindrift
