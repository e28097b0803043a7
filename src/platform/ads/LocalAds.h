#pragma once
// Our own rewarded-video provider: each load gets an ad with the chance `fill`, `load` seconds
// after it was asked for, on the engine's real-time clock; a shown ad plays a full-screen card
// (VideoCard) for `video` seconds while the game behind stands still. Events are raised on the
// provider's own thread. The frame thread waits for each batch to be raised, so what the
// subscribers hand back arrives in that same frame and seeded headless runs repeat exactly.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/Ads.h"
#include "platform/ads/AdsSettings.h"
#include "platform/ads/VideoCard.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"

namespace Platform {

class LocalAds final : public AdsService, public ClockedService {
public:
    // Registers with the engine's clock; the fill draws have a generator of their own (from the
    // engine's seed), so ads never change the game's random numbers.
    LocalAds(Engine& engine, AdsSettings settings);
    ~LocalAds() override;
    LocalAds(const LocalAds&) = delete;
    LocalAds& operator=(const LocalAds&) = delete;

    void Initialize(std::function<void()> done) override;
    void SetUserConsent(bool consent) override { consent_ = consent; }
    bool UserConsent() const { return consent_; }
    std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;
    void Load(RewardedAd& ad) override;
    void Show(RewardedAd& ad) override;
    void Advance(const Time& time) override;
    // Loads and a playing video count on the engine's clock: every frame until they end.
    std::optional<double> SecondsToWork(const Time& time) const override;

    const AdsSettings& Settings() const { return settings_; }
    void SetCardLook(VideoCardLook look) { look_ = std::move(look); }
    bool VideoShowing() const { return showing_ != nullptr; }
    // Seconds of video left (0 once it has played to its end).
    double VideoRemaining() const;
    bool VideoRewarded() const { return rewarded_; }
    // The card's close button: the video ends at this frame's advance (before its end: no reward).
    void CloseVideo();
    // The card tells when its scene destroyed it.
    void CardGone() { card_ = nullptr; }
    // The provider's own thread, on which events are raised.
    std::thread::id ThreadId() const { return thread_.get_id(); }

private:
    void RaiseOnOwnThread(std::vector<std::function<void()>> events);
    void EndVideo();
    void Work();

    Engine& engine_;
    AdsSettings settings_;
    VideoCardLook look_;
    Random random_;
    bool consent_ = false;

    struct PendingLoad {
        std::shared_ptr<RewardedAd> ad;  // held: a handle the game dropped still finishes its load
        double due;
        bool fills;
    };
    std::vector<PendingLoad> loading_;

    std::shared_ptr<RewardedAd> showing_;
    double videoDue_ = 0;
    double lastAdvance_ = 0;  // the clock at the last advance (a float frame time drifts)
    bool rewarded_ = false;
    bool closeRequested_ = false;
    float pausedTimeScale_ = 1;
    Object* card_ = nullptr;

    std::mutex mutex_;
    std::condition_variable wake_, raised_;
    std::vector<std::function<void()>> batch_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace Platform
