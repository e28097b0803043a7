#include "core/LevelManager.h"

#include <string>

#include "platform/engine/Log.h"

namespace Trelvik::Pindrift {


LevelManager::~LevelManager() {
    // Never leave self pointing at a freed manager.
    if (self == this) self = nullptr;
}

void LevelManager::OnCreate() {
    self = this;
    levels.clear();
    levels.reserve(Level::maxLevel);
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
    return (played - Level::maxLevel) % 1000 + 100;
}

}  // namespace Trelvik::Pindrift
