#pragma once
// The game's languages: the 34 names it stores and parses back, with their values 0 to 33. Which
// of them have texts is the text data's business; the localisation service knows them by name.
#include <array>
#include <optional>
#include <string_view>

namespace Trelvik::Pindrift {

enum class Language : int {
    English, French, Spanish, Italian, German, Korean, Chinese, Japanese, Russian, Portuguese, Polish,
    Bengali, Bosnian, Catalan, Czech, Welsh, Danish, Finnish, Hindi, Croatian, Hungarian, Indonesian,
    Dutch, Slovak, Albanian, Serbian, Swedish, Swahili, Tamil, Thai, Turkish, Vietnamese, Arabic, ChineseTW,
};

inline constexpr std::array<std::string_view, 34> kLanguageNames{
    "English",  "French",    "Spanish",    "Italian", "German",  "Korean",     "Chinese",   "Japanese", "Russian",
    "Portuguese", "Polish",  "Bengali",    "Bosnian", "Catalan", "Czech",      "Welsh",     "Danish",   "Finnish",
    "Hindi",    "Croatian",  "Hungarian",  "Indonesian", "Dutch", "Slovak",    "Albanian",  "Serbian",  "Swedish",
    "Swahili",  "Tamil",     "Thai",       "Turkish", "Vietnamese", "Arabic",  "ChineseTW",
};

std::string_view LanguageName(Language language);

// The language called name: exactly, or ignoring case (ASCII) when asked to.
std::optional<Language> LanguageFromName(std::string_view name, bool ignoreCase);

// Asks the localisation service to make the language current; false when it could not.
bool ChangeLanguage(Language language);

}  // namespace Trelvik::Pindrift
