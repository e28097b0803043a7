#pragma once
// --soak N: the bot plays N levels in one headless session, from the stored level on, while the
// run is sampled (objects made, objects held, resident memory); then it checks that the pools
// stopped growing, that memory did not grow (not under the sanitizer, whose quarantine grows by
// design) and that the stored progress agrees with the analytics events.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Trelvik::Pindrift {

struct SoakSetup {
    int levels = 1;
    std::uint64_t seed = 1;
    std::filesystem::path folder;  // must hold no progress or events yet
    std::filesystem::path assets;
};

// What the run left, for the checks.
struct SoakLedger {
    int firstLevel = 1;
    int wins = 0;
    int losses = 0;
    int levelPlayed = 0;    // stored at the end
    int levelUnlocked = 0;
    std::vector<int> missionBalances;  // stored at the end, missions 0 to 5
    std::vector<std::string> events;   // analytics event names in order
};

using SoakCheck = std::function<void(const SoakLedger&, std::vector<std::string>& problems)>;

// The stored progress against the start, level and fail events.
void CheckProgress(const SoakLedger& ledger, std::vector<std::string>& problems);

// The stored mission balances against the level and fail events: missions 0 to 2 hold the highest
// level won, 3 the wins, 4 the losses; 5 counts rewarded videos, which the bot never watches.
void CheckMissions(const SoakLedger& ledger, std::vector<std::string>& problems);

// The checks the ledger goes through.
std::vector<SoakCheck> SoakChecks();

// Exit status: 0 every check held, 1 one did not (each is printed), 2 the folder is not fresh.
int RunSoak(const SoakSetup& setup);

}  // namespace Trelvik::Pindrift
