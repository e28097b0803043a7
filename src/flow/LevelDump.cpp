/*
 * Writes the level table to a stream in one pass: the header, then each level in table order, with
 * floats going through ShortestFloat and the two enums cast to int.
 */
#include "flow/LevelDump.h"

#include <charconv>
#include <string>

#include "core/LevelManager.h"

namespace Trelvik::Pindrift {
namespace {

std::string ShortestFloat(float value) {
    // std::to_chars writes no terminating null, so the string is built up to the end pointer it
    // returns; the shortest form of a float fits easily in 32 characters.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

void DumpLevels(const LevelManager& manager, std::ostream& out) {
    out << "levelNumber\tnumberDotsToCreate\tnumberDotsOnCircle\tsizeRayonRation\trotateDelay\t"
           "rotateEaseType\trotateLoopType\tsmoothDecal\n";
    for (const Level& level : manager.levels) {
        out << level.levelNumber << '\t' << level.numberDotsToCreate << '\t' << level.numberDotsOnCircle << '\t'
            << ShortestFloat(level.sizeRayonRation) << '\t' << ShortestFloat(level.rotateDelay) << '\t'
            << static_cast<int>(level.rotateEaseType) << '\t' << static_cast<int>(level.rotateLoopType) << '\t'
            << (level.smoothDecal ? 1 : 0) << '\n';
    }
}

}  // namespace Trelvik::Pindrift
