/*
 * Turns provider events into a refill cycle: creating a handle starts its load, and a load, close
 * or reward event comes back on the frame thread and ends in SetAds, which picks the ad to show.
 * ShowRewardBasedVideo presents that pick and then refills the slots. The reward is settled in
 * HandleUserEarnedReward, which reads the mode set before the show. The queued handlers go through
 * self_, so OnCreate must have run before an ad is created.
 */
#include "services/RAD.h"

#include <array>

#include "flow/Constant.h"
#include "flow/UnlockManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "services/DataManager.h"

namespace Trelvik::Plus {

void RAD::OnCreate() {
    RADs = this;
    self_ = std::make_shared<RAD*>(this);
}

void RAD::OnFirstRun() {
    Platform::AdsService::Current().SetUserConsent(true);
    RequestAds();
    ResetTime();
}

void RAD::OnDestroy() {
    self_.reset();
    // Cleared only if still ours, so a newer manager that has registered itself stays reachable.
    if (RADs == this) RADs = nullptr;
}

RAD::AdHandle RAD::CreateAndLoadRewardedAd(const std::string& adUnitId) {
    AdHandle ad = Platform::AdsService::Current().CreateRewardedAd(adUnitId);
    Platform::Engine* engine = &GetEngine();
    std::weak_ptr<RAD*> self = self_;
    // Raised on the provider's thread: only the hand-over happens there.
    const auto onFrameThread = [engine, self](void (RAD::*handler)()) {
        return [engine, self, handler] {
            engine->RunOnMainThread([self, handler] {
                if (auto alive = self.lock()) ((**alive).*handler)();
            });
        };
    };
    // Subscribed before LoadAd, so an ad that loads at once cannot raise its event unheard.
    ad->OnAdLoaded.Subscribe(this, onFrameThread(&RAD::HandleRewardedAdLoaded));
    ad->OnUserEarnedReward.Subscribe(this, onFrameThread(&RAD::HandleUserEarnedReward));
    ad->OnAdClosed.Subscribe(this, onFrameThread(&RAD::HandleRewardedAdClosed));
    ad->LoadAd();
    return ad;
}

void RAD::RequestAds() {
    const std::array<std::pair<AdHandle*, const std::string*>, 6> slots{{
        {&H1, &adUnitIdHigh},
        {&H2, &adUnitIdHigh},
        {&M1, &adUnitIdMiddle},
        {&M2, &adUnitIdMiddle},
        {&A1, &adUnitIdAll},
        {&A2, &adUnitIdAll},
    }};
    // A slot still loading counts as not loaded: it too gets a new handle.
    for (auto [slot, unit] : slots)
        if (!*slot || !(*slot)->IsLoaded()) *slot = CreateAndLoadRewardedAd(*unit);
    SetAds();
}

void RAD::SetAds() {
    AdList = {H1, H2, M1, M2, A1, A2};
    // Runs from last to first so the highest tier overwrites the rest: with M1 (2) and A1 (4)
    // loaded, IDtoShow becomes 4, then 2. With none loaded the previous pick stays, so
    // ShowRewardBasedVideo and VideoReady test IsLoaded again.
    for (int i = static_cast<int>(AdList.size()) - 1; i >= 0; --i) {
        const AdHandle& ad = AdList[static_cast<std::size_t>(i)];
        if (ad && ad->IsLoaded()) {
            AdToShow = ad;
            IDtoShow = i;
        }
    }
}

void RAD::ShowRewardBasedVideo() {
    if (AdToShow && AdToShow->IsLoaded())
        AdToShow->Show();
    else
        Platform::Log::Line("Reward based video ad is not ready yet");
    RequestAds();
}

void RAD::PlayUnlcokVideo() {
    // Set before the show, because the reward handler reads it later to decide what was earned.
    mode = 0;
    ShowRewardBasedVideo();
}

void RAD::ResetTime() {
    const int stored = Platform::Preferences::Current().GetInt(Pindrift::Constant::ADS_TIMES, 0);
    if (stored != 0) Adstimes = stored + 1;
}

void RAD::NewEvent() {
    // With Adstimes at 3 this reports "Ads3" and stores 4; the count advances even without a
    // DataManager.
    const int n = Adstimes;
    Adstimes = n + 1;
    if (DataManager::instance) {
        DataManager::instance->DataUpload("Ads" + std::to_string(n));
        DataManager::instance->DataUpload("Mode" + std::to_string(mode));
    }
    Platform::Preferences::Current().SetInt(Pindrift::Constant::ADS_TIMES, Adstimes);
}

void RAD::HandleRewardedAdLoaded() {
    Platform::Log::Line("HandleRewardedAdLoaded event received");
    SetAds();
}

void RAD::HandleRewardedAdClosed() {
    Platform::Log::Line("HandleRewardedAdClosed event received");
    RequestAds();
}

void RAD::HandleUserEarnedReward() {
    Platform::Log::Line("========HandleRewardBasedVideoRewarded========");
    if (mode == 0) {
        if (Pindrift::UnlockManager::Instance)
            Pindrift::UnlockManager::Instance->UnlockNextLevel();
        else
            Platform::Log::Line("HandleUserEarnedReward: the scene has no UnlockManager");
    }
    NewEvent();
    RequestAds();
}

}  // namespace Trelvik::Plus
