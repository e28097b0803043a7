// The bot's options on the command line.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

using Trelvik::Pindrift::LevelRange;
using Trelvik::Pindrift::ParseCommandLine;

TEST(BotCommandLine, ReportRangesAreReadOrRefusedByName) {
    // The range may follow as its own argument or after an equals sign. A lone number is a range
    // of one level, and no range means 1 to 1200. In the last case the next argument is another
    // option, so it must not be taken for the range.
    const std::pair<std::vector<std::string>, LevelRange> good[] = {
        {{"--difficulty-report"}, {1, 1200}},
        {{"--difficulty-report", "5-10"}, {5, 10}},
        {{"--difficulty-report=7"}, {7, 7}},
        {{"--difficulty-report", "--headless"}, {1, 1200}},
    };
    for (const auto& [args, range] : good) {
        SCOPED_TRACE(args.back());
        const auto parsed = ParseCommandLine(args);
        ASSERT_EQ(parsed.error, "");
        EXPECT_EQ(parsed.options.difficultyReport, range);
    }
    // Below the first level, reversed, past 1200, not a number, half open, and negative. Each is
    // joined by an equals sign, so "-4" can't be read as an option of its own.
    for (const char* bad : {"0-3", "10-5", "1-1201", "x", "3-", "-4"}) {
        SCOPED_TRACE(bad);
        const auto parsed = ParseCommandLine({std::string("--difficulty-report=") + bad});
        EXPECT_EQ(parsed.exitCode, 2);
        EXPECT_TRUE(parsed.error.starts_with(std::string("pindrift: --difficulty-report: '") + bad + "'")) << parsed.error;
    }
}

TEST(BotCommandLine, SoakCountsAndCombinationsThatCannotWork) {
    EXPECT_EQ(ParseCommandLine({"--soak", "2000"}).options.soak, 2000);
    EXPECT_TRUE(ParseCommandLine({"--autoplay"}).options.autoplay);
    const std::pair<std::vector<std::string>, const char*> bad[] = {
        {{"--soak", "0"}, "pindrift: --soak: '0' is not a whole number from 1"},
        {{"--autoplay", "--script", "s.txt"}, "pindrift: --autoplay and --script both give the taps"},
        {{"--soak", "5", "--difficulty-report"}, "pindrift: --difficulty-report and --soak are separate runs"},
    };
    // Only the start of each message is fixed here; the wording after it can change freely.
    for (const auto& [args, message] : bad) {
        SCOPED_TRACE(args.front());
        const auto parsed = ParseCommandLine(args);
        EXPECT_EQ(parsed.exitCode, 2);
        EXPECT_TRUE(parsed.error.starts_with(message)) << parsed.error;
    }
}

}  // namespace
