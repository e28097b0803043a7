// The soak's checks of stored progress and mission balances against the analytics events.
#include <gtest/gtest.h>

#include "bot/Soak.h"

namespace {

using Trelvik::Pindrift::CheckMissions;
using Trelvik::Pindrift::CheckProgress;
using Trelvik::Pindrift::SoakLedger;

// Levels 1 and 2 won, level 3 lost once and started again; other events are left alone.
SoakLedger Consistent() {
    // The values are matched to SoakLedger's fields by position, so reordering or inserting a
    // field there silently changes what this ledger says. Both stored levels are 3, the level of
    // the last start event, and the balances are those CheckMissions accepts for these events.
    return {1, 2, 1, 3, 3, {2, 2, 2, 2, 1, 0},
            {"start1", "level1", "start2", "rate_shown", "level2", "start3", "fail3", "start3"}};
}

TEST(SoakCheck, ProgressAgreesWithTheEventsOrEachMismatchIsNamed) {
    // The spoil member is a plain function pointer, so the lambdas below can't capture anything;
    // each gets the ledger to damage as its argument.
    struct Case {
        const char* what;
        void (*spoil)(SoakLedger&);
        const char* problem;  // empty: none expected
    };
    // The cases rely on places in Consistent's event list: index 4 is "level2" and index 6 is
    // "fail3". Adding an event before them means moving these numbers too.
    const Case cases[] = {
        {"consistent", [](SoakLedger&) {}, ""},
        {"a win without its event", [](SoakLedger& l) { l.events.erase(l.events.begin() + 4); },
         "level events against levels won: 1, expected 2"},
        {"a loss never reported", [](SoakLedger& l) { l.losses = 2; }, "fail events against levels lost: 1, expected 2"},
        {"progress not stored", [](SoakLedger& l) { l.levelPlayed = 2; },
         "stored LEVEL_PLAYED against the last start event: 2, expected 3"},
        {"highest level not stored", [](SoakLedger& l) { l.levelUnlocked = 1; },
         "stored LEVEL against the highest start event: 1, expected 3"},
        {"an event of another level", [](SoakLedger& l) { l.events[6] = "fail2"; },
         "event fail2 while level 3 was in play"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh ledger for each case keeps one case's damage out of the next.
        SoakLedger ledger = Consistent();
        c.spoil(ledger);
        std::vector<std::string> problems;
        CheckProgress(ledger, problems);
        if (std::string(c.problem).empty()) {
            EXPECT_TRUE(problems.empty()) << problems.front();
        } else {
            // Looks for the expected problem among those found, since one damaged value may upset
            // more than one check.
            EXPECT_NE(std::find(problems.begin(), problems.end(), c.problem), problems.end())
                << (problems.empty() ? "no problem" : problems.front());
        }
    }
}

TEST(SoakCheck, MissionBalancesAgreeWithTheEventsOrEachMismatchIsNamed) {
    // A balance's place in the list is its mission number, counted from 0. The last list is one
    // entry short, and the absent mission 5 is reported as -1, which sets it apart from a stored
    // 0.
    const std::pair<std::vector<int>, const char*> cases[] = {
        {{2, 2, 2, 2, 1, 0}, ""},
        {{2, 2, 2, 1, 1, 0}, "stored balance of mission 3: 1, the events say 2"},
        {{2, 2, 2, 2, 0, 0}, "stored balance of mission 4: 0, the events say 1"},
        {{2, 1, 2, 2, 1, 0}, "stored balance of mission 1: 1, the events say 2"},
        {{2, 2, 2, 2, 1}, "stored balance of mission 5: -1, the events say 0"},
    };
    for (const auto& [balances, problem] : cases) {
        SCOPED_TRACE(problem);
        SoakLedger ledger = Consistent();
        ledger.missionBalances = balances;
        std::vector<std::string> problems;
        CheckMissions(ledger, problems);
        if (std::string(problem).empty()) {
            EXPECT_TRUE(problems.empty()) << problems.front();
        } else {
            // Stricter than the progress test: the wrong balance must be the only problem named,
            // so the other missions have to agree.
            EXPECT_EQ(problems, std::vector<std::string>{problem});
        }
    }
}

}  // namespace
