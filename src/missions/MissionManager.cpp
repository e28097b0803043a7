#include "missions/MissionManager.h"

#include <algorithm>

namespace Trelvik::Pindrift {


void MissionManager::AddMissionNum(int i) {
    if (i >= 0 && i < static_cast<int>(counts.size())) ++counts[static_cast<std::size_t>(i)];
}

void MissionManager::SetMissionNum(int i, int value) {
    if (i >= 0 && i < static_cast<int>(counts.size()))
        counts[static_cast<std::size_t>(i)] = std::max(counts[static_cast<std::size_t>(i)], value);
}

}  // namespace Trelvik::Pindrift
