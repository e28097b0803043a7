/*
 * Builds the level table at creation and answers look-ups in it by 1-based number. The table ends
 * at maxLevel but play may go on past it, so RecordNumberFor folds higher played numbers back onto
 * existing records. The progress helpers keep a stored number at 1 or above and step to the next
 * one without overflow.
 */
#include "core/LevelManager.h"

#include <limits>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"

namespace Trelvik::Pindrift {


LevelManager::~LevelManager() {
    // Never leave self pointing at a freed manager.
    if (self == this) self = nullptr;
}

void LevelManager::OnCreate() {
    self = this;
    levels.clear();
    levels.reserve(Level::maxLevel);
    // Must end at maxLevel: constructing a Level with a larger number overwrites the stored
    // progress.
    for (int number = 1; number <= Level::maxLevel; ++number) levels.emplace_back(number);
}

std::optional<Level> LevelManager::GetLevel(int level) const {
    if (level < 1 || static_cast<std::size_t>(level) > levels.size()) {
        Platform::Log::Line("GetLevel: level " + std::to_string(level) + " is outside the table of " +
                            std::to_string(levels.size()) + " levels");
        return std::nullopt;
    }
    return levels[static_cast<std::size_t>(level) - 1];
}

int LevelManager::RecordNumberFor(int played) {
    if (played <= Level::maxLevel) return played;
    // Played 1201 gives 1 % 1000 + 100, record 101; 2199 gives record 1099, and 2200 wraps round
    // to record 100.
    return (played - Level::maxLevel) % 1000 + 100;
}

void LevelManager::KeepStartable(Platform::Preferences& prefs, const std::string& key) {
    if (!prefs.HasKey(key)) {
        prefs.SetInt(key, 1);
        return;
    }
    const int stored = prefs.GetInt(key, 1);
    if (stored >= 1) return;
    Platform::Log::Line("progress: the stored " + key + ", " + std::to_string(stored) +
                        ", is below 1; starting from level 1");
    prefs.SetInt(key, 1);
}

int LevelManager::NextLevel(int level) {
    if (level < std::numeric_limits<int>::max()) return level + 1;
    Platform::Log::Line("progress: level " + std::to_string(level) + " is the last level number; it is played again");
    return level;
}

}  // namespace Trelvik::Pindrift
