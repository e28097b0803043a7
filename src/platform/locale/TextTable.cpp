/*
 * Turns a folder of JSON files into languages with their texts. LoadTextFolder reads the list,
 * checks each entry and then reads that language's file, first with FlatReader, which accepts just
 * one flat object of strings, and through a full JSON document when that refuses. Helpers that
 * fail add a line to the shared problems list and return nothing, so one bad language is skipped
 * and the rest still load. Only an unusable list ends the load without data.
 */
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

// Thrown out of the parser callback. A type of its own lets ParseJson tell the depth limit from
// the JSON library's own errors.
struct TooDeep {};

// A file's bytes, or a problem line naming the file.
std::optional<std::string> ReadText(const fs::path& file, std::vector<std::string>& problems) {
    Platform::InputFileRead read = Platform::ReadInputFile(file);
    if (!read.error.empty()) {
        problems.push_back(file.string() + ": " + read.error);
        return std::nullopt;
    }
    // The move is needed: a member of a local is not moved by a plain return, and the whole file
    // would be copied.
    return std::move(read.text);
}

// The file's JSON, or a problem line naming the file (nlohmann names the line and column).
std::optional<json> ParseJson(const fs::path& file, const std::string& text, std::vector<std::string>& problems) {
    // Returning false would only drop the value and parse on; throwing ends the parse at depth 9,
    // before deeper levels are built.
    const json::parser_callback_t bound = [](int depth, json::parse_event_t, json&) {
        if (depth > kMaxDepth) throw TooDeep{};
        return true;
    };
    try {
        return json::parse(text, bound);
    } catch (const TooDeep&) {
        problems.push_back(file.string() + ": values are nested deeper than " + std::to_string(kMaxDepth) + " levels");
    } catch (const json::exception& e) {
        // Not only syntax: a number too large for a double (1e999) is an error of its own.
        problems.push_back(file.string() + ": " + e.what());
    }
    return std::nullopt;
}

std::optional<json> ReadJson(const fs::path& file, std::vector<std::string>& problems) {
    const std::optional<std::string> text = ReadText(file, problems);
    if (!text) return std::nullopt;
    return ParseJson(file, *text, problems);
}

// JSON's grammar for one object of strings, with the checks a JSON parser makes (no control
// character in a string, well-formed UTF-8, paired surrogates).
class FlatReader {
public:
    // Keeps a view, so the text must outlive the reader.
    explicit FlatReader(std::string_view text) : t_(text) {}

    // One pass over '{', pairs and '}'. After a comma a key must follow, so {"a":"b",} is refused.
    // On failure `out` may hold the pairs read so far, which ReadFlatTexts clears.
    bool Read(std::map<std::string, std::string, std::less<>>& out) {
        Space();
        if (!Take('{')) return false;
        Space();
        if (Take('}')) return AtEnd();
        // Declared outside the loop so that their room is reused from pair to pair.
        std::string key, value;
        for (;;) {
            if (!String(key)) return false;
            Space();
            if (!Take(':')) return false;
            Space();
            if (!String(value)) return false;
            out.insert_or_assign(key, value);
            Space();
            if (Take('}')) return AtEnd();
            if (!Take(',')) return false;
            Space();
        }
    }

private:
    // As for a JSON parser, a NUL byte ends the input.
    bool AtEnd() {
        Space();
        return i_ == t_.size() || t_[i_] == '\0';
    }
    void Space() {
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r')) ++i_;
    }
    // Moves on only when the character matches, so a caller can try one character and then another
    // at the same place.
    bool Take(char c) {
        if (i_ >= t_.size() || t_[i_] != c) return false;
        ++i_;
        return true;
    }
    // Past the end it gives 0x100, a value no byte has, so range checks refuse a cut-off text
    // without a length test of their own. The unsigned cast keeps bytes from 0x80 up from turning
    // negative.
    unsigned Byte(std::size_t at) const { return at < t_.size() ? static_cast<unsigned char>(t_[at]) : 0x100; }

    // Plain ASCII is appended in whole runs. A run stops at a quote, a backslash, a control
    // character or a byte from 0x80 up, and each of these is dealt with before the next run
    // starts.
    bool String(std::string& s) {
        s.clear();
        if (!Take('"')) return false;
        for (;;) {
            const std::size_t start = i_;
            while (i_ < t_.size()) {
                const unsigned c = Byte(i_);
                if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
                ++i_;
            }
            s.append(t_.data() + start, i_ - start);
            const unsigned c = Byte(i_);
            if (c == '"') {
                ++i_;
                return true;
            }
            if (c == '\\') {
                if (!Escape(s)) return false;
            } else if (c >= 0x80 && c < 0x100) {
                if (!Utf8(s)) return false;
            } else {
                return false;  // a control character, or the end
            }
        }
    }

    // One UTF-8 sequence, copied when well formed (the ranges of Unicode's table of them).
    bool Utf8(std::string& s) {
        const unsigned c = Byte(i_);
        // The range allowed for the second byte; some lead bytes narrow it. Leads 0xC0, 0xC1 and
        // those above 0xF4 are refused, as no well-formed sequence starts with them.
        unsigned lo = 0x80, hi = 0xBF;
        int more = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            // After 0xE0 a lower second byte would be an overlong form; after 0xED a higher one
            // would encode a surrogate.
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            // 0xF0 again excludes overlong forms, and 0xF4 anything above U+10FFFF.
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        // Only the first continuation byte has the narrowed range. Nothing is appended until the
        // whole sequence has passed.
        for (int k = 1; k <= more; ++k) {
            const unsigned b = Byte(i_ + static_cast<std::size_t>(k));
            if (b < (k == 1 ? lo : 0x80u) || b > (k == 1 ? hi : 0xBFu)) return false;
        }
        s.append(t_.data() + i_, static_cast<std::size_t>(more) + 1);
        i_ += static_cast<std::size_t>(more) + 1;
        return true;
    }

    // Reads four hex digits of either case as 0 to 0xFFFF: "00e9" gives 233. Gives -1 for a wrong
    // digit or too few characters; i_ may then have moved, which does not matter as the whole read
    // fails.
    int Hex4() {
        if (i_ + 4 > t_.size()) return -1;
        int v = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = t_[i_++];
            const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0) return -1;
            v = v * 16 + d;
        }
        return v;
    }

    bool Escape(std::string& s) {
        ++i_;  // the backslash
        if (i_ >= t_.size()) return false;
        const char c = t_[i_++];
        switch (c) {
            case '"': s += '"'; return true;
            case '\\': s += '\\'; return true;
            case '/': s += '/'; return true;
            case 'b': s += '\b'; return true;
            case 'f': s += '\f'; return true;
            case 'n': s += '\n'; return true;
            case 'r': s += '\r'; return true;
            case 't': s += '\t'; return true;
            case 'u': break;
            default: return false;
        }
        long cp = Hex4();
        // A low surrogate may only follow a high one, so it is refused as the first half.
        if (cp < 0 || (cp >= 0xDC00 && cp <= 0xDFFF)) return false;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (!Take('\\') || !Take('u')) return false;
            const long low = Hex4();
            if (low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        // Writes the code point as UTF-8 in one to four bytes. 0xE9 takes the second branch: 0xC0
        // | 3 and 0x80 | 0x29 give the bytes C3 A9.
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
        return true;
    }

    std::string_view t_;
    // The next unread byte; it stays at or below t_.size().
    std::size_t i_ = 0;
};

// Codes become file names: nothing that could leave the folder.
bool SafeCode(const std::string& code) {
    // An empty code would name the file ".json". Dots and slashes are not among the accepted
    // characters, so "../x" is refused.
    if (code.empty() || code.size() > 32) return false;
    for (char c : code) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '_';
        if (!ok) return false;
    }
    return true;
}

// A missing field and one that is not a string both give "", so the caller needs a single check
// for either.
std::string Field(const json& entry, const char* name) {
    const auto it = entry.find(name);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

bool ReadFlatTexts(std::string_view json, std::map<std::string, std::string, std::less<>>& out) {
    out.clear();
    if (FlatReader(json).Read(out)) return true;
    out.clear();
    return false;
}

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
        // Counted from 1, for people reading the list.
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
        // The name is taken before its file is read, so a later entry of the same name is refused
        // even when the first one's file turns out to be unreadable.
        if (!names.insert(language.language.name).second) {
            load.problems.push_back(where + ": \"" + language.language.name + "\" is listed twice");
            continue;
        }
        // "own" is optional and falls back to the name.
        if (language.language.ownName.empty()) language.language.ownName = language.language.name;
        const fs::path file = folder / (language.language.code + ".json");
        const std::optional<std::string> text = ReadText(file, load.problems);
        if (!text) continue;
        // A start reads every language: the usual form of the file is read without a document.
        if (ReadFlatTexts(*text, language.texts)) {
            data.languages.push_back(std::move(language));
            continue;
        }
        // Reached when the flat reader refused the text. The same bytes are parsed in full, either
        // to get an error that names the place or to keep the strings of an object that also holds
        // other values.
        const std::optional<json> texts = ParseJson(file, *text, load.problems);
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
            // texts starts empty here, because the refused flat read cleared it.
            language.texts.emplace(key, value.get<std::string>());
        }
        data.languages.push_back(std::move(language));
    }
    // Set even when every entry was left out: data then exists with no languages, which differs
    // from a list that could not be read.
    load.data = std::move(data);
    return load;
}

}  // namespace Platform
