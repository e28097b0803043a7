// The mission records: defaults, keys, raise-only balances, which writes reach the disk, and the
// table's texts that keep the language they were built in.
#include "missions/MissionData.h"

#include <gtest/gtest.h>

#include "support/DiskPreferences.h"
#include "support/LocaleScope.h"
#include "support/LogCapture.h"

namespace {

using Trelvik::Pindrift::MissionData;

// French leaves out TxtMission05, and neither language has a text for most missions, which the
// table test uses to see an empty entry.
std::vector<Platform::LanguageTexts> MissionTexts() {
    return {
        TestSupport::Texts("English", "en", {{"TxtMission01", "Reach level {0}"}, {"TxtMission05", "Lose {0}"}}),
        TestSupport::Texts("French", "fr", {{"TxtMission01", "Atteins le niveau {0}"}}),
    };
}

struct Missions : ::testing::Test {
    // Must stand before store, which is a reference obtained from it.
    TestSupport::LocaleScope scope{MissionTexts()};
    Platform::Preferences& store = scope.Store();
    // What a relaunch would read.
    TestSupport::DiskPreferences OnDisk() {
        store.GetWriter().Wait();  // the saves asked for so far, and no more
        // Opens a new store on the same folder, so values that live only in the first store's
        // memory are absent from it.
        return TestSupport::DiskPreferences(scope.Folder());
    }
};

TEST_F(Missions, AFreshInstallReadsZeroEverywhereAndTheKeysAreThePrefixAndTheIndex) {
    for (int i = 0; i < MissionData::kMissions; ++i) {
        EXPECT_EQ(MissionData::GetBalance(i), 0);
        EXPECT_EQ(MissionData::GetLevel(i), 0);
        EXPECT_EQ(MissionData::GetRewardLevel(i), 0);
    }
    // Three different values for the same mission, so that a mix-up between the three kinds of
    // record would show.
    MissionData::SetBalance(5, 7);
    MissionData::SetLevel(5, 2);
    MissionData::SetRewardLevel(5, 3);
    EXPECT_EQ(store.GetInt("missionNum5"), 7);
    EXPECT_EQ(store.GetInt("missionLv5"), 2);
    EXPECT_EQ(store.GetInt("missionRLv5"), 3);
    EXPECT_EQ(MissionData::Key("missionNum", 3), "missionNum3");
}

TEST_F(Missions, ARaiseWritesOnlyAHigherBalanceAndFlushesIt) {
    struct Case {
        int stored, raisedTo, expected;
        bool written;
    };
    // Above, equal to and below the raise to 12. Only 11 is lower, so only that case writes; an
    // equal balance counts as no raise.
    for (const Case c : {Case{15, 12, 15, false}, Case{12, 12, 12, false}, Case{11, 12, 12, true}}) {
        SCOPED_TRACE(c.stored);
        store.DeleteKey("missionNum0");
        // Makes the disk forget the key as well. Otherwise a save from an earlier round could pass
        // for one made by this raise.
        ASSERT_TRUE(store.Flush());
        store.SetInt("missionNum0", c.stored);  // in memory only
        MissionData::SetNewBalance(0, 12);
        EXPECT_EQ(MissionData::GetBalance(0), c.expected);
        EXPECT_EQ(OnDisk().HasKey("missionNum0"), c.written) << "a raise is flushed; no raise, no save";
        if (c.written) {
            EXPECT_EQ(OnDisk().GetInt("missionNum0"), 12);
        }
    }
}

TEST_F(Missions, CreditsAddUpAndOnlyBalancesAreFlushedAtOnce) {
    for (int i = 0; i < 3; ++i) MissionData::CreditBalance(4, 1);
    // No flush is requested here, so finding 3 on the disk shows that crediting a balance saves by
    // itself.
    EXPECT_EQ(OnDisk().GetInt("missionNum4", -1), 3);
    MissionData::CreditLevel(4, 1);
    MissionData::CreditRewardLevel(4, 1);
    MissionData::CreditRewardLevel(4, 1);
    EXPECT_EQ(MissionData::GetLevel(4), 1);
    EXPECT_EQ(MissionData::GetRewardLevel(4), 2);
    EXPECT_FALSE(OnDisk().HasKey("missionLv4")) << "levels wait for the next flush";
    // Saving writes the whole store, so this credit also carries out the level records that had
    // been waiting in memory.
    MissionData::CreditBalance(4, 1);
    EXPECT_EQ(OnDisk().GetInt("missionRLv4", -1), 2) << "and reach the disk with it";
}

TEST_F(Missions, AnIndexOutsideTheSixWritesNothingAndSaysSo) {
    TestSupport::LogCapture log;
    // The nearest indexes on either side of the valid 0 to 5.
    for (int bad : {-1, 6}) {
        MissionData::CreditBalance(bad, 1);
        MissionData::SetNewBalance(bad, 50);
        MissionData::CreditLevel(bad, 1);
        // Reading with a bad index gives zero, the same as a mission without progress.
        EXPECT_EQ(MissionData::GetBalance(bad), 0);
    }
    EXPECT_FALSE(OnDisk().HasKey("missionNum6"));
    EXPECT_FALSE(store.HasKey("missionNum-1"));
    EXPECT_FALSE(store.HasKey("missionLv6"));
    EXPECT_EQ(log.LineWith("MissionData::CreditBalance: no mission 6"), "MissionData::CreditBalance: no mission 6");
}

TEST_F(Missions, TheTableHoldsTheTargetsAndKeepsTheLanguageItWasBuiltIn) {
    EXPECT_EQ(MissionData::TargetsOf(0), (MissionData::Targets{10, 25, 50, 75, 90}));
    EXPECT_EQ(MissionData::TargetsOf(2), (MissionData::Targets{1000, 2000, 30000, 4000, 5000}));
    // Missions 0 and 5 share one set of targets.
    EXPECT_EQ(MissionData::TargetsOf(5), MissionData::TargetsOf(0));
    EXPECT_EQ(MissionData::Get().missionText[0], "Reach level {0}");
    EXPECT_EQ(MissionData::Get().missionText[3], "") << "a key without text gives no text";
    EXPECT_EQ(MissionData::Get().textLanguage, "en");

    // The language does change in the service; the table does not follow, because its texts were
    // copied when it was built.
    ASSERT_TRUE(scope.Service().ChangeLanguage("French"));
    EXPECT_EQ(MissionData::Get().missionText[0], "Reach level {0}") << "built once in a session";
    EXPECT_EQ(MissionData::Get().textLanguage, "en");
    // Drops the built table, so the next Get() builds it again. The store and the texts are made
    // current before that call, and the service is still set to French.
    Platform::ResetSessionValues();  // the next session, with the same store and texts
    Platform::Preferences::SetCurrent(&store);
    Platform::Localization::SetCurrent(&scope.Service());
    EXPECT_EQ(MissionData::Get().missionText[0], "Atteins le niveau {0}");
    EXPECT_EQ(MissionData::Get().textLanguage, "fr");
}

}  // namespace
