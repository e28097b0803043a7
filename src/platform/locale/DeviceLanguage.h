#pragma once
// The device's language as the platform names it in English: "fr_FR" -> "French", "uk" ->
// "Ukrainian". Chinese is told apart by script or region: simplified ("zh", "zh-Hans", "zh_CN",
// "zh_SG") is "Chinese", traditional ("zh-Hant", "zh_TW", "zh_HK", "zh_MO") is "ChineseTW".
#include <string>
#include <string_view>

namespace Platform {

class SystemServices;

// locale as SystemServices::PreferredLocale() gives it ("ll", "ll_CC", "ll-Script", maybe with
// ".charset" or "@modifier"). No locale ("", "C", "POSIX") is "English"; a language not known
// by name is "" (which names no language).
std::string DeviceLanguageName(std::string_view locale);

// The language of the device's first preferred locale; "English" without system services.
std::string DeviceLanguageName(const SystemServices* services);

}  // namespace Platform
