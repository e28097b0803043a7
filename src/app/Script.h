#pragma once
// Timed input for scripted runs (--script FILE): one command a line, "TIME COMMAND [ARGS]", TIME
// in real seconds since launch, '#' starts a comment.
//   play | shoot | tap X Y | button NAME | key NAME | background | foreground | quit |
//   screenshot FILE | resize W H
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Trelvik::Pindrift {

struct ScriptCommand {
    enum class Kind { Play, Shoot, Tap, Button, Key, Background, Foreground, Quit, Screenshot, Resize } kind;
    double time = 0;
    float x = 0, y = 0;  // Tap: pixels, origin bottom left
    int width = 0, height = 0;  // Resize
    std::string text;    // Button: the object's name; Screenshot: the file
    int key = 0;         // Key: the engine's key code
    int line = 0;
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;  // in time order (stable for equal times)
    std::string error;                    // "FILE:LINE: why"; empty when the script is good
};

// A headless run ends only after its last command, so a time must be one a run can reach: a week.
inline constexpr double kMaxScriptSeconds = 7 * 24 * 3600;

// A leading byte-order mark is skipped; CR LF, LF and a lone CR each end a line.
ScriptParse ParseScript(std::string_view text, const std::string& fileName);
ScriptParse LoadScript(const std::string& path);

}  // namespace Trelvik::Pindrift
