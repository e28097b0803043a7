// The rate window's opening and closing under presses that come faster than its animation.
#include <gtest/gtest.h>

#include "flow/WindowAnimeManager.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "services/RateUsManger.h"
#include "support/GameFixture.h"

namespace {

using Trelvik::Pindrift::WindowAnimeManager;
using Trelvik::Plus::RateUsManger;

class RateScreen : public TestSupport::GameFixture {
protected:
    RateUsManger& Rate() { return *RateUsManger::instance; }
    float WindowX() { return engine->Find("RateWindow")->GetComponent<Platform::UiRect>()->anchoredPosition.x; }
    float BackdropAlpha() { return engine->Find("RateUI")->GetComponent<Platform::UiImage>()->color.a; }
    // Close pressed on every frame while it can be found, as a hurried player or the bot does.
    int PressCloseUntilGone(int limit) {
        int presses = 0;
        while (Shows("RateClose") && presses < limit) {
            PressButton("RateClose");
            ++presses;
        }
        return presses;
    }
};

TEST_F(RateScreen, CloseMashedEveryFrameStillEndsHiddenAndLetsGoOfTheBoard) {
    // Presses from the first frame of the slide-in, from its middle, and once it is open.
    for (double openFor : {0.0, 0.15, 0.5}) {
        SCOPED_TRACE(openFor);
        Launch(40);
        PlayFromMainScreen();
        Rate().RateUIShow();
        Seconds(openFor);
        const int presses = PressCloseUntilGone(120);
        EXPECT_LT(presses, 60) << "the close runs its course once, whatever the presses after the first";
        EXPECT_FALSE(Shows("RateUI"));
        EXPECT_FALSE(Blocked());
        TearDown();
    }
}

TEST_F(RateScreen, ReopenedWhileClosingEndsFullyShownThenClosesAgain) {
    Launch(40);
    PlayFromMainScreen();
    Rate().RateUIShow();
    Seconds(0.5);
    PressButton("RateClose");
    PressButton("RateClose");
    Seconds(0.1);
    Rate().RateUIShow();
    Seconds(0.5);
    ASSERT_TRUE(Shows("RateUI"));
    EXPECT_FLOAT_EQ(WindowX(), 0);
    EXPECT_FLOAT_EQ(BackdropAlpha(), WindowAnimeManager::kBackdropOpen.a);
    EXPECT_TRUE(Blocked());
    EXPECT_LT(PressCloseUntilGone(120), 60);
    EXPECT_FALSE(Shows("RateUI"));
    EXPECT_FALSE(Blocked());
}

}  // namespace
