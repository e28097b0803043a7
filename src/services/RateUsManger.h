#pragma once
// Asks the player for a rating: the store's review sheet through our review service, or the
// game's own rate window (open the store page, or never again). The automatic check counts its
// calls from level 30 on and prompts at every 16th counted call until the player has opened the
// store page or said never.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SessionValue.h"

namespace Platform {
class Object;
}

namespace Trelvik::Plus {

class RateUsManger : public Platform::ComponentOf<RateUsManger> {
public:
    Platform::Object* RateUI = nullptr;    // the rate window's root; scene-supplied
    Platform::Object* NeverBtn = nullptr;  // shown after the automatic prompt or a failed review request
    static inline Platform::SessionValue<RateUsManger*> instance;
    // The phone store's link, and the store's web page for a desktop, which has no market handler.
    std::string Link = "market://details?id=com.trelvik.pindrift";
    std::string DesktopLink = "https://play.google.com/store/apps/details?id=com.trelvik.pindrift";

    void OnCreate() override { instance = this; }
    void OnFirstRun() override { RateUIHide(); }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    void RateUIAutoShow();
    void RateUIShow();
    void RateUIHide();
    void NeverShow();
    void OpenUrl();
    void OpenReview();
    Platform::Routine IE_Review();
};

}  // namespace Trelvik::Plus
