#pragma once
// The six missions: their fixed tier targets and texts, and the three integers each keeps in the
// preferences store (its count, called the balance; its mission level, the tiers completed; its
// reward level, the index of the current target). Class-level only; this is the one place that
// reads and writes those integers. The table is built at its first use in a session, its texts
// in the language current then: they keep that language for the rest of the session.
#include <array>
#include <optional>
#include <string>

#include "platform/engine/SessionValue.h"

namespace Trelvik::Pindrift {

class MissionData {
public:
    static constexpr int kMissions = 6;
    using Targets = std::array<int, 5>;

    struct Table {
        std::array<int, kMissions> missionNum{};  // default balances
        std::array<int, kMissions> missionLv{};   // default mission levels
        std::array<std::string, kMissions> missionText;
        std::string textLanguage;  // the language tag the texts were looked up in
        Targets mission1{10, 25, 50, 75, 90};          // highest level won
        Targets mission2{100, 250, 500, 750, 900};     // highest level won
        Targets mission3{1000, 2000, 30000, 4000, 5000};  // highest level won
        Targets mission4{50, 100, 500, 1000, 2000};    // levels won
        Targets mission5{100, 500, 1000, 2000, 3500};  // levels lost
        Targets mission6{10, 25, 50, 75, 90};          // levels skipped through a video
    };

    // The table, built when first asked for in the session.
    static const Table& Get();
    // Mission index's tier targets.
    static const Targets& TargetsOf(int index);
    static bool ValidIndex(int index) { return index >= 0 && index < kMissions; }

    // An index outside 0 to 5 reads 0 and writes nothing (with a log line).
    static int GetBalance(int index);
    // Stores the balance and flushes the store.
    static void SetBalance(int index, int value);
    static int GetRewardLevel(int index);
    static void SetRewardLevel(int index, int value);  // not flushed
    static int GetLevel(int index);
    static void SetLevel(int index, int value);  // not flushed
    static void CreditBalance(int index, int value);
    // Raises the balance to value; a balance already at or above it is left alone, unwritten.
    static void SetNewBalance(int index, int value);
    static void CreditLevel(int index, int value);
    static void CreditRewardLevel(int index, int value);

    // The key of a prefix for mission index ("missionNum" and 3 give "missionNum3").
    static std::string Key(const char* prefix, int index);

private:
    static inline Platform::SessionValue<std::optional<Table>> table;
};

}  // namespace Trelvik::Pindrift
