/*
 * Turns a locale tag such as "fr_FR.UTF-8" into an English language name. The tag is cut at its
 * charset or modifier, lowercased and split at the first separator; the base code is then looked
 * up in the table, except for Chinese, where the rest of the tag picks between two names.
 */
#include "platform/locale/DeviceLanguage.h"

#include <array>
#include <cctype>
#include <utility>

#include "platform/engine/Backend.h"

namespace Platform {
namespace {

// ISO 639-1 codes (and the old codes some systems still report) with their English names.
constexpr std::array<std::pair<std::string_view, std::string_view>, 66> kNames{{
    {"af", "Afrikaans"},  {"am", "Amharic"},    {"ar", "Arabic"},     {"az", "Azerbaijani"},
    {"be", "Belarusian"}, {"bg", "Bulgarian"},  {"bn", "Bengali"},    {"bs", "Bosnian"},
    {"ca", "Catalan"},    {"cs", "Czech"},      {"cy", "Welsh"},      {"da", "Danish"},
    {"de", "German"},     {"el", "Greek"},      {"en", "English"},    {"es", "Spanish"},
    {"et", "Estonian"},   {"eu", "Basque"},     {"fa", "Persian"},    {"fi", "Finnish"},
    {"fil", "Filipino"},  {"fo", "Faroese"},    {"fr", "French"},     {"ga", "Irish"},
    {"gl", "Galician"},   {"gu", "Gujarati"},   {"he", "Hebrew"},     {"iw", "Hebrew"},
    {"hi", "Hindi"},      {"hr", "Croatian"},   {"hu", "Hungarian"},  {"hy", "Armenian"},
    {"id", "Indonesian"}, {"in", "Indonesian"}, {"is", "Icelandic"},  {"it", "Italian"},
    {"ja", "Japanese"},   {"ka", "Georgian"},   {"kk", "Kazakh"},     {"km", "Khmer"},
    {"kn", "Kannada"},    {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},
    {"ml", "Malayalam"},  {"mr", "Marathi"},    {"ms", "Malay"},      {"nb", "Norwegian"},
    {"nl", "Dutch"},      {"nn", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},    {"sk", "Slovak"},
    {"sl", "Slovenian"},  {"sq", "Albanian"},   {"sr", "Serbian"},    {"sv", "Swedish"},
    {"sw", "Swahili"},    {"ta", "Tamil"},      {"th", "Thai"},       {"tr", "Turkish"},
    {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
}};

// The cast matters: tolower is undefined for negative values, which a plain char can hold for
// bytes above 127.
std::string Lower(std::string_view text) {
    std::string out;
    for (char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Expects the lowercase tag from its first separator on, such as "_tw", or an empty string, which
// counts as simplified.
bool TraditionalChinese(const std::string& rest) {
    // Script first: "zh-Hant-CN" is traditional, "zh-Hans-TW" simplified.
    if (rest.find("hant") != std::string::npos) return true;
    if (rest.find("hans") != std::string::npos) return false;
    // A region counts only as a whole subtag: in "_tw" it is found at 1, follows a separator and
    // ends the string. Letters that merely occur inside a longer subtag do not match.
    for (std::string_view region : {"tw", "hk", "mo"}) {
        const std::size_t at = rest.find(region);
        if (at != std::string::npos && at > 0 && (rest[at - 1] == '_' || rest[at - 1] == '-') &&
            (at + 2 == rest.size() || rest[at + 2] == '_' || rest[at + 2] == '-'))
            return true;
    }
    return false;
}

}  // namespace

std::string DeviceLanguageName(std::string_view locale) {
    // "fr_FR.UTF-8@euro": the charset and modifier say nothing about the language.
    const std::size_t cut = locale.find_first_of(".@");
    const std::string tag = Lower(locale.substr(0, cut));
    // "C" and "POSIX" name no language, so they read as English, as does an empty locale;
    // "C.UTF-8" arrives here as "c".
    if (tag.empty() || tag == "c" || tag == "posix") return "English";
    const std::size_t split = tag.find_first_of("_-");
    const std::string base = tag.substr(0, split);
    // Handled before the table, which has no "zh" entry: "zh_TW" gives "ChineseTW", plain "zh"
    // gives "Chinese".
    if (base == "zh") return TraditionalChinese(split == std::string::npos ? "" : tag.substr(split)) ? "ChineseTW" : "Chinese";
    // The whole base must match, so "fil" is not taken for "fi".
    for (const auto& [code, name] : kNames)
        if (code == base) return std::string(name);
    // An unknown code gives an empty name, not English, so the caller can tell it from a locale
    // that was not set.
    return "";
}

// Without services the locale is empty, so the answer is "English".
std::string DeviceLanguageName(const SystemServices* services) {
    return DeviceLanguageName(services ? services->PreferredLocale() : std::string());
}

}  // namespace Platform
