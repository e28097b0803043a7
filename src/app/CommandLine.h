#pragma once
// The options of the pindrift command. Parsing only reads the arguments: main() prints and exits.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdsSettings.h"
#include "platform/review/Review.h"

namespace Trelvik::Pindrift {

struct ScreenSize {
    int width = 0;
    int height = 0;
    bool operator==(const ScreenSize&) const = default;
};

// Levels FROM to TO, both counted.
struct LevelRange {
    int from = 1;
    int to = 1;
    bool operator==(const LevelRange&) const = default;
};

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;                 // no window, no audio device, frames of exactly 1/60 s
    std::optional<std::uint64_t> seed;     // none: seeded from the clock
    std::filesystem::path dataDir;         // empty: the platform's default data folder
    std::optional<ScreenSize> size;        // none: 540 x 960
    std::optional<std::uint64_t> frames;   // none: run until quit
    std::filesystem::path script;          // timed input; empty: none
    bool dumpLevels = false;               // print the level table and exit
    bool printLevels = false;              // the level tool logs the table
    std::filesystem::path levelData;       // the level tool's input; empty: none
    std::string language;                  // chosen at start as on the language screen; empty: none
    bool profile = false;                  // print each frame phase's mean and worst time at exit
    bool autoplay = false;                 // the bot plays, tapping as a player does
    std::optional<LevelRange> difficultyReport;  // measure these levels headless, write the report
    std::optional<int> soak;               // the bot plays this many levels headless, then checks the run
    Platform::AdsSettings ads;             // our rewarded videos' fill, load time and length
    Platform::ReviewSettings review;       // whether in-app review requests succeed
    bool verbose = false;                  // also log the lines repeated at every step of play
    bool operator==(const Options&) const = default;
};

struct CommandLineResult {
    Options options;
    std::string error;  // the line for stderr, naming the option and value; empty when parsed
    int exitCode = 0;   // 2 when error is set
};

inline constexpr int kExitBadUsage = 2;
inline constexpr std::string_view kHelpHint = "Try 'pindrift --help' for the options.";

// args are the arguments after the program's name. Options take their value as the next
// argument or after '=' (--seed 7, --seed=7); a later repeat of an option wins.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args);

std::string Usage();
std::string VersionLine();

}  // namespace Trelvik::Pindrift
