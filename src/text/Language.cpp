/*
 * Converts between Language values and their names through kLanguageNames, whose order must match
 * the enum because the array index is the value.
 */
#include "text/Language.h"

#include <cctype>

#include "platform/locale/Localization.h"

namespace Trelvik::Pindrift {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower needs an unsigned char value: a plain char may be negative, for which its behaviour
    // is undefined.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string_view LanguageName(Language language) {
    // A negative value becomes a huge index, so the one bound check covers both ends and yields an
    // empty name.
    const auto index = static_cast<std::size_t>(language);
    return index < kLanguageNames.size() ? kLanguageNames[index] : std::string_view();
}

// "french" finds index 1, French, only with ignoreCase; an unknown name gives nullopt.
std::optional<Language> LanguageFromName(std::string_view name, bool ignoreCase) {
    for (std::size_t i = 0; i < kLanguageNames.size(); ++i)
        if (ignoreCase ? SameIgnoringCase(kLanguageNames[i], name) : kLanguageNames[i] == name)
            return static_cast<Language>(i);
    return std::nullopt;
}

bool ChangeLanguage(Language language) {
    return Platform::Localization::Current().ChangeLanguage(LanguageName(language));
}

}  // namespace Trelvik::Pindrift
