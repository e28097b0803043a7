/*
 * Builds the mission table on first demand and turns a mission index into the preference keys of
 * its three stored integers. The getters and setters of those integers pass the index through
 * Checked before they reach the key caches, which do no range check themselves. The Credit
 * functions read, add and write through the same getters and setters, so they share their defaults
 * and their flushing: a balance is saved at once, the two levels are not.
 */
#include "missions/MissionData.h"

#include "flow/Constant.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/locale/Localization.h"
#include "text/R3.h"

namespace Trelvik::Pindrift {

using Platform::Preferences;

const MissionData::Table& MissionData::Get() {
    if (!table.Get()) {
        Table built;
        // The order fixes which text belongs to which index, and must match the order of the
        // target lists in TargetsOf.
        const Platform::TextKey keys[kMissions] = {R3::strings::TxtMission01, R3::strings::TxtMission02,
                                                   R3::strings::TxtMission03, R3::strings::TxtMission04,
                                                   R3::strings::TxtMission05, R3::strings::TxtMission06};
        for (int i = 0; i < kMissions; ++i) built.missionText[static_cast<std::size_t>(i)] = keys[i];
        if (const Platform::Language* language = Platform::Localization::Current().CurrentLanguage())
            built.textLanguage = language->code;
        // Stored only once filled, so the emptiness test above never sees a half-built table.
        table = std::optional<Table>(std::move(built));
    }
    return *table.Get();
}

// A bad index falls back to mission 0's targets, without a log line. The reference points into the
// session's table, and MissionItem keeps its address.
const MissionData::Targets& MissionData::TargetsOf(int index) {
    const Table& t = Get();
    const Targets* lists[kMissions] = {&t.mission1, &t.mission2, &t.mission3, &t.mission4, &t.mission5, &t.mission6};
    return *lists[ValidIndex(index) ? index : 0];
}

std::string MissionData::Key(const char* prefix, int index) { return prefix + std::to_string(index); }

namespace {
// The keys of one prefix, built once: a loss reads and writes several of them.
struct KeysOf {
    explicit KeysOf(const char* prefix) {
        for (int i = 0; i < MissionData::kMissions; ++i) keys[static_cast<std::size_t>(i)] = MissionData::Key(prefix, i);
    }
    // A negative index would become a huge offset in the cast, so callers must have checked the
    // index first.
    const std::string& operator[](int index) const { return keys[static_cast<std::size_t>(index)]; }
    std::array<std::string, MissionData::kMissions> keys;
};

const std::string& BalanceKey(int index) {
    static const KeysOf keys(Constant::MISSION_BALANCE);
    return keys[index];
}

const std::string& LevelKey(int index) {
    static const KeysOf keys(Constant::MISSION_LEVEL);
    return keys[index];
}

const std::string& RewardLevelKey(int index) {
    static const KeysOf keys(Constant::MISSION_REWARD_LEVEL);
    return keys[index];
}

bool Checked(const char* operation, int index) {
    if (MissionData::ValidIndex(index)) return true;
    Platform::Log::Line(std::string("MissionData::") + operation + ": no mission " + std::to_string(index));
    return false;
}
}  // namespace

int MissionData::GetBalance(int index) {
    if (!Checked("GetBalance", index)) return 0;
    // The table's default counts only while the key has no stored value; asking for it builds the
    // table if need be.
    return Preferences::Current().GetInt(BalanceKey(index),
                                         Get().missionNum[static_cast<std::size_t>(index)]);
}

void MissionData::SetBalance(int index, int value) {
    if (!Checked("SetBalance", index)) return;
    Preferences& prefs = Preferences::Current();
    prefs.SetInt(BalanceKey(index), value);
    prefs.Save();
}

int MissionData::GetRewardLevel(int index) {
    if (!Checked("GetRewardLevel", index)) return 0;
    return Preferences::Current().GetInt(RewardLevelKey(index), 0);
}

void MissionData::SetRewardLevel(int index, int value) {
    if (Checked("SetRewardLevel", index)) Preferences::Current().SetInt(RewardLevelKey(index), value);
}

int MissionData::GetLevel(int index) {
    if (!Checked("GetLevel", index)) return 0;
    return Preferences::Current().GetInt(LevelKey(index), 0);
}

void MissionData::SetLevel(int index, int value) {
    if (Checked("SetLevel", index)) Preferences::Current().SetInt(LevelKey(index), value);
}

void MissionData::CreditBalance(int index, int value) {
    // Checking here as well means a bad index logs one line, under this name, and goes no further.
    if (Checked("CreditBalance", index)) SetBalance(index, GetBalance(index) + value);
}

void MissionData::SetNewBalance(int index, int value) {
    if (!Checked("SetNewBalance", index)) return;
    if (GetBalance(index) < value) SetBalance(index, value);
}

void MissionData::CreditLevel(int index, int value) {
    if (Checked("CreditLevel", index)) SetLevel(index, GetLevel(index) + value);
}

// Sets no upper limit: MissionItem::SetBar credits only from 3 or below, so 3 becomes 4, the last
// of the five targets, and stays there.
void MissionData::CreditRewardLevel(int index, int value) {
    if (Checked("CreditRewardLevel", index)) SetRewardLevel(index, GetRewardLevel(index) + value);
}

}  // namespace Trelvik::Pindrift
