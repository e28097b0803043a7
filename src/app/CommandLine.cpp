/*
 * Turns the command's arguments into an Options value, or into one error line with exit status 2.
 * A single table drives both directions: ParseCommandLine looks up the row for each argument,
 * works out where its value comes from and hands it to the row's store function, while Usage
 * prints the same rows as help. A store function checks its value, writes it into the Options it
 * is given and answers a message on failure, which ends the parse. Conflicts between two options
 * are checked after the last argument, when both are known.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

#include "core/Level.h"
#include "text/Language.h"

namespace Trelvik::Pindrift {
namespace {

// Larger sides would ask the software renderer for gigabytes in a single screenshot.
constexpr int kMaxSide = 16384;

// Accepts the text only if the number fills all of it: "7x" stops early and "99999999999"
// overflows an int, so both give nothing. from_chars skips no spaces and takes no plus sign, and
// it takes a minus sign only when T is signed, so range checks on int stay with the caller.
template <typename T>
std::optional<T> WholeNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

// The quotes keep an empty value visible in a message, as ''.
std::string Quoted(std::string_view value) { return "'" + std::string(value) + "'"; }

std::string LanguageList() {
    std::string list;
    for (std::string_view name : kLanguageNames) list += (list.empty() ? "" : ", ") + std::string(name);
    return list;
}

// Each row stores its option's value, or answers what is wrong with the value.
using Store = std::optional<std::string> (*)(Options& options, std::string_view value);

// The value field also steers ParseCommandLine: empty refuses a value, a leading "[" makes it
// optional, anything else demands one. The store functions are plain function pointers, so their
// lambdas can't capture.
struct OptionRow {
    std::string_view name;
    std::string_view value;  // the value's placeholder in the usage; empty for a flag; "[...]": may be left out
    std::string_view help;
    Store store;
};

// The rows' order is the order of the help text. A new row is parsed and listed without further
// code, but its name must be unique, since the first match wins.
const std::array kOptions{
    OptionRow{"--help", "", "show this help and exit",
              [](Options& o, std::string_view) -> std::optional<std::string> {
                  o.help = true;
                  return std::nullopt;
              }},
    OptionRow{"--version", "", "show the version and exit",
              [](Options& o, std::string_view) -> std::optional<std::string> {
                  o.version = true;
                  return std::nullopt;
              }},
    OptionRow{"--headless", "", "run without a window or sound, frames of exactly 1/60 s",
              [](Options& o, std::string_view) -> std::optional<std::string> {
                  o.headless = true;
                  return std::nullopt;
              }},
    OptionRow{"--seed", "N", "seed the random numbers with N (0 to 18446744073709551615)",
              [](Options& o, std::string_view v) -> std::optional<std::string> {
                  o.seed = WholeNumber<std::uint64_t>(v);
                  if (!o.seed) {
                      return Quoted(v) + " is not a whole number from 0 to 18446744073709551615";
                  }
                  return std::nullopt;
              }},
    OptionRow{"--data-dir", "DIR", "keep preferences and the game's other files in DIR",
              [](Options& o, std::string_view v) -> std::optional<std::string> {
                  // An empty path in Options means the default folder, so "--data-dir=" would
                  // otherwise pass as if the option had not been given.
                  if (v.empty()) {
                      return std::string("'' is not a folder");
                  }
                  o.dataDir = std::filesystem::path(std::string(v));
                  return std::nullopt;
              }},
    OptionRow{"--size", "WxH", "screen size in pixels, for example 540x960 (the default)",
              [](Options& o, std::string_view v) -> std::optional<std::string> {
                  const std::size_t x = v.find_first_of("xX");
                  // The test for a missing x has to come first: npos + 1 wraps to 0, so both
                  // halves of a plain "540" would be the whole text and it would pass as 540x540.
                  // With "540x960x2" the second half is "960x2", which WholeNumber refuses.
                  const auto width = x == std::string_view::npos ? std::nullopt : WholeNumber<int>(v.substr(0, x));
                  const auto height = x == std::string_view::npos ? std::nullopt : WholeNumber<int>(v.substr(x + 1));
                  if (!width || !height || *width < 1 || *height < 1 || *width > kMaxSide || *height > kMaxSide) {
                      return Quoted(v) + " is not WIDTHxHEIGHT with sides from 1 to " + std::to_string(kMaxSide);
                  }
                  o.size = ScreenSize{*width, *height};
                  return std::nullopt;
              }},
    OptionRow{"--frames", "N", "stop after N frames (N from 1)",
              [](Options& o, std::string_view v) -> std::optional<std::string> {
                  o.frames = WholeNumber<std::uint64_t>(v);
                  // Zero is refused because RunFrames compares after counting a frame, so a budget
                  // of 0 would still draw one.
                  if (!o.frames || *o.frames == 0) {
                      o.frames.reset();
                      return Quoted(v) + " is not a whole number from 1 to 18446744073709551615";
                  }
                  return std::nullopt;
              }},
    OptionRow{"--script", "FILE", "play the timed input of FILE (see the README)",
              [](Options& o, std::string_view v) -> std::optional<std::string> {
                  if (v.empty()) return std::string("'' is not a file");
                  o.script = std::filesystem::path(std::string(v));
                  return std::nullopt;
              }},
    OptionRow{"--dump-levels", "", "print the level table as tab-separated text and exit",
              [](Options& o, std::string_view) -> std::optional<std::string> {
                  o.dumpLevels = true;
                  return std::nullopt;
              }},
    OptionRow{"--print-levels", "", "log the level table at start",
              [](Options& o, std::string_view) -> std::optional<std::string> {
                  o.printLevels = true;
                  return std::nullopt;
              }},
    OptionRow{"--level-data", "FILE", "replace level numbers and dot counts from the tab-separated FILE",
              [](Options& o, std::string_view v) -> std::optional<std::string> {
                  if (v.empty()) return std::string("'' is not a file");
                  o.levelData = std::filesystem::path(std::string(v));
                  return std::nullopt;
              }},
    OptionRow{"--lang", "NAME", "choose the language NAME at start, as the language screen does (French, Thai, ...)",
              [](Options& o, std::string_view v) -> std::optional<std::string> {
                  // Only the check ignores case. The name is stored as typed, so "french" stays in
                  // lower case in Options.
                  if (!LanguageFromName(v, /*ignoreCase=*/true)) return Quoted(v) + " is not one of " + LanguageList();
                  o.language = std::string(v);
                  return std::nullopt;
              }},
    OptionRow{"--profile", "", "at exit, print each frame phase's mean and worst time",
              [](Options& o, std::string_view) -> std::optional<std::string> {
                  o.profile = true;
                  return std::nullopt;
              }},
    OptionRow{"--autoplay", "", "the bot plays: it taps when a shot would clear the ring",
              [](Options& o, std::string_view) -> std::optional<std::string> {
                  o.autoplay = true;
                  return std::nullopt;
              }},
    OptionRow{"--difficulty-report", "[FROM-TO]",
              "measure levels FROM to TO (default 1-1200) headless on every core; write the report into the data folder",
              [](Options& o, std::string_view v) -> std::optional<std::string> {
                  // Reached by the bare option and by "--difficulty-report=" alike; both mean the
                  // whole table.
                  if (v.empty()) {
                      o.difficultyReport = LevelRange{1, Level::maxLevel};
                      return std::nullopt;
                  }
                  const std::size_t dash = v.find('-');
                  // A single number is a range of one level: "5" gives 5 to 5, and "5-20" gives 5
                  // to 20. A leading dash, as in "=-5", leaves an empty first half and is refused.
                  const auto from = dash == std::string_view::npos ? WholeNumber<int>(v) : WholeNumber<int>(v.substr(0, dash));
                  const auto to = dash == std::string_view::npos ? from : WholeNumber<int>(v.substr(dash + 1));
                  if (!from || !to || *from < 1 || *to < *from || *to > Level::maxLevel) {
                      return Quoted(v) + " is not FROM-TO with 1 <= FROM <= TO <= " + std::to_string(Level::maxLevel);
                  }
                  o.difficultyReport = LevelRange{*from, *to};
                  return std::nullopt;
              }},
    OptionRow{"--soak", "N", "the bot plays N levels headless (N from 1), then checks objects, memory and progress",
              [](Options& o, std::string_view v) -> std::optional<std::string> {
                  const auto n = WholeNumber<int>(v);
                  if (!n || *n < 1) return Quoted(v) + " is not a whole number from 1 to " +
                                           std::to_string(std::numeric_limits<int>::max());
                  o.soak = *n;
                  return std::nullopt;
              }},
    OptionRow{"--ads", "SETTINGS",
              "rewarded videos: fill=SHARE (0 to 1), load=SECONDS, video=SECONDS; default fill=1,load=2,video=15",
              [](Options& o, std::string_view v) -> std::optional<std::string> {
                  // The settings are written straight into o.ads, and the parser's own message is
                  // passed on as this row's answer.
                  return Platform::ParseAdsSettings(v, o.ads);
              }},
    OptionRow{"--review", "ok|fail", "whether in-app review requests succeed (default ok)",
              [](Options& o, std::string_view v) -> std::optional<std::string> {
                  if (v != "ok" && v != "fail") return Quoted(v) + " is not ok or fail";
                  o.review.requestSucceeds = v == "ok";
                  return std::nullopt;
              }},
    OptionRow{"--verbose", "", "also log the lines repeated at every step of play (\"step complete\", ...)",
              [](Options& o, std::string_view) -> std::optional<std::string> {
                  o.verbose = true;
                  return std::nullopt;
              }},
};

// Matches whole names only, so abbreviations such as "--head" are unknown. The pointer leads into
// the constant table and stays valid after the call.
const OptionRow* FindOption(std::string_view name) {
    for (const OptionRow& row : kOptions) {
        if (row.name == name) {
            return &row;
        }
    }
    return nullptr;
}

// Carries default Options, so nothing read before the problem reaches the caller.
CommandLineResult Failure(const std::string& message) {
    return CommandLineResult{{}, "pindrift: " + message, kExitBadUsage};
}

}  // namespace

// Reads from left to right and stops at the first problem. --help gets no special treatment here:
// a bad option after it still makes the result an error.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Only the first "=" separates name and value, so "--ads=fill=0.5,load=1" gives the value
        // "fill=0.5,load=1". Without one, substr up to npos keeps the whole argument as the name.
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        const OptionRow* row = arg.starts_with("--") ? FindOption(name) : nullptr;
        if (!row) {
            return Failure((arg.starts_with("-") ? "unknown option " : "unexpected argument ") + Quoted(arg));
        }
        std::string_view value;
        if (equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
            // Even an empty value is refused for a flag, so "--headless=" is an error.
            if (row->value.empty()) {
                return Failure(std::string(row->name) + " takes no value (given " + Quoted(value) + ")");
            }
        } else if (row->value.starts_with("[")) {
            // One dash is enough to leave the next argument alone, so "--difficulty-report --seed
            // 7" measures the default range. Any other word is taken as the range, and the row
            // refuses it if it isn't one.
            if (i + 1 < args.size() && !std::string_view(args[i + 1]).starts_with("-")) value = args[++i];
        } else if (!row->value.empty()) {
            // A following option is a forgotten value, not a value: "--data-dir --headless".
            if (i + 1 == args.size() || std::string_view(args[i + 1]).starts_with("--")) {
                return Failure(std::string(row->name) + " needs a value (" + std::string(row->value) + ")");
            }
            // Advancing i keeps the value from being read as an argument of its own. A single dash
            // gets through, so "--seed -1" fails in the row with a message about the number; a
            // value that starts with two dashes needs the "=" form.
            value = args[++i];
        }
        // The value is a view into args, so a row must copy what it keeps.
        if (const auto problem = row->store(result.options, value)) {
            return Failure(std::string(row->name) + ": " + *problem);
        }
    }
    // Checked after the loop so that the order of the two options doesn't matter.
    if (result.options.autoplay && !result.options.script.empty()) {
        return Failure("--autoplay and --script both give the taps: use one");
    }
    if (result.options.difficultyReport && result.options.soak) {
        return Failure("--difficulty-report and --soak are separate runs: use one");
    }
    return result;
}

std::string Usage() {
    std::string text = "Usage: pindrift [options]\n\nOptions:\n";
    for (const OptionRow& row : kOptions) {
        std::string left = "  " + std::string(row.name);
        if (!row.value.empty()) {
            left += " " + std::string(row.value);
        }
        // Help texts start at column 20, or two spaces after a longer left side: "  --seed N" is
        // 10 characters and is padded to 20, while "  --difficulty-report [FROM-TO]" is 31 and
        // grows to 33.
        left.resize(std::max<std::size_t>(left.size() + 2, 20), ' ');
        text += left + std::string(row.help) + "\n";
    }
    // These numbers are plain text: change them together with kExitBadUsage and the statuses Run
    // returns.
    text += "\nExit status: 0 done, 1 the preferences could not be saved, no window could be opened or there is\n"
            "no home folder for the data folder, 2 bad options, script or level data; with --soak, 1 also when\n"
            "a check fails and 2 when the data folder is not fresh.\n";
    return text;
}

// PINDRIFT_VERSION has to be a string literal, as it is joined to the name by literal
// concatenation.
std::string VersionLine() { return "pindrift " PINDRIFT_VERSION; }

}  // namespace Trelvik::Pindrift
