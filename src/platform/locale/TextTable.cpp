#include "platform/locale/TextTable.h"

#include <nlohmann/json.hpp>
#include <set>

#include "platform/engine/InputFile.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The data is a list of objects of texts: anything nested deeper is not text data, and a
// bound keeps a hostile file from building a value of millions of levels.
constexpr int kMaxDepth = 8;

struct TooDeep {};

// A file's JSON, or a problem line naming the file (nlohmann names the line and column).
std::optional<json> ReadJson(const fs::path& file, std::vector<std::string>& problems) {
    const Platform::InputFileRead read = Platform::ReadInputFile(file);
    if (!read.error.empty()) {
        problems.push_back(file.string() + ": " + read.error);
        return std::nullopt;
    }
    const json::parser_callback_t bound = [](int depth, json::parse_event_t, json&) {
        if (depth > kMaxDepth) throw TooDeep{};
        return true;
    };
    try {
        return json::parse(read.text, bound);
    } catch (const TooDeep&) {
        problems.push_back(file.string() + ": values are nested deeper than " + std::to_string(kMaxDepth) + " levels");
    } catch (const json::exception& e) {
        // Not only syntax: a number too large for a double (1e999) is an error of its own.
        problems.push_back(file.string() + ": " + e.what());
    }
    return std::nullopt;
}

// Codes become file names: nothing that could leave the folder.
bool SafeCode(const std::string& code) {
    if (code.empty() || code.size() > 32) return false;
    for (char c : code) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '_';
        if (!ok) return false;
    }
    return true;
}

std::string Field(const json& entry, const char* name) {
    const auto it = entry.find(name);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

TextDataLoad LoadTextFolder(const fs::path& folder) {
    TextDataLoad load;
    const fs::path listFile = folder / "languages.json";
    const std::optional<json> list = ReadJson(listFile, load.problems);
    if (!list) return load;
    if (!list->is_array()) {
        load.problems.push_back(listFile.string() + ": is not a list of languages");
        return load;
    }
    TextData data;
    std::set<std::string> names;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        const std::string where = listFile.string() + ": language " + std::to_string(i + 1);
        if (!entry.is_object()) {
            load.problems.push_back(where + " is not an object");
            continue;
        }
        LanguageTexts language{{Field(entry, "name"), Field(entry, "code"), Field(entry, "own")}, {}};
        if (language.language.name.empty() || !SafeCode(language.language.code)) {
            load.problems.push_back(where + " needs a \"name\" and a \"code\" of letters, digits, '-' or '_'");
            continue;
        }
        if (!names.insert(language.language.name).second) {
            load.problems.push_back(where + ": \"" + language.language.name + "\" is listed twice");
            continue;
        }
        if (language.language.ownName.empty()) language.language.ownName = language.language.name;
        const fs::path file = folder / (language.language.code + ".json");
        const std::optional<json> texts = ReadJson(file, load.problems);
        if (!texts) continue;
        if (!texts->is_object()) {
            load.problems.push_back(file.string() + ": is not an object of texts");
            continue;
        }
        for (const auto& [key, value] : texts->items()) {
            if (!value.is_string()) {
                load.problems.push_back(file.string() + ": \"" + key + "\" is not a text; left out");
                continue;
            }
            language.texts.emplace(key, value.get<std::string>());
        }
        data.languages.push_back(std::move(language));
    }
    load.data = std::move(data);
    return load;
}

}  // namespace Platform
