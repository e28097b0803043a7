/*
 * Turns a tab-separated text into level edits and writes them over the live level table.
 * OnFirstRun drives it: it prints if asked, then init parses DataText into EditLevelDatas, and
 * EditLevel copies those rows into LevelManager::self by position. Parsing is kept apart from
 * applying and stops at the first bad row, so a rejected text never reaches the table. DataText
 * has to be filled before the first run, for instance by LoadDataText; without it the edit step
 * does nothing.
 */
#include "flow/LevelEdit.h"

#include <charconv>
#include <system_error>

#include "core/LevelManager.h"
#include "platform/engine/InputFile.h"
#include "platform/engine/Log.h"

namespace Trelvik::Pindrift {
namespace {

// Line ends are not in this set because SplitLines has already cut the text at them.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// A decimal integer with an optional sign; an empty text on success, else what is wrong.
std::string ParseInt(std::string_view field, int& out) {
    std::string_view s = Trim(field);
    // Built before the plus sign is dropped, so a message shows the number as typed, only without
    // the blanks around it.
    const std::string quoted = "\"" + std::string(s) + "\"";
    // from_chars takes a minus but no plus; one sign at most, and a digit right after it.
    const std::size_t digits = !s.empty() && (s.front() == '+' || s.front() == '-') ? 1 : 0;
    // For "+7" digits is 1 and s[1] is '7', so it passes; "+", "+-7" and an empty field fail here.
    // The size test must come first, as it keeps s[digits] in range.
    if (s.size() <= digits || s[digits] < '0' || s[digits] > '9') return quoted + " is not an integer";
    if (s.front() == '+') s.remove_prefix(1);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (ec == std::errc::result_out_of_range) return quoted + " is out of range";
    // Parsing has to consume the whole field: for "12a" from_chars stops at the a, and the row is
    // rejected instead of being read as 12.
    if (ec != std::errc{} || end != s.data() + s.size()) return quoted + " is not an integer";
    return {};
}

constexpr const char* kFieldNames[3] = {"levelNumber", "numberDotsToCreate", "numberDotsOnCircle"};

// One row; an empty text on success, else what is wrong.
std::string ParseRow(std::string_view line, EditLevelData& row) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        // A line with n tabs gives n + 1 fields, empty ones included. Two tabs in a row therefore
        // count as an empty column, which ParseInt then rejects, rather than shifting later values
        // to the left.
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    if (fields.size() < 3)
        return "expected 3 tab-separated fields, found " + std::to_string(fields.size());

    // In column order, like kFieldNames: the index f picks the field, its destination and its name
    // in the message, so these orders must change together.
    int* targets[3] = {&row.levelNumber, &row.numberDotsToCreate, &row.numberDotsOnCircle};
    for (int f = 0; f < 3; ++f) {
        const std::string problem = ParseInt(fields[static_cast<std::size_t>(f)], *targets[f]);
        if (!problem.empty()) return std::string(kFieldNames[f]) + ": " + problem;
    }
    // Counts the board cannot build: an empty column can never win, a negative ring is nonsense,
    // and the board lays out no more dots than its screen holds (a huge count never finished).
    if (row.numberDotsToCreate < 1 || row.numberDotsToCreate > Level::maxDotsToCreate)
        return "numberDotsToCreate must be from 1 to " + std::to_string(Level::maxDotsToCreate);
    if (row.numberDotsOnCircle < 0 || row.numberDotsOnCircle > Level::maxDotsOnCircle)
        return "numberDotsOnCircle must be from 0 to " + std::to_string(Level::maxDotsOnCircle);
    return {};
}

}  // namespace

LevelDataParse ParseLevelData(std::string_view text, std::size_t tableSize) {
    LevelDataParse result;
    const std::vector<Platform::TextLine> lines = Platform::SplitLines(Platform::WithoutByteOrderMark(text));
    // The first line is the header, whatever it holds.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const Platform::TextLine& line = lines[i];
        if (Trim(line.text).empty()) continue;
        // Tested before the row is parsed: with a table of 3 levels, the fourth row that is not
        // blank is reported as row 4. The rows are cleared so that an error never comes with a
        // partial list.
        if (result.rows.size() >= tableSize) {
            result.rows.clear();
            result.error = LevelDataError{line.number, "row " + std::to_string(tableSize + 1) +
                                                           " is beyond the table of " +
                                                           std::to_string(tableSize) + " levels"};
            return result;
        }
        EditLevelData row;
        std::string problem = ParseRow(line.text, row);
        if (!problem.empty()) {
            result.rows.clear();
            result.error = LevelDataError{line.number, std::move(problem)};
            return result;
        }
        result.rows.push_back(row);
    }
    return result;
}

bool ApplyLevelData(const std::vector<EditLevelData>& rows, std::vector<Level>& levels) {
    // The only check comes before the first write, which makes the edit all or nothing. Fewer rows
    // than levels is fine; the levels after the last row keep their values.
    if (rows.size() > levels.size()) return false;
    for (std::size_t j = 0; j < rows.size(); ++j) {
        levels[j].levelNumber = rows[j].levelNumber;
        levels[j].numberDotsToCreate = rows[j].numberDotsToCreate;
        levels[j].numberDotsOnCircle = rows[j].numberDotsOnCircle;
    }
    return true;
}

std::string LevelEdit::LoadDataText(const std::filesystem::path& file) {
    Platform::InputFileRead read = Platform::ReadInputFile(file);
    if (!read.error.empty()) return file.string() + ": " + read.error;
    DataText = std::move(read.text);
    return {};
}

void LevelEdit::OnFirstRun() {
    if (DoPrint) PrintLevelData();
    // The && chain runs EditLevel only after init has accepted the text.
    if (DoReset && DataText && init()) EditLevel();
}

void LevelEdit::PrintLevelData() {
    if (!LevelManager::self) {
        Platform::Log::Line("LevelEdit: no level table to print");
        return;
    }
    const std::vector<Level>& levels = LevelManager::self->levels;
    // Each string becomes one line across the table: levels numbered 1 and 2 turn LevelString from
    // "levelNumber" into "levelNumber 1 2".
    for (const Level& level : levels) {
        TemString(" " + std::to_string(level.levelNumber));
        TemString1(" " + std::to_string(level.numberDotsToCreate));
        TemString2(" " + std::to_string(level.numberDotsOnCircle));
    }
    if (!levels.empty()) PrintData();
}

void LevelEdit::PrintData() {
    Platform::Log::Line("--------------------------");
    Platform::Log::Line(LevelString);
    Platform::Log::Line(LevelString1);
    Platform::Log::Line(LevelString2);
}

bool LevelEdit::init() {
    if (!DataText) return false;
    if (!LevelManager::self) {
        Platform::Log::Line("Level data rejected: no level table to edit");
        return false;
    }
    // The current table size is the row limit, so a text that is too long is reported with its
    // line number.
    LevelDataParse parsed = ParseLevelData(*DataText, LevelManager::self->levels.size());
    if (parsed.error) {
        Platform::Log::Line("Level data rejected, nothing applied: line " + std::to_string(parsed.error->line) +
                            ": " + parsed.error->message);
        return false;
    }
    // Appended, so rows already in the list keep their positions and the new ones aim at the
    // levels after them.
    EditLevelDatas.insert(EditLevelDatas.end(), parsed.rows.begin(), parsed.rows.end());
    return true;
}

bool LevelEdit::EditLevel() {
    if (!LevelManager::self) {
        Platform::Log::Line("Level data not applied: no level table to edit");
        return false;
    }
    // The list can hold more than the rows of one text, so its total size is checked again here.
    if (!ApplyLevelData(EditLevelDatas, LevelManager::self->levels)) {
        Platform::Log::Line("Level data not applied: " + std::to_string(EditLevelDatas.size()) +
                            " rows for a table of " + std::to_string(LevelManager::self->levels.size()) +
                            " levels");
        return false;
    }
    return true;
}

}  // namespace Trelvik::Pindrift
