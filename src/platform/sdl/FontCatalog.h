#pragma once
// Which font draws which language, and where that font lives on this machine. Every language
// goes through FontForLanguage, so new scripts are a table entry, not a new code path.
#include <optional>
#include <string>
#include <vector>

namespace Platform::Sdl {

enum class TextDirection { LeftToRight, RightToLeft };

struct FontChoice {
    std::vector<std::string> families;  // tried in order; the first one installed wins
    std::string script;                 // ISO 15924 tag for shaping ("Latn", "Arab", ...)
    TextDirection direction = TextDirection::LeftToRight;
    // A letter as tall as the script's body (a Latin capital, a Devanagari letter up to its
    // headline, an ideograph): text is centred on the middle of its ink, not on the font's line,
    // whose ascent and descent differ from script to script.
    char32_t bodyLetter = U'H';
};

// The font families, script and direction for a language tag ("en", "pt_BR", "zh-Hant", ...).
FontChoice FontForLanguage(const std::string& language);

// The Latin families every choice ends with; they also draw what a script's font lacks (digits and
// Latin letters inside Thai, Devanagari or Arabic text).
const std::vector<std::string>& FallbackFamilies();

struct FontFile {
    std::string path;
    int index = 0;  // face inside a collection (.ttc)
    std::string family;
    friend bool operator==(const FontFile&, const FontFile&) = default;
};

// The installed file of one of the families (regular weight), asking fontconfig; nothing when
// none of them is installed. Answers are remembered for the process.
std::optional<FontFile> FindFont(const std::vector<std::string>& families);

}  // namespace Platform::Sdl
