/*
 * Checks the table of device locale strings against the English language names expected for them,
 * in varied spellings and letter case.
 */
#include "platform/locale/DeviceLanguage.h"

#include <gtest/gtest.h>

namespace {

TEST(DeviceLanguage, LocalesAreNamedInEnglishWithBothChineseScripts) {
    // For Chinese a written script outweighs the region: zh-Hant-CN gives ChineseTW and zh-Hans-TW
    // gives Chinese. An empty, C or POSIX locale means English, whereas an unknown one such as
    // xx_YY gives an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"fr", "French"},          {"fr_FR", "French"},       {"fr_CA.UTF-8", "French"},
        {"uk_UA", "Ukrainian"},    {"de-AT", "German"},       {"pt_BR", "Portuguese"},
        {"sr@latin", "Serbian"},   {"nb_NO", "Norwegian"},    {"iw", "Hebrew"},
        {"AR_EG", "Arabic"},       {"ta_IN", "Tamil"},        {"zh", "Chinese"},
        {"zh-Hans", "Chinese"},    {"zh_CN", "Chinese"},      {"zh_SG", "Chinese"},
        {"zh-Hant", "ChineseTW"},  {"zh_TW", "ChineseTW"},    {"zh_HK", "ChineseTW"},
        {"zh-Hant-CN", "ChineseTW"}, {"zh-Hans-TW", "Chinese"},
        {"", "English"},           {"C", "English"},          {"C.UTF-8", "English"},
        {"POSIX", "English"},      {"xx_YY", ""},
    };
    for (const auto& [locale, name] : cases) EXPECT_EQ(Platform::DeviceLanguageName(locale), name) << locale;
}

}  // namespace
