/*
 * Turns script text into a list of timed commands, or into one error. Each line is cut at '#',
 * split into words and matched against a table that says how many arguments its command takes;
 * then the arguments that need it are checked and stored. The first bad line ends the parse and
 * empties the list, so a caller gets either every command or none. The finished list is put in
 * time order, on which playback relies.
 */
#include "app/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/Backend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/InputFile.h"

namespace Trelvik::Pindrift {

namespace {

struct CommandShape {
    ScriptCommand::Kind kind;
    int arguments;  // -1: the rest of the line, which must not be empty
};

// Few enough to be looked through in order: a long script finds one at every line.
struct NamedShape {
    std::string_view name;
    CommandShape shape;
};
// Matches the whole word, case included, and gives null for an unknown command. The table is
// static, so the pointer stays good after the call.
const NamedShape* FindShape(std::string_view name) {
    using K = ScriptCommand::Kind;
    static constexpr NamedShape shapes[] = {
        {"play", {K::Play, 0}},       {"shoot", {K::Shoot, 0}},           {"tap", {K::Tap, 2}},
        {"button", {K::Button, 1}},   {"background", {K::Background, 0}}, {"foreground", {K::Foreground, 0}},
        {"quit", {K::Quit, 0}},       {"screenshot", {K::Screenshot, -1}}, {"key", {K::Key, 1}},
        {"resize", {K::Resize, 2}},
    };
    for (const NamedShape& s : shapes)
        if (s.name == name) return &s;
    return nullptr;
}

// The keys a script can press, as a player's keyboard would.
const std::map<std::string, int, std::less<>>& KeyNames() {
    namespace Key = Platform::Key;
    static const std::map<std::string, int, std::less<>> keys = {
        {"space", Key::Space}, {"escape", Key::Escape}, {"enter", Key::Enter}, {"tab", Key::Tab},
        {"shift-tab", Key::BackTab}, {"up", Key::Up}, {"down", Key::Down}, {"left", Key::Left},
        {"right", Key::Right},
    };
    return keys;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The line's words, split at white space as a stream would split them; views into the line, as
// a long script is read mostly word by word.
void SplitWords(std::string_view line, std::vector<std::string_view>& words) {
    words.clear();
    std::size_t at = 0;
    const std::size_t n = line.size();
    while (true) {
        while (at < n && IsSpace(line[at])) ++at;
        // Trailing white space ends here, so no empty word is added; a blank line gives no words.
        if (at == n) return;
        const std::size_t start = at;
        while (at < n && !IsSpace(line[at])) ++at;
        words.push_back(line.substr(start, at - start));
    }
}

// Reads a number that must fill the whole word: "12" passes, while "12s" fails because reading
// stops at the s. from_chars refuses a leading plus sign, but for floating types it accepts "inf"
// and "nan", hence the finite check. After a false return, out may already hold the part that was
// read.
template <class T>
bool ParseNumber(std::string_view word, T& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(static_cast<double>(out));
}

}  // namespace

ScriptParse ParseScript(std::string_view text, const std::string& fileName) {
    ScriptParse result;
    int lineNumber = 0;
    // Captures by reference, so the message carries the number of the line being read. It returns
    // a copy of the emptied result.
    auto fail = [&](const std::string& why) {
        result.commands.clear();
        result.error = fileName + ":" + std::to_string(lineNumber) + ": " + why;
        return result;
    };
    std::vector<std::string_view> words;
    const std::vector<Platform::TextLine> lines = Platform::SplitLines(Platform::WithoutByteOrderMark(text));
    result.commands.reserve(lines.size());
    for (const Platform::TextLine& textLine : lines) {
        lineNumber = textLine.number;
        // Without a '#', find gives npos and the whole line stays. The cut comes before the words
        // are read, so a file name cannot hold a '#' either: "a#1.png" is read as "a".
        const std::string_view line = textLine.text.substr(0, textLine.text.find('#'));
        SplitWords(line, words);
        if (words.empty()) continue;  // blank or comment
        const std::string_view timeWord = words[0];
        ScriptCommand command{};
        command.line = lineNumber;
        if (!ParseNumber(timeWord, command.time) || command.time < 0 || command.time > kMaxScriptSeconds)
            return fail("'" + std::string(timeWord) + "' is not a time in seconds from 0 to " +
                        std::to_string(static_cast<int>(kMaxScriptSeconds)));
        // Two words must be there before words[1] is read and before the argument count below
        // subtracts 2, which would otherwise wrap round.
        if (words.size() < 2) return fail("a command is missing after the time");
        const std::string_view nameWord = words[1];
        const NamedShape* shape = FindShape(nameWord);
        if (!shape) return fail("unknown command '" + std::string(nameWord) + "'");
        const std::string_view name = shape->name;
        command.kind = shape->shape.kind;
        // The arguments: the words after the command's name.
        const std::span<const std::string_view> args(words.data() + 2, words.size() - 2);
        auto arg = [&args](std::size_t i) { return std::string(args[i]); };
        if (shape->shape.arguments == -1) {
            if (args.empty()) return fail(std::string(name) + " needs a file name");
            // The file name is the rest of the line, spaces included.
            std::string rest(line.substr(line.find(name) + name.size()));
            // The time word was read as a number, so the first match of the name in the line is
            // the command itself. There is at least one argument, so both trims find a character
            // to stop at: "2 screenshot  my shot.png " leaves "my shot.png".
            rest.erase(0, rest.find_first_not_of(" \t"));
            rest.erase(rest.find_last_not_of(" \t") + 1);
            if (const std::string problem = Platform::ScreenshotKeyProblem(rest); !problem.empty())
                return fail(std::string(name) + ": " + problem);
            command.text = rest;
        } else if (static_cast<int>(args.size()) != shape->shape.arguments) {
            return fail(std::string(name) + " takes " + std::to_string(shape->shape.arguments) + " argument(s), got " +
                        std::to_string(args.size()));
        }
        // The count check above has passed, so args[0] and args[1] exist here, as do the arguments
        // read in the branches below.
        if (command.kind == ScriptCommand::Kind::Tap) {
            if (!ParseNumber(args[0], command.x) || !ParseNumber(args[1], command.y))
                return fail("tap needs two pixel coordinates, got '" + arg(0) + " " + arg(1) + "'");
        }
        if (command.kind == ScriptCommand::Kind::Resize) {
            // As --size bounds a screen: larger sides would ask for gigabytes in one screenshot.
            constexpr int kMaxSide = 16384;
            if (!ParseNumber(args[0], command.width) || !ParseNumber(args[1], command.height) || command.width < 1 ||
                command.height < 1 || command.width > kMaxSide || command.height > kMaxSide)
                return fail("resize needs a width and a height from 1 to " + std::to_string(kMaxSide) + ", got '" +
                            arg(0) + " " + arg(1) + "'");
        }
        if (command.kind == ScriptCommand::Kind::Button) command.text = args[0];
        if (command.kind == ScriptCommand::Kind::Key) {
            const auto key = KeyNames().find(args[0]);
            if (key == KeyNames().end())
                return fail("unknown key '" + arg(0) + "' (space, escape, enter, tab, shift-tab, up, down, left, right)");
            command.key = key->second;
        }
        result.commands.push_back(std::move(command));
    }
    // Scripts are mostly written in time order: one already in order is left as it is.
    auto earlier = [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; };
    // stable_sort keeps file order among equal times: commands at 2, 1, 2 become the one at 1,
    // then the two at 2 as written.
    if (!std::is_sorted(result.commands.begin(), result.commands.end(), earlier))
        std::stable_sort(result.commands.begin(), result.commands.end(), earlier);
    return result;
}

ScriptParse LoadScript(const std::string& path) {
    const Platform::InputFileRead read = Platform::ReadInputFile(path);
    // A failed read gives the path and the reason, with no line number, in the same error field as
    // a parse failure.
    if (!read.error.empty()) {
        ScriptParse result;
        result.error = path + ": " + read.error;
        return result;
    }
    return ParseScript(read.text, path);
}

}  // namespace Trelvik::Pindrift
