#pragma once
// The level table as tab-separated text, for checking generated levels outside the game: a
// header line, then one row per level, with the easing curve and loop type as their numbers and
// the breathing flag as 0 or 1. Floats are written in the shortest form that reads back as the
// same single-precision value (std::to_chars), so the dump is exact and the same on every run.
#include <ostream>

namespace Trelvik::Pindrift {

class LevelManager;

void DumpLevels(const LevelManager& manager, std::ostream& out);

}  // namespace Trelvik::Pindrift
