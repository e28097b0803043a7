/*
 * Splits a language tag at its separators, checks the first part as a language and lets the second
 * decide whether a script, a region or nothing is added.
 */
#include "platform/web/LanguageTag.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace Platform::Web {

namespace {

bool AllOf(std::string_view s, int (*test)(int)) {
    // The character tests are undefined for negative values, hence the cast.
    return std::all_of(s.begin(), s.end(), [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}

std::string Cased(std::string_view s, bool upperFirst, bool upperRest) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const int c = static_cast<unsigned char>(s[i]);
        out += static_cast<char>((i == 0 ? upperFirst : upperRest) ? std::toupper(c) : std::tolower(c));
    }
    return out;
}

}  // namespace

std::string LocaleFromLanguageTag(std::string_view tag) {
    std::vector<std::string_view> parts;
    // The <= lets an empty tag produce one empty part, so parts[0] exists; its length then fails
    // the language check.
    for (std::size_t start = 0; start <= tag.size();) {
        std::size_t end = tag.find_first_of("-_", start);
        if (end == std::string_view::npos) end = tag.size();
        parts.push_back(tag.substr(start, end - start));
        start = end + 1;
    }
    const std::string_view language = parts[0];
    if (language.size() < 2 || language.size() > 3 || !AllOf(language, std::isalpha)) return "";
    const std::string base = Cased(language, false, false);
    if (parts.size() < 2) return base;
    const std::string_view next = parts[1];
    if (next.size() == 4 && AllOf(next, std::isalpha)) return base + "-" + Cased(next, true, false);
    // A region is two letters or three digits: "es-419" gives "es_419". In "de-1996" the second
    // part fits neither form, so "de" remains.
    if ((next.size() == 2 && AllOf(next, std::isalpha)) || (next.size() == 3 && AllOf(next, std::isdigit)))
        return base + "_" + Cased(next, true, true);
    return base;
}

}  // namespace Platform::Web
