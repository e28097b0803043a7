/*
 * Chooses between the store's review flow and the game's own window. RateUIAutoShow filters and
 * counts its calls; when a prompt is due, IN_APP_RATE decides which form appears. IE_Review
 * updates that preference from the outcome, so a review flow that ends without error makes the
 * next automatic prompt use the window, while a failed request falls back to the window at once.
 * NeverShow and OpenUrl set AUTO_SHOW_RATE, which holds back automatic prompts while it is
 * non-zero.
 */
#include "services/RateUsManger.h"

#include "flow/Constant.h"
#include "flow/WindowAnimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Preferences.h"
#include "platform/review/Review.h"

namespace Trelvik::Plus {

using Platform::Preferences;
using Pindrift::Constant;

void RateUsManger::RateUIShow() {
    // The window animation opens the window and keeps taps from the board until it has closed.
    auto* anime = GetObject().GetComponent<Pindrift::WindowAnimeManager>();
    if (!RateUI || !anime) {
        Platform::Log::Line("RateUIShow: the scene has no rate window");
        return;
    }
    anime->ShowWindowAnime();
}

void RateUsManger::RateUIHide() {
    // Hidden even when the window is already closed, so a later RateUIShow on its own does not
    // bring it up.
    if (NeverBtn) NeverBtn->SetActive(false);
    // A closed window has nothing to animate.
    if (!RateUI || !RateUI->ActiveSelf()) return;
    if (auto* anime = GetObject().GetComponent<Pindrift::WindowAnimeManager>()) anime->HideWindowAnime();
}

void RateUsManger::NeverShow() {
    Preferences& prefs = Preferences::Current();
    prefs.SetInt(Constant::AUTO_SHOW_RATE, 1);
    prefs.Save();
    RateUIHide();
}

void RateUsManger::OpenUrl() {
    Platform::SystemServices* services = GetEngine().GetServices();
    if (services && services->OpenUrl(DesktopLink))
        Platform::Log::Line("OpenUrl: opened the store page " + DesktopLink);
    else
        Platform::Log::Line("OpenUrl: the store page " + DesktopLink + " could not be opened");
    Preferences& prefs = Preferences::Current();
    prefs.SetInt(Constant::AUTO_SHOW_RATE, 1);
    prefs.Save();
}

void RateUsManger::OpenReview() { StartRoutine(IE_Review()); }

void RateUsManger::RateUIAutoShow() {
    Preferences& prefs = Preferences::Current();
    // Calls before level 30 return here uncounted.
    if (prefs.GetInt(Constant::LAST_LEVEL_PLAYED, 0) < 30) return;
    const int c = prefs.GetInt(Constant::SHOW_RATE, 0);
    if (prefs.GetInt(Constant::AUTO_SHOW_RATE, 0) != 0) return;
    // Counts 0 to 14 only advance, so fifteen calls pass quietly and the sixteenth, finding 15,
    // prompts.
    if (c <= 14) {
        prefs.SetInt(Constant::SHOW_RATE, c + 1);
        prefs.Save();
        return;
    }
    if (prefs.GetInt(Constant::IN_APP_RATE, 0) != 0) {
        RateUIShow();
        if (NeverBtn && RateUI) NeverBtn->SetActive(true);
    } else {
        StartRoutine(IE_Review());
    }
    // Starts the next round of sixteen.
    prefs.SetInt(Constant::SHOW_RATE, 0);
    prefs.Save();
}

Platform::Routine RateUsManger::IE_Review() {
    Platform::ReviewService& client = Platform::ReviewService::Current();
    auto request = client.RequestReviewFlow();
    while (!request->IsDone()) co_await Platform::WaitNextFrame{};
    // The result is used only after this check; a failure also clears IN_APP_RATE, so the next
    // automatic prompt tries the review flow again.
    if (request->Error() != Platform::ReviewErrorCode::NoError) {
        Platform::Log::Line(std::string("requestFlowOperation:") + Platform::ToString(request->Error()));
        Preferences::Current().SetInt(Constant::IN_APP_RATE, 0);
        RateUIShow();
        if (NeverBtn && RateUI) NeverBtn->SetActive(true);
        co_return;
    }
    auto launch = client.LaunchReviewFlow(request->Result());
    while (!launch->IsDone()) co_await Platform::WaitNextFrame{};
    // A failed launch changes no preference and opens no window.
    if (launch->Error() == Platform::ReviewErrorCode::NoError) {
        Preferences::Current().SetInt(Constant::IN_APP_RATE, 1);
        Platform::Log::Line("open review over !");
    }
}

}  // namespace Trelvik::Plus
