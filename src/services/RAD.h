#pragma once
// The rewarded-video stock: six slots in three tiers (H1 H2, M1 M2, A1 A2), kept loading through
// the ads service; the first loaded slot in that order is the one the next show presents. A
// reward earned in mode 0 skips the level; every reward is numbered ("Ads" + n) and reported.
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/Ads.h"
#include "platform/engine/Component.h"
#include "platform/engine/SessionValue.h"

namespace Platform {
class Engine;
}

namespace Trelvik::Plus {

class RAD : public Platform::ComponentOf<RAD> {
public:
    using AdHandle = std::shared_ptr<Platform::RewardedAd>;

    static inline Platform::SessionValue<RAD*> RADs;
    std::vector<AdHandle> AdList;
    AdHandle H1, H2;
    AdHandle M1, M2;
    AdHandle A1, A2;
    AdHandle AdToShow;
    int IDtoShow = 0;
    int mode = 0;      // 0: the reward skips the level
    int Adstimes = 0;  // the number of the next reward's event
    std::string adUnitIdHigh = "pindrift-rewarded-high";
    std::string adUnitIdMiddle = "pindrift-rewarded-middle";
    std::string adUnitIdAll = "pindrift-rewarded-all";

    void OnCreate() override;
    void OnFirstRun() override;
    void OnDestroy() override;

    // Every empty or not-loaded slot gets a new handle that starts loading; then SetAds.
    void RequestAds();
    void ShowRewardBasedVideo();
    void PlayUnlcokVideo();
    void ResetTime();
    void SetAds();
    AdHandle CreateAndLoadRewardedAd(const std::string& adUnitId);
    void NewEvent();

    // Run on the frame thread (the provider raises its events on its own).
    void HandleRewardedAdLoaded();
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();

    // The ad to show is there and reports loaded (the skip-level lock asks this).
    bool VideoReady() const { return AdToShow && AdToShow->IsLoaded(); }

private:
    // Handlers are handed to the frame thread later; a manager destroyed meanwhile is not reached.
    std::shared_ptr<RAD*> self_;
};

}  // namespace Trelvik::Plus
