/*
 * Feeds argument lists to ParseCommandLine and checks the options, error text and exit code that
 * come back, without starting the game. An accepted list is compared as one whole Options value,
 * so a case states everything it expects, defaults included. A refused list must give exit code 2
 * and a message that starts with "pindrift: ". The tables hold the cases and the loop that ends
 * each test runs them, with SCOPED_TRACE naming the arguments of a failing one.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Trelvik::Pindrift;
using Args = std::vector<std::string>;

// Starts from default Options and lets the callback change just the fields a case is about. The
// parameter is a plain function pointer, so a lambda passed here cannot capture anything.
Options With(void (*change)(Options&)) {
    Options options;
    change(options);
    return options;
}

TEST(CommandLine, GoodArgumentsGiveTheirOptions) {
    struct Case {
        Args args;
        Options expected;
    };
    // 18446744073709551615 is UINT64_MAX, the largest seed. Of two --seed options the later wins.
    // --data-dir=rel=x is split at the first equals sign, which leaves "rel=x". An empty --ads and
    // --review=ok both come out equal to the defaults, and ad keys that are not given keep theirs.
    const Case cases[] = {
        {{}, Options{}},
        {{"--headless"}, With([](Options& o) { o.headless = true; })},
        {{"--help", "--version"}, With([](Options& o) { o.help = o.version = true; })},
        {{"--seed", "0"}, With([](Options& o) { o.seed = 0; })},
        {{"--seed=18446744073709551615"}, With([](Options& o) { o.seed = UINT64_MAX; })},
        {{"--seed", "1", "--seed", "2"}, With([](Options& o) { o.seed = 2; })},
        {{"--data-dir", "/tmp/a folder"}, With([](Options& o) { o.dataDir = "/tmp/a folder"; })},
        {{"--data-dir=rel=x"}, With([](Options& o) { o.dataDir = "rel=x"; })},
        {{"--size", "540x960"}, With([](Options& o) { o.size = ScreenSize{540, 960}; })},
        {{"--size=1X16384"}, With([](Options& o) { o.size = ScreenSize{1, 16384}; })},
        {{"--frames", "1"}, With([](Options& o) { o.frames = 1; })},
        {{"--ads", "fill=0.8,load=2.0"}, With([](Options& o) { o.ads = {.fill = 0.8, .loadSeconds = 2.0}; })},
        {{"--ads=video=3,fill=0"}, With([](Options& o) { o.ads = {.fill = 0, .videoSeconds = 3}; })},
        {{"--ads", ""}, Options{}},
        {{"--review", "fail"}, With([](Options& o) { o.review.requestSucceeds = false; })},
        {{"--review=ok"}, Options{}},
        {{"--verbose"}, With([](Options& o) { o.verbose = true; })},
        {{"--headless", "--seed", "7", "--size", "100x200", "--frames", "600", "--data-dir", "d"},
         With([](Options& o) {
             o.headless = true;
             o.seed = 7;
             o.size = ScreenSize{100, 200};
             o.frames = 600;
             o.dataDir = "d";
         })},
    };
    for (const Case& c : cases) {
        const CommandLineResult result = ParseCommandLine(c.args);
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_TRUE(result.options == c.expected);
    }
}

TEST(CommandLine, BadArgumentsGiveOneLineNamingOptionAndValueAndExitStatus2) {
    struct Case {
        Args args;
        std::string message;  // after "pindrift: "
    };
    // A next word such as --headless is not taken as a value, so --data-dir reports a missing one;
    // an empty string does count as a value and is refused as a folder. The --oops=1 case shows
    // that a good option in front does not hide a bad one.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-h"}, "unknown option '-h'"},
        {{"level5"}, "unexpected argument 'level5'"},
        {{"--seed", "5", "--oops=1"}, "unknown option '--oops=1'"},
        {{"--seed"}, "--seed needs a value (N)"},
        {{"--data-dir", "--headless"}, "--data-dir needs a value (DIR)"},
        {{"--headless=yes"}, "--headless takes no value (given 'yes')"},
        {{"--data-dir", ""}, "--data-dir: '' is not a folder"},
        {{"--ads", "fill=1.5"}, "--ads: 'fill=1.5': fill is a share from 0 to 1"},
        {{"--ads", "fill=0.5,load=-1"}, "--ads: 'load=-1': load is a number of seconds from 0"},
        {{"--ads", "video=0"}, "--ads: 'video=0': video is a number of seconds above 0"},
        {{"--ads", "fill=nan"}, "--ads: 'fill=nan': fill is a share from 0 to 1"},
        {{"--ads", "fill"}, "--ads: 'fill': fill is a share from 0 to 1"},
        {{"--ads", "rate=1"}, "--ads: 'rate=1' is not fill=SHARE, load=SECONDS or video=SECONDS"},
        {{"--review", "maybe"}, "--review: 'maybe' is not ok or fail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const CommandLineResult result = ParseCommandLine(c.args);
        EXPECT_EQ(result.error, "pindrift: " + c.message);
        EXPECT_EQ(result.exitCode, 2);
    }
}

TEST(CommandLine, BadNumbersAreRefusedWithTheValueQuoted) {
    // 18446744073709551616 is one more than the largest seed, and 16385 one more than the 16384
    // accepted as a height above. "-1" and "-3" are read as values and refused as numbers, not
    // reported as missing values.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"--seed", "abc"},   {"--seed", "-1"},     {"--seed", "18446744073709551616"},
        {"--seed", "12x"},   {"--seed", " 5"},     {"--seed", "+5"},
        {"--seed", ""},      {"--frames", "0"},    {"--frames", "-3"},
        {"--frames", "1.5"}, {"--size", "540"},    {"--size", "0x960"},
        {"--size", "540x"},  {"--size", "x960"},   {"--size", "-540x960"},
        {"--size", "540x960x2"}, {"--size", "16385x960"}, {"--size", "540x99999999999"},
    };
    for (const auto& [option, value] : cases) {
        SCOPED_TRACE(option + " " + value);
        // Both spellings must give the same text: an empty seed arrives once as --seed with "" and
        // once as --seed=, and the message quotes '' each time.
        for (const Args& args : {Args{option, value}, Args{option + "=" + value}}) {
            const CommandLineResult result = ParseCommandLine(args);
            // The wording after "is not" is left open because it differs between options.
            EXPECT_TRUE(result.error.starts_with("pindrift: " + option + ": '" + value + "' is not")) << result.error;
            EXPECT_EQ(result.error.find('\n'), std::string::npos);
            EXPECT_EQ(result.exitCode, 2);
        }
    }
}

}  // namespace
