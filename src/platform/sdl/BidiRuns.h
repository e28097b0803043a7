#pragma once
// Bidirectional ordering (FriBidi) for text that SDL_ttf shapes one direction at a time: a line
// in logical order becomes runs of one direction each, listed left to right as they are shown.
// Digits inside Arabic come out as a left-to-right run in the right place.
#include <string>
#include <vector>

namespace Platform::Sdl {

struct TextRun {
    std::string text;  // UTF-8, logical order within the run
    bool rightToLeft = false;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// One line (no newline) in visual order; rightToLeftParagraph is the language's direction.
std::vector<TextRun> VisualRuns(const std::string& line, bool rightToLeftParagraph);

}  // namespace Platform::Sdl
