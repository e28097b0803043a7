/*
 * Checks that a SessionValue behaves like the plain static field it wraps and that its initial
 * value returns both when a SessionScope ends and when the next one starts. The death tests then
 * ask each service locator for its current object inside a fresh session, where none has been set.
 */
#include "platform/engine/SessionValue.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/analytics/Analytics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Event.h"
#include "platform/engine/Preferences.h"
#include "platform/locale/Localization.h"
#include "platform/tween/Tweens.h"

namespace {

using Platform::SessionValue;

struct Probe {
    static inline SessionValue<int*> instance;
    static inline SessionValue<bool> block{true};
    static inline SessionValue<std::string> language{"en"};
    static inline SessionValue<Platform::Event<int>> changed;
};

TEST(SessionValue, ReadsAndWritesLikeTheFieldAndEverySessionStartsFromTheInitialValues) {
    int target = 3;
    {
        Platform::SessionScope session;
        EXPECT_EQ(Probe::instance, nullptr);
        EXPECT_TRUE(Probe::block);
        Probe::instance = &target;
        Probe::block = false;
        Probe::language = "ar";
        int raised = 0;
        // The subscription is left in place on purpose: after the scope closes, HasSubscribers
        // must be false without an unsubscribe.
        Probe::changed->Subscribe(&raised, [&](int v) { raised += v; });
        Probe::changed->Raise(2);
        EXPECT_EQ(*Probe::instance, 3);
        EXPECT_EQ(raised, 2);
        EXPECT_FALSE(Probe::block);
        EXPECT_EQ(Probe::language.Get(), "ar");
    }
    // What the session left is gone once it ended, and again when the next one begins.
    EXPECT_EQ(Probe::instance, nullptr);
    EXPECT_TRUE(Probe::block);
    EXPECT_EQ(Probe::language.Get(), "en");
    EXPECT_FALSE(Probe::changed->HasSubscribers());
    // Written between two sessions, so only the start of the next one can bring back true.
    Probe::block = false;
    Platform::SessionScope next;
    EXPECT_TRUE(Probe::block);
}

// An unset locator is a wiring error: one line naming it, and the process stops in every build.
TEST(SessionValueDeathTest, EveryLocatorAskedBeforeTheSessionSetItNamesItselfAndStops) {
    // The threadsafe style runs the test program again for each death check instead of only
    // forking, which matters once other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Platform::SessionScope session;
    EXPECT_DEATH(Platform::Engine::Current(), "Engine::Current\\(\\) with no engine");
    EXPECT_DEATH(Platform::Tweens::Current(), "Tweens::Current\\(\\) with no tweens");
    EXPECT_DEATH(Platform::Localization::Current(), "Localization::Current\\(\\) with no texts");
    EXPECT_DEATH(Platform::Preferences::Current(), "Preferences::Current\\(\\) with no store");
    EXPECT_DEATH(Platform::AnalyticsService::Current(), "AnalyticsService::Current\\(\\) with no service");
}

}  // namespace
