#pragma once
// Holds the level table: entry i is the record of level i + 1, filled from the generator when
// the manager is created. The board asks for records by number; the level tool edits entries.
#include <optional>
#include <string>
#include <vector>

#include "core/Level.h"
#include "core/Singleton.h"
#include "platform/engine/SessionValue.h"

namespace Platform {
class Preferences;
}

namespace Trelvik::Pindrift {

class LevelManager : public Singleton<LevelManager> {
public:
    LevelManager() = default;
    LevelManager(const LevelManager&) = default;
    ~LevelManager() override;

    // The manager of the scene, set at creation (the level tool reaches the table through it).
    static inline Platform::SessionValue<LevelManager*> self;

    std::vector<Level> levels;

    // Creation call: records itself in self and fills the table with levels 1 to maxLevel.
    void OnCreate() override;

    // The record of level number `level` (1-based). A number outside the table is a caller
    // error: it is logged and answered with nothing, so the caller ends its operation there.
    std::optional<Level> GetLevel(int level) const;

    // Which record a played level uses: played numbers above maxLevel cycle through the
    // records of levels 100 to 1099.
    static int RecordNumberFor(int played);

    // Stores 1 under a progress key that is absent or below 1. No board can be built for a
    // number below 1 (a damaged or edited save), so that case is logged.
    static void KeepStartable(Platform::Preferences& prefs, const std::string& key);
    // The level after `level`. Level numbers have no upper bound but the largest int, which is
    // played again rather than overflow.
    static int NextLevel(int level);
};

}  // namespace Trelvik::Pindrift
