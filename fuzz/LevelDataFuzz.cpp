// Any bytes as level data: either rows the board can build or one error with its line, and
// the rows apply to the table.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "core/Level.h"
#include "flow/LevelEdit.h"

using Trelvik::Pindrift::Level;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = Trelvik::Pindrift::ParseLevelData(text, static_cast<std::size_t>(Level::maxLevel));
    if (parsed.error) {
        FUZZ_CHECK(parsed.rows.empty());
        FUZZ_CHECK(parsed.error->line >= 2);  // the first line is the header
        FUZZ_CHECK(!parsed.error->message.empty());
        return 0;
    }
    FUZZ_CHECK(parsed.rows.size() <= static_cast<std::size_t>(Level::maxLevel));
    for (const auto& row : parsed.rows) {
        FUZZ_CHECK(row.numberDotsToCreate >= 1 && row.numberDotsToCreate <= Level::maxDotsToCreate);
        FUZZ_CHECK(row.numberDotsOnCircle >= 0 && row.numberDotsOnCircle <= Level::maxDotsOnCircle);
    }
    static const std::vector<Level> table = [] {
        std::vector<Level> levels;
        for (int n = 1; n <= Level::maxLevel; ++n) levels.emplace_back(n);
        return levels;
    }();
    std::vector<Level> levels = table;
    FUZZ_CHECK(Trelvik::Pindrift::ApplyLevelData(parsed.rows, levels));
    return 0;
}
