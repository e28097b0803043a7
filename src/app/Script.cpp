#include "app/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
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

const std::map<std::string, CommandShape>& Shapes() {
    using K = ScriptCommand::Kind;
    static const std::map<std::string, CommandShape> shapes = {
        {"play", {K::Play, 0}},       {"shoot", {K::Shoot, 0}},           {"tap", {K::Tap, 2}},
        {"button", {K::Button, 1}},   {"background", {K::Background, 0}}, {"foreground", {K::Foreground, 0}},
        {"quit", {K::Quit, 0}},       {"screenshot", {K::Screenshot, -1}}, {"key", {K::Key, 1}},
        {"resize", {K::Resize, 2}},
    };
    return shapes;
}

// The keys a script can press, as a player's keyboard would.
const std::map<std::string, int>& KeyNames() {
    namespace Key = Platform::Key;
    static const std::map<std::string, int> keys = {
        {"space", Key::Space}, {"escape", Key::Escape}, {"enter", Key::Enter}, {"tab", Key::Tab},
        {"shift-tab", Key::BackTab}, {"up", Key::Up}, {"down", Key::Down}, {"left", Key::Left},
        {"right", Key::Right},
    };
    return keys;
}

// The line's words, split at white space as a stream would split them (a stream per line was most
// of the time a long script took to read).
void SplitWords(std::string_view line, std::vector<std::string>& words) {
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    words.clear();
    for (std::size_t at = line.find_first_not_of(kSpace); at != std::string_view::npos;
         at = line.find_first_not_of(kSpace, at)) {
        const std::size_t end = std::min(line.find_first_of(kSpace, at), line.size());
        words.emplace_back(line.substr(at, end - at));
        at = end;
    }
}

template <class T>
bool ParseNumber(const std::string& word, T& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(static_cast<double>(out));
}

}  // namespace

ScriptParse ParseScript(std::string_view text, const std::string& fileName) {
    ScriptParse result;
    int lineNumber = 0;
    auto fail = [&](const std::string& why) {
        result.commands.clear();
        result.error = fileName + ":" + std::to_string(lineNumber) + ": " + why;
        return result;
    };
    std::vector<std::string> words;
    for (const Platform::TextLine& textLine : Platform::SplitLines(Platform::WithoutByteOrderMark(text))) {
        lineNumber = textLine.number;
        const std::string line(textLine.text.substr(0, textLine.text.find('#')));
        SplitWords(line, words);
        if (words.empty()) continue;  // blank or comment
        const std::string& timeWord = words[0];
        ScriptCommand command{};
        command.line = lineNumber;
        if (!ParseNumber(timeWord, command.time) || command.time < 0 || command.time > kMaxScriptSeconds)
            return fail("'" + timeWord + "' is not a time in seconds from 0 to " +
                        std::to_string(static_cast<int>(kMaxScriptSeconds)));
        if (words.size() < 2) return fail("a command is missing after the time");
        const std::string& name = words[1];
        auto shape = Shapes().find(name);
        if (shape == Shapes().end()) return fail("unknown command '" + name + "'");
        command.kind = shape->second.kind;
        const std::vector<std::string> args(words.begin() + 2, words.end());
        if (shape->second.arguments == -1) {
            if (args.empty()) return fail(name + " needs a file name");
            // The file name is the rest of the line, spaces included.
            std::string rest = line.substr(line.find(name) + name.size());
            rest.erase(0, rest.find_first_not_of(" \t"));
            rest.erase(rest.find_last_not_of(" \t") + 1);
            if (const std::string problem = Platform::ScreenshotKeyProblem(rest); !problem.empty())
                return fail(name + ": " + problem);
            command.text = rest;
        } else if (static_cast<int>(args.size()) != shape->second.arguments) {
            return fail(name + " takes " + std::to_string(shape->second.arguments) + " argument(s), got " +
                        std::to_string(args.size()));
        }
        if (command.kind == ScriptCommand::Kind::Tap) {
            if (!ParseNumber(args[0], command.x) || !ParseNumber(args[1], command.y))
                return fail("tap needs two pixel coordinates, got '" + args[0] + " " + args[1] + "'");
        }
        if (command.kind == ScriptCommand::Kind::Resize) {
            // As --size bounds a screen: larger sides would ask for gigabytes in one screenshot.
            constexpr int kMaxSide = 16384;
            if (!ParseNumber(args[0], command.width) || !ParseNumber(args[1], command.height) || command.width < 1 ||
                command.height < 1 || command.width > kMaxSide || command.height > kMaxSide)
                return fail("resize needs a width and a height from 1 to " + std::to_string(kMaxSide) + ", got '" +
                            args[0] + " " + args[1] + "'");
        }
        if (command.kind == ScriptCommand::Kind::Button) command.text = args[0];
        if (command.kind == ScriptCommand::Kind::Key) {
            const auto key = KeyNames().find(args[0]);
            if (key == KeyNames().end())
                return fail("unknown key '" + args[0] + "' (space, escape, enter, tab, shift-tab, up, down, left, right)");
            command.key = key->second;
        }
        result.commands.push_back(command);
    }
    std::stable_sort(result.commands.begin(), result.commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
    return result;
}

ScriptParse LoadScript(const std::string& path) {
    const Platform::InputFileRead read = Platform::ReadInputFile(path);
    if (!read.error.empty()) {
        ScriptParse result;
        result.error = path + ": " + read.error;
        return result;
    }
    return ParseScript(read.text, path);
}

}  // namespace Trelvik::Pindrift
