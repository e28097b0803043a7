#pragma once
// The rewarded-video service the game calls: handles that load one ad of an ad unit each, report
// loaded, earned reward and closed, and show their video full-screen. Events are raised on the
// provider's own thread: a subscriber hands its work to the frame thread before touching the game.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Event.h"

namespace Platform {

class AdsService;

class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
public:
    enum class State { Empty, Loading, Loaded, NoFill, Showing, Used };

    RewardedAd(AdsService& service, std::string adUnitId) : service_(&service), adUnitId_(std::move(adUnitId)) {}
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

    Event<> OnAdLoaded;
    Event<> OnUserEarnedReward;
    Event<> OnAdClosed;

    // Starts loading (the default request: no keywords, no targeting).
    void LoadAd();
    // Loaded and not yet closed: a video that is showing still reports loaded.
    bool IsLoaded() const { return state_ == State::Loaded || state_ == State::Showing; }
    void Show();
    const std::string& AdUnitId() const { return adUnitId_; }
    State GetState() const { return state_; }
    void SetState(State state) { state_ = state; }

private:
    AdsService* service_;
    std::string adUnitId_;
    std::atomic<State> state_{State::Empty};
};

class AdsService {
public:
    virtual ~AdsService() = default;
    // done runs on the frame thread; nothing waits for it.
    virtual void Initialize(std::function<void()> done) = 0;
    // The mediation partner's user-consent flag.
    virtual void SetUserConsent(bool consent) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
    virtual void Load(RewardedAd& ad) = 0;
    virtual void Show(RewardedAd& ad) = 0;

    // The service the game uses; asking before the session set one stops with a log line.
    static AdsService& Current();
    static void SetCurrent(AdsService* service);
};

inline void RewardedAd::LoadAd() { service_->Load(*this); }
inline void RewardedAd::Show() { service_->Show(*this); }

}  // namespace Platform
