#pragma once
// The browser names languages by BCP 47 tags ("pt-BR", "zh-Hant-TW", "sr-Latn"); the engine's
// locale has a region after '_' and a script after '-' (SystemServices::PreferredLocale).
#include <string>
#include <string_view>

namespace Platform::Web {

// "pt-BR" -> "pt_BR", "zh-Hant-TW" -> "zh-Hant" (the script says more than the region),
// "en" -> "en"; variants and extensions are dropped, an empty tag stays empty.
std::string LocaleFromLanguageTag(std::string_view tag);

}  // namespace Platform::Web
