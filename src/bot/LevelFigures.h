#pragma once
// What the difficulty report measures of one level, and its row in the report's TSV.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Trelvik::Pindrift {

struct LevelFigures {
    int level = 0;
    int rimDots = 0;
    int shots = 0;
    float turnSeconds = 0;      // one turning step
    std::string ease;
    bool breathes = false;
    int attempts = 0;
    int wins = 0;
    double meanWinSeconds = 0;  // from the board's opening to the last dot home, over the wins
    // Over two full turning steps from the opening, watched without a tap: the share of frames
    // at which a shot would pass, and the longest run of frames at which none would (seconds).
    double clearShare = 0;
    double longestWait = 0;
    std::string verdict;        // "played" (won at least once), else the search's: winnable, unwinnable, undecided
    std::string why;

    double WinRate() const { return attempts > 0 ? static_cast<double>(wins) / attempts : 0; }
};

std::string FiguresHeader();
std::string FiguresRow(const LevelFigures& figures);
std::optional<LevelFigures> ParseFiguresRow(const std::string& row);

struct MeasureSetup {
    int attempts = 5;
    std::uint64_t seed = 1;
    std::filesystem::path scratch;  // data folders of the runs go here
    std::filesystem::path assets;
    std::optional<std::string> levelData;
    double timeLimit = 120;         // game seconds an attempt may take
    bool search = true;             // search for a win where the bot won none
};

// Plays `level` headless with the bot, attempt after attempt, each in a fresh run with its own seed.
LevelFigures MeasureLevel(int level, const MeasureSetup& setup);

}  // namespace Trelvik::Pindrift
