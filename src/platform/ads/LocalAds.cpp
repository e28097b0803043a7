#include "platform/ads/LocalAds.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/engine/Log.h"

namespace Platform {

namespace {

constexpr double kEpsilon = 1e-9;
// Keeps the fill draws apart from the game's own random numbers.
constexpr std::uint64_t kSeedSalt = 0xad5ad5ad5ad5ad5ull;

}  // namespace

LocalAds::LocalAds(Engine& engine, AdsSettings settings)
    : engine_(engine), settings_(settings), random_(engine.GetRandom().Seed() ^ kSeedSalt) {
    if (settings_.ownThread) thread_ = std::thread([this] { Work(); });
    engine_.AddClockedService(this);
}

LocalAds::~LocalAds() {
    engine_.RemoveClockedService(this);
    if (card_) engine_.Destroy(*card_);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void LocalAds::Initialize(std::function<void()> done) {
    Log::Line(fmt::format("Ads: rewarded videos of our own, fill {}, load {} s, video {} s", settings_.fill,
                          settings_.loadSeconds, settings_.videoSeconds));
    if (done) engine_.RunOnMainThread(std::move(done));
}

std::shared_ptr<RewardedAd> LocalAds::CreateRewardedAd(const std::string& adUnitId) {
    return std::make_shared<RewardedAd>(*this, adUnitId);
}

void LocalAds::Load(RewardedAd& ad) {
    ad.SetState(RewardedAd::State::Loading);
    const bool fills = random_.Value() < settings_.fill;
    loading_.push_back({ad.shared_from_this(), engine_.GetTime().unscaledTime + settings_.loadSeconds, fills});
}

void LocalAds::Show(RewardedAd& ad) {
    if (showing_) {
        Log::Line("Ads: a video is showing already; " + ad.AdUnitId() + " is not shown");
        return;
    }
    if (ad.GetState() != RewardedAd::State::Loaded) {
        Log::Line("Ads: " + ad.AdUnitId() + " is not loaded; nothing is shown");
        return;
    }
    ad.SetState(RewardedAd::State::Showing);
    showing_ = ad.shared_from_this();
    videoDue_ = engine_.GetTime().unscaledTime + settings_.videoSeconds;
    rewarded_ = closeRequested_ = false;
    // The game behind stands still, as under a full-screen video on a phone.
    pausedTimeScale_ = engine_.GetTime().timeScale;
    engine_.GetTime().timeScale = 0;
    card_ = &VideoCard::Build(engine_, *this, look_);
    Log::Line(fmt::format("Ads: showing a rewarded video of {} ({} s)", ad.AdUnitId(), settings_.videoSeconds));
}

double LocalAds::VideoRemaining() const {
    if (!showing_) return 0;
    return std::max(0.0, videoDue_ - engine_.GetTime().unscaledTime);
}

void LocalAds::CloseVideo() {
    if (showing_) closeRequested_ = true;
}

void LocalAds::EndVideo() {
    showing_->SetState(RewardedAd::State::Used);
    showing_.reset();
    engine_.GetTime().timeScale = pausedTimeScale_;
    if (card_) engine_.Destroy(*card_);
    card_ = nullptr;
}

void LocalAds::Advance(const Time& time) {
    std::vector<std::function<void()>> events;
    // Loads end in the order they were asked for (every load takes as long).
    std::erase_if(loading_, [&](const PendingLoad& load) {
        if (load.due > time.unscaledTime + kEpsilon) return false;
        if (load.fills) {
            load.ad->SetState(RewardedAd::State::Loaded);
            events.push_back([ad = load.ad] { ad->OnAdLoaded.Raise(); });
        } else {
            load.ad->SetState(RewardedAd::State::NoFill);
            Log::Line("Ads: no ad to fill " + load.ad->AdUnitId());
        }
        return true;
    });

    if (showing_) {
        // A phone pauses the video in the background: its end moves on by that time.
        if (engine_.InBackground()) videoDue_ += time.unscaledTime - lastAdvance_;
        // A return from the background sets the game's clock going: the card still covers it.
        engine_.GetTime().timeScale = 0;
        if (!rewarded_ && time.unscaledTime + kEpsilon >= videoDue_) {
            rewarded_ = true;
            events.push_back([ad = showing_] { ad->OnUserEarnedReward.Raise(); });
            // Headless, nobody is there to close it: the video closes at its end.
            if (engine_.Headless()) closeRequested_ = true;
        }
        if (closeRequested_) {
            events.push_back([ad = showing_] { ad->OnAdClosed.Raise(); });
            EndVideo();
        }
    }
    lastAdvance_ = time.unscaledTime;
    if (!events.empty()) RaiseOnOwnThread(std::move(events));
}

std::optional<double> LocalAds::SecondsToWork(const Time& /*time*/) const {
    // A video paused in the background has nothing to do until the return.
    if (!loading_.empty() || (showing_ && !engine_.InBackground())) return 0.0;
    return std::nullopt;
}

void LocalAds::RaiseOnOwnThread(std::vector<std::function<void()>> events) {
    if (!thread_.joinable()) {
        for (auto& raise : events) raise();
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    batch_ = std::move(events);
    busy_ = true;
    wake_.notify_one();
    // Waiting keeps runs repeatable: whatever the handlers hand back is queued before the frame
    // runs its handed-back tasks.
    raised_.wait(lock, [this] { return !busy_; });
}

void LocalAds::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || busy_; });
        if (busy_) {
            std::vector<std::function<void()>> events = std::move(batch_);
            batch_.clear();
            lock.unlock();
            for (auto& raise : events) raise();
            lock.lock();
            busy_ = false;
            raised_.notify_all();
        } else if (stop_) {
            return;
        }
    }
}

}  // namespace Platform
