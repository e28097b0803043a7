#pragma once
// Where the window was and how big, kept between runs (window.json in the data folder).
#include <optional>
#include <string>

namespace Platform::Sdl {

struct WindowPlacement {
    int x = 0, y = 0;           // top left, screen coordinates
    int width = 0, height = 0;  // window coordinates; the size before going fullscreen
    bool fullscreen = false;
    bool operator==(const WindowPlacement&) const = default;
};

std::string FormatWindowPlacement(const WindowPlacement& placement);
// None, with the reason in *why, when the text is not a placement of a plausible size.
std::optional<WindowPlacement> ParseWindowPlacement(const std::string& text, std::string* why);

}  // namespace Platform::Sdl
