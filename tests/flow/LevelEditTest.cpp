/*
 * Covers the level editing tool from text to table and back. Parsing turns tab-separated text into
 * rows or into one error with a line number, and applying writes the rows onto the levels by
 * position. The tool joins the two behind its print and reset switches and reports through the
 * log. The last test dumps a full table and reads the numbers back, so that the text form loses
 * nothing.
 */
#include "flow/LevelEdit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "core/LevelManager.h"
#include "flow/LevelDump.h"
#include "support/LogCapture.h"

namespace {

using Trelvik::Pindrift::ApplyLevelData;
using Trelvik::Pindrift::DumpLevels;
using Trelvik::Pindrift::EditLevelData;
using Trelvik::Pindrift::Level;
using Trelvik::Pindrift::LevelEdit;
using Trelvik::Pindrift::LevelManager;
using Trelvik::Pindrift::ParseLevelData;
using Rows = std::vector<EditLevelData>;

TEST(LevelData, LineEndingsBlankLinesAndSpacingGiveTheSameRows) {
    // The -3 is deliberate: the level number has no lower limit, unlike the two dot counts.
    const Rows expected{{5, 7, 2}, {-3, 8, 0}, {9, 6, 4}};
    // In turn: bare line feeds without a final one, carriage return pairs, lone carriage returns,
    // empty and blank lines, and last padded or plus-signed numbers with surplus fields, which are
    // ignored.
    const std::string texts[] = {
        "levelNumber\tnumberDotsToCreate\tnumberDotsOnCircle\n5\t7\t2\n-3\t8\t0\n9\t6\t4",
        "levelNumber\tnumberDotsToCreate\tnumberDotsOnCircle\r\n5\t7\t2\r\n-3\t8\t0\r\n9\t6\t4\r\n",
        "header\r5\t7\t2\r-3\t8\t0\r9\t6\t4\r",
        "header\n\n5\t7\t2\n   \n-3\t8\t0\n9\t6\t4\n\n",
        "header\n +5 \t 7\t+2\textra\tfields\n-3\t8\t0\t\n9\t6\t4\n",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const auto parsed = ParseLevelData(text, 1200);
        // Stops here on an error, with the parser's message, instead of reporting a confusing row
        // mismatch.
        ASSERT_FALSE(parsed.error) << parsed.error->message;
        EXPECT_EQ(parsed.rows, expected);
    }
}

TEST(LevelData, HeaderOnlyOrEmptyTextHasNoRows) {
    // The first line is taken as the header whatever it holds, so the lone data line in the last
    // text yields no row.
    for (const char* text : {"", "levelNumber\tnumberDotsToCreate\tnumberDotsOnCircle", "header\r\n", "5\t7\t2\n"}) {
        const auto parsed = ParseLevelData(text, 1200);
        EXPECT_FALSE(parsed.error) << text;
        EXPECT_TRUE(parsed.rows.empty()) << text;
    }
}

TEST(LevelData, BadRowIsRejectedWithItsLineAndNoRows) {
    struct Case {
        std::string text;
        int line;
        std::string messagePart;
    };
    const Case cases[] = {
        {"h\n1\t6\t0\n2\t6\n", 3, "found 2"},
        {"h\r\n1\t6\t0\r\n\r\n2\tsix\t2\r\n", 4, "numberDotsToCreate: \"six\" is not an integer"},
        {"h\n1\t6\t0\n2\t\t2\n", 3, "\"\" is not an integer"},
        {"h\n1.5\t6\t0\n", 2, "levelNumber"},
        {"h\n1\t6\t0x2\n", 2, "numberDotsOnCircle"},
        {"h\n1\t+-6\t0\n", 2, "not an integer"},
        {"h\n1\t6\t99999999999\n", 2, "out of range"},
        {"h\n1\t0\t3\n", 2, "numberDotsToCreate must be from 1 to 9"},
        {"h\n1\t6\t-1\n", 2, "numberDotsOnCircle must be from 0 to 42"},
        // More dots than the board lays out on screen would never finish building.
        {"h\n1\t2147483647\t0\n", 2, "numberDotsToCreate must be from 1 to 9"},
        {"h\n1\t10\t0\n", 2, "numberDotsToCreate must be from 1 to 9"},
        {"h\n1\t6\t10000\n", 2, "numberDotsOnCircle must be from 0 to 42"},
        {"h\n1\t9\t42\n1\t6\t43\n", 3, "numberDotsOnCircle must be from 0 to 42"},
        {"h\n1\t6\t0\n2\t6\t2\n\n3\t6\t3\n", 5, "beyond the table of 2 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = ParseLevelData(c.text, 2);
        ASSERT_TRUE(parsed.error);
        EXPECT_EQ(parsed.error->line, c.line);
        EXPECT_NE(parsed.error->message.find(c.messagePart), std::string::npos) << parsed.error->message;
        // Good rows read before the bad one are dropped too, so a caller cannot apply half a
        // table.
        EXPECT_TRUE(parsed.rows.empty());
    }
}

TEST(LevelData, ApplyChangesThreeFieldsByPositionAndRefusesTooManyRows) {
    std::vector<Level> levels{Level(1), Level(2), Level(3)};
    // The first row goes to levels[0]; its 5 is a value to store, not the level to look up.
    EXPECT_TRUE(ApplyLevelData({{5, 7, 2}, {40, 9, 1}}, levels));
    Level first = Level(1);
    first.levelNumber = 5;
    first.numberDotsToCreate = 7;
    first.numberDotsOnCircle = 2;
    EXPECT_EQ(levels[0], first);  // easing, delay, breathing untouched
    EXPECT_EQ(levels[1].levelNumber, 40);
    EXPECT_EQ(levels[2], Level(3));

    const std::vector<Level> before = levels;
    // Four rows for three levels. The check has to come before any writing, or the first three
    // would already be changed.
    EXPECT_FALSE(ApplyLevelData(Rows(4, EditLevelData{1, 6, 0}), levels));
    EXPECT_EQ(levels, before);
}

// A tool on a small table of three levels, with the log captured.
class LevelTool : public ::testing::Test {
protected:
    // Fills the table and sets self by hand in place of OnCreate, which would build all 1200
    // records.
    void SetUp() override {
        manager.levels = {Level(1), Level(2), Level(3)};
        LevelManager::self = &manager;
    }

    LevelManager manager;
    LevelEdit tool;
    TestSupport::LogCapture capture;
    // A reference to the live list, so it follows new lines and Clear() without being fetched
    // again. It has to be declared after capture, which it is bound to.
    const std::vector<std::string>& log = capture.Lines();
};

TEST_F(LevelTool, PrintWritesOneLinePerFieldAfterTheHyphens) {
    tool.PrintLevelData();
    EXPECT_EQ(log, (std::vector<std::string>{"--------------------------", "levelNumber 1 2 3",
                                             "numberDotsToCreate 6 6 6", "numberDotsOnCircle 0 2 3"}));
    // The values stay in the strings, so printing again appends again.
    capture.Clear();
    tool.PrintLevelData();
    // Still four lines: the repeat makes the lines longer, not more numerous.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[1], "levelNumber 1 2 3 1 2 3");
}

TEST_F(LevelTool, EmptyTablePrintsNothing) {
    manager.levels.clear();
    tool.PrintLevelData();
    // Not even the line of hyphens is written.
    EXPECT_TRUE(log.empty());
}

TEST_F(LevelTool, FirstRunPrintsTheValuesBeforeApplyingEveryRow) {
    tool.DoPrint = true;
    tool.DoReset = true;
    tool.DataText = "levelNumber\tnumberDotsToCreate\tnumberDotsOnCircle\r\n5\t7\t2\r\n8\t9\t1\r\n12\t5\t6\r\n";
    tool.OnFirstRun();
    ASSERT_EQ(log.size(), 4u);
    // The old numbers 1 2 3 rather than 5 8 12 prove that printing came before applying.
    EXPECT_EQ(log[1], "levelNumber 1 2 3");
    // The first row changes level 1 (not level 5), and the last row is applied too.
    EXPECT_EQ(manager.levels[0].levelNumber, 5);
    EXPECT_EQ(manager.levels[0].numberDotsToCreate, 7);
    EXPECT_EQ(manager.levels[0].numberDotsOnCircle, 2);
    EXPECT_EQ(manager.levels[1].levelNumber, 8);
    EXPECT_EQ(manager.levels[2].levelNumber, 12);
    EXPECT_EQ(manager.levels[2].numberDotsOnCircle, 6);
    EXPECT_EQ(tool.EditLevelDatas.size(), 3u);
}

TEST_F(LevelTool, BadRowChangesNothingAndNamesItsLine) {
    // The first row of the text is valid, so this copy also shows that it was not applied on its
    // own.
    const std::vector<Level> before = manager.levels;
    tool.DoReset = true;
    tool.DataText = "header\n5\t7\t2\n6\t7\n";
    tool.OnFirstRun();
    EXPECT_EQ(manager.levels, before);
    EXPECT_TRUE(tool.EditLevelDatas.empty());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "Level data rejected, nothing applied: line 3: expected 3 tab-separated fields, found 2");
}

TEST_F(LevelTool, SwitchesOffOrNoTextDoNothing) {
    const std::vector<Level> before = manager.levels;
    tool.DataText = "header\n5\t7\t2\n";
    tool.OnFirstRun();  // both switches off
    // Absent text differs from empty text, and only the reset switch is on here, so the missing
    // text alone must stop the run.
    tool.DataText.reset();
    tool.DoReset = true;
    tool.OnFirstRun();  // no text
    EXPECT_EQ(manager.levels, before);
    EXPECT_TRUE(log.empty());
}

TEST_F(LevelTool, AFileThatCannotBeReadIsNamedForTheCallerAndLeavesNoText) {
    // The failure comes back as the return value and the log stays empty, leaving it to the caller
    // to report.
    EXPECT_EQ(tool.LoadDataText("/nonexistent/pindrift/levels.tsv"),
              "/nonexistent/pindrift/levels.tsv: cannot be read: No such file or directory");
    EXPECT_FALSE(tool.DataText);
    EXPECT_TRUE(log.empty());
}

TEST(LevelDump, HeaderThenOneExactRowPerLevel) {
    LevelManager manager;
    manager.OnCreate();
    std::ostringstream out;
    DumpLevels(manager, out);

    std::istringstream in(out.str());
    std::vector<std::string> lines;
    // A final newline adds no empty last element, so the count is the header plus 1200 rows.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 1201u);
    EXPECT_EQ(lines[0], "levelNumber\tnumberDotsToCreate\tnumberDotsOnCircle\tsizeRayonRation\trotateDelay\t"
                        "rotateEaseType\trotateLoopType\tsmoothDecal");
    // Single precision: 1 - 0.8f is the float just below 0.2f, and the dump says so.
    EXPECT_EQ(lines[1], "1\t6\t0\t0.19999999\t14\t1\t2\t0");
    // Ease and loop are written as their numbers and the flag as 0 or 1. Level 6 ends in 1, 2, 1
    // for Linear, Incremental and breathing.
    EXPECT_EQ(lines[6], "6\t6\t5\t0.7\t11\t1\t2\t1");
    EXPECT_EQ(lines[1129], "1129\t9\t2\t1\t11\t31\t1\t0");

    // Every float reads back as the very value of the record.
    for (int n = 1; n <= 1200; ++n) {
        std::istringstream row(lines[static_cast<std::size_t>(n)]);
        std::vector<std::string> fields;
        for (std::string f; std::getline(row, f, '\t');) fields.push_back(f);
        ASSERT_EQ(fields.size(), 8u) << "level " << n;
        // The header takes index 0 of the lines, so level n is lines[n] but levels[n - 1].
        const Level& level = manager.levels[static_cast<std::size_t>(n) - 1];
        // Compared exactly on purpose: too few digits in the dump would read back as a
        // neighbouring float.
        EXPECT_EQ(std::strtof(fields[3].c_str(), nullptr), level.sizeRayonRation) << "level " << n;
        EXPECT_EQ(std::strtof(fields[4].c_str(), nullptr), level.rotateDelay) << "level " << n;
    }
}

}  // namespace
