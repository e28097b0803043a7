#pragma once
// Holds the level table: entry i is the record of level i + 1, filled from the generator when
// the manager is created. The board asks for records by number; the level tool edits entries.
#include <optional>
#include <vector>

#include "core/Level.h"
#include "core/Singleton.h"
#include "platform/engine/SessionValue.h"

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
};

}  // namespace Trelvik::Pindrift
