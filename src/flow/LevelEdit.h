#pragma once
// Development tool for tuning levels without touching the generator. At first run it can print
// the level table to the log, and it can overwrite the number and the two dot counts of table
// entries from a tab-separated text: a header line, then one row per level, applied by position
// (the first row changes level 1, whatever number the row gives). The text is checked as a whole
// first; one bad row rejects it all and nothing changes. Edits live in memory only.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Level.h"
#include "platform/engine/Component.h"

namespace Trelvik::Pindrift {

struct EditLevelData {
    int levelNumber = 0;
    int numberDotsToCreate = 0;
    int numberDotsOnCircle = 0;
    friend bool operator==(const EditLevelData&, const EditLevelData&) = default;
};

// Why a level data text was rejected: the 1-based line of the text (CR LF, LF and a lone CR
// each end one line) and what is wrong with it.
struct LevelDataError {
    int line = 0;
    std::string message;
};

// Either the rows of the text or the first error; never both.
struct LevelDataParse {
    std::vector<EditLevelData> rows;
    std::optional<LevelDataError> error;
};

// Reads a whole level data text for a table of `tableSize` levels. A leading byte-order mark is
// skipped; the first line is a header and is ignored; blank lines are skipped; each row has at least three tab-separated decimal
// integers (spaces around them and a leading sign allowed, further fields ignored).
LevelDataParse ParseLevelData(std::string_view text, std::size_t tableSize);

// Applies row j to level j + 1: number and both dot counts, the other fields untouched. False,
// and nothing changed, when there are more rows than levels.
bool ApplyLevelData(const std::vector<EditLevelData>& rows, std::vector<Level>& levels);

class LevelEdit : public Platform::ComponentOf<LevelEdit> {
public:
    std::optional<std::string> DataText;  // the text to read rows from, when there is one
    std::string LevelString = "levelNumber";
    std::string LevelString1 = "numberDotsToCreate";
    std::string LevelString2 = "numberDotsOnCircle";
    bool DoPrint = false;
    bool DoReset = false;
    std::vector<EditLevelData> EditLevelDatas;

    // Loads DataText from a file; when it cannot be read, answers "FILE: why" for the caller to
    // report, and leaves DataText as it was.
    std::string LoadDataText(const std::filesystem::path& file);

    // First-run call: print first (so the print shows the values before any edit), then edit.
    void OnFirstRun() override;

    // Appends every level's values to the three strings and prints them.
    void PrintLevelData();
    // Prints a line of hyphens and the three strings as they stand.
    void PrintData();
    // Reads DataText into EditLevelDatas; false, with a log line naming the bad line, when the
    // text is rejected (EditLevelDatas is then left as it was).
    bool init();
    // Applies EditLevelDatas to the level table; false, with a log line, when it cannot.
    bool EditLevel();

    void TemString(std::string_view New) { LevelString += New; }
    void TemString1(std::string_view New) { LevelString1 += New; }
    void TemString2(std::string_view New) { LevelString2 += New; }
};

}  // namespace Trelvik::Pindrift
