/*
 * Feeds short scripts as text to ParseScript and checks the commands or the error that come back.
 * Each timed line becomes a command with a kind and its arguments, and the commands come back
 * sorted by time. A bad line gives instead one message made of the script's name, the line number
 * and the reason, with no commands at all. The texts are parsed in memory, so nothing is read from
 * disk and no command is run.
 */
#include "app/Script.h"

#include <gtest/gtest.h>

#include "platform/engine/Backend.h"

namespace {

using Trelvik::Pindrift::ParseScript;
using Kind = Trelvik::Pindrift::ScriptCommand::Kind;

TEST(Script, ParsesEveryCommandInTimeOrderSkippingCommentsAndCrLf) {
    const auto parsed = ParseScript(
        "# a level\r\n"
        "0.5 play\r\n"
        "2 tap 270 100   # a comment\n"
        "1.25 shoot\n"
        "\n"
        "3 button SettingsButton\n"
        "4 background\n4.5 foreground\n"
        "5 screenshot shots/level one.png\n"
        "5.5 resize 1280 800\n"
        "6 quit\n",
        "run.txt");
    // The error is asserted first because a failed parse returns no commands, and the indexing
    // below relies on all nine being there.
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.commands.size(), 9u);
    EXPECT_EQ(parsed.commands[0].kind, Kind::Play);
    // The shoot at 1.25 is written after the tap at 2 but comes out before it, so an index here
    // follows time and not the line's place in the text.
    EXPECT_EQ(parsed.commands[1].kind, Kind::Shoot);
    EXPECT_DOUBLE_EQ(parsed.commands[1].time, 1.25);
    EXPECT_EQ(parsed.commands[2].kind, Kind::Tap);
    EXPECT_FLOAT_EQ(parsed.commands[2].x, 270);
    EXPECT_FLOAT_EQ(parsed.commands[2].y, 100);
    EXPECT_EQ(parsed.commands[3].text, "SettingsButton");
    // The file name runs to the end of the line, so the space inside it is kept.
    EXPECT_EQ(parsed.commands[6].text, "shots/level one.png");
    EXPECT_EQ(parsed.commands[7].kind, Kind::Resize);
    EXPECT_EQ(parsed.commands[7].width, 1280);
    EXPECT_EQ(parsed.commands[7].height, 800);
    EXPECT_EQ(parsed.commands[8].kind, Kind::Quit);
}

TEST(Script, ABadLineIsNamedAndNothingIsKept) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case c : {
             Case{"1 play\nsoon shoot\n", "s.txt:2: 'soon' is not a time in seconds from 0 to 604800"},
             Case{"1 jump\n", "s.txt:1: unknown command 'jump'"},
             Case{"1 tap 10\n", "s.txt:1: tap takes 2 argument(s), got 1"},
             Case{"1 tap 10 up\n", "s.txt:1: tap needs two pixel coordinates, got '10 up'"},
             Case{"1 play now\n", "s.txt:1: play takes 0 argument(s), got 1"},
             Case{"1 screenshot\n", "s.txt:1: screenshot needs a file name"},
             Case{"1 screenshot prefs.json\n", "s.txt:1: screenshot: 'prefs.json' is not a file name ending in .png"},
             Case{"-1 play\n", "s.txt:1: '-1' is not a time in seconds from 0 to 604800"},
             Case{"2\n", "s.txt:1: a command is missing after the time"},
             Case{"1 resize 0 800\n", "s.txt:1: resize needs a width and a height from 1 to 16384, got '0 800'"},
             Case{"1 resize 1280 16385\n",
                  "s.txt:1: resize needs a width and a height from 1 to 16384, got '1280 16385'"},
             Case{"1 resize 12.5 800\n", "s.txt:1: resize needs a width and a height from 1 to 16384, got '12.5 800'"},
             // A headless run ends after its last command: a time no run reaches never ends it.
             Case{"1 play\n1e308 shoot\n", "s.txt:2: '1e308' is not a time in seconds from 0 to 604800"},
             Case{"604800.5 quit\n", "s.txt:1: '604800.5' is not a time in seconds from 0 to 604800"},
         }) {
        const auto parsed = ParseScript(c.text, "s.txt");
        EXPECT_EQ(parsed.error, c.error) << c.text;
        EXPECT_TRUE(parsed.commands.empty());
    }
    // The length is given because a string built from the bare literal would end at the NUL. The
    // 21 characters are 14 up to the a, the NUL, five for b.png and the newline.
    const std::string nul("1 screenshot a\0b.png\n", 21);
    EXPECT_EQ(ParseScript(nul, "s.txt").error, "s.txt:1: screenshot: a file name must not hold a NUL byte");
}

TEST(Script, KeyPressesOneOfTheKeysAPlayerHasAndNamesTheOthers) {
    const auto parsed = ParseScript("1 key shift-tab\n2 key space\n", "k.txt");
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.commands.size(), 2u);
    EXPECT_EQ(parsed.commands[0].kind, Kind::Key);
    EXPECT_EQ(parsed.commands[0].key, Platform::Key::BackTab);
    EXPECT_EQ(parsed.commands[1].key, Platform::Key::Space);
    EXPECT_EQ(ParseScript("1 key F1\n", "k.txt").error,
              "k.txt:1: unknown key 'F1' (space, escape, enter, tab, shift-tab, up, down, left, right)");
    EXPECT_EQ(ParseScript("1 key\n", "k.txt").error, "k.txt:1: key takes 1 argument(s), got 0");
}

TEST(Script, AByteOrderMarkIsSkippedAndALoneCarriageReturnEndsALine) {
    // The byte order mark is a literal of its own because a hex escape takes in every hex digit
    // after it, and the 0 of 0.5 would join \xBF. The last text mixes CR LF with a lone CR and has
    // no line end after shoot.
    for (const char* text :
         {"\xEF\xBB\xBF" "0.5 play\n1 shoot\n", "0.5 play\r1 shoot\r", "\xEF\xBB\xBF" "0.5 play\r\n\r1 shoot"}) {
        const auto parsed = ParseScript(text, "s.txt");
        EXPECT_EQ(parsed.error, "") << text;
        ASSERT_EQ(parsed.commands.size(), 2u) << text;
        EXPECT_EQ(parsed.commands[0].kind, Kind::Play);
        EXPECT_EQ(parsed.commands[1].kind, Kind::Shoot);
    }
    // Line numbers count a lone CR as an editor does.
    EXPECT_EQ(ParseScript("0.5 play\r\r1 jump\r", "s.txt").error, "s.txt:3: unknown command 'jump'");
}

}  // namespace
