#pragma once
// Where the window was and how big, kept between runs (window.json in the data folder).
#include <optional>
#include <string>

#include "platform/engine/Backend.h"

namespace Platform::Desktop {

std::string FormatWindowPlacement(const WindowPlacement& placement);
// None, with the reason in *why, when the text is not a placement of a plausible size.
std::optional<WindowPlacement> ParseWindowPlacement(const std::string& text, std::string* why);

}  // namespace Platform::Desktop
