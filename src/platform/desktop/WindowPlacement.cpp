/*
 * Turns a window placement into one line of JSON and back. Parsing accepts only whole numbers
 * within fixed ranges, so a damaged file yields a reason instead of an odd window.
 */
#include "platform/desktop/WindowPlacement.h"

#include <nlohmann/json.hpp>

namespace Platform::Desktop {

namespace {
// Sizes beyond any screen are a damaged file, not a window to open.
constexpr int kMinSide = 100;
constexpr int kMaxSide = 16384;
// 1048576 pixels either way; negative positions are allowed.
constexpr int kMaxOffset = 1 << 20;
}  // namespace

std::string FormatWindowPlacement(const WindowPlacement& p) {
    return nlohmann::json{{"x", p.x}, {"y", p.y}, {"width", p.width}, {"height", p.height},
                          {"fullscreen", p.fullscreen}}
               .dump() +
           "\n";
}

std::optional<WindowPlacement> ParseWindowPlacement(const std::string& text, std::string* why) {
    const auto fail = [why](const char* reason) -> std::optional<WindowPlacement> {
        if (why) *why = reason;
        return std::nullopt;
    };
    // A placement is a few dozen bytes: anything much longer is not one (and is never parsed).
    if (text.size() > 1024) return fail("too long");
    // With exceptions off, bad text gives a discarded value, which the next line checks.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded() || !json.is_object()) return fail("not a JSON object");
    WindowPlacement p;
    const auto integer = [&json](const char* key, int low, int high, int& out) {
        const auto found = json.find(key);
        if (found == json.end() || !found->is_number_integer()) return false;
        const auto value = found->get<long long>();
        // Checked while still a long long: 4294967396 cast to a 32-bit int first would become 100
        // and pass as a width.
        if (value < low || value > high) return false;
        out = static_cast<int>(value);
        return true;
    };
    if (!integer("x", -kMaxOffset, kMaxOffset, p.x) || !integer("y", -kMaxOffset, kMaxOffset, p.y))
        return fail("no position");
    if (!integer("width", kMinSide, kMaxSide, p.width) || !integer("height", kMinSide, kMaxSide, p.height))
        return fail("no plausible size");
    // Optional, unlike the four numbers: when absent, p keeps its initial value, but a value of
    // another type is refused.
    const auto full = json.find("fullscreen");
    if (full != json.end()) {
        if (!full->is_boolean()) return fail("fullscreen is not true or false");
        p.fullscreen = full->get<bool>();
    }
    return p;
}

}  // namespace Platform::Desktop
