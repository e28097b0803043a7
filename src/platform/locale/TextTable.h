#pragma once
// The localisation data: the registered languages and, for each, its texts under string keys.
// On disk it is a folder: languages.json lists the languages in order, as
//     [{"name": "English", "code": "en", "own": "English"}, ...]
// and <code>.json holds one language's texts as a flat object of key -> text.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct Language {
    std::string name;     // what the game stores and parses back ("English", "ChineseTW")
    std::string code;     // the tag that picks fonts and shaping ("en", "zh-Hant")
    std::string ownName;  // the language's name in itself ("Français"), for pickers
    friend bool operator==(const Language&, const Language&) = default;
};

struct LanguageTexts {
    Language language;
    std::map<std::string, std::string, std::less<>> texts;
};

struct TextData {
    std::vector<LanguageTexts> languages;
};

struct TextDataLoad {
    std::optional<TextData> data;       // none when the language list itself cannot be had
    std::vector<std::string> problems;  // one line per file or entry that was left out
};

// The texts of a flat JSON object whose every value is a string, the form of every language
// file, read straight into `out` (a repeated key keeps its last text, as in a JSON document).
// False, with `out` empty, for anything else: another kind of value, nesting, a byte-order mark,
// or text that is not valid JSON; the folder's reader then reads the file in full, to name what
// is wrong or leave out what is not a text.
bool ReadFlatTexts(std::string_view json, std::map<std::string, std::string, std::less<>>& out);

// Reads the folder. A language whose file is missing or damaged is left out (with a problem
// line naming the file and, for bad JSON, the line); an entry that is not a text is left out
// alone. The list itself missing or damaged gives no data.
TextDataLoad LoadTextFolder(const std::filesystem::path& folder);

}  // namespace Platform
