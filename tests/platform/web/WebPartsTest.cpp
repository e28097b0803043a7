// The browser backend's small translations: language tags and the length of WAV sounds.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/locale/DeviceLanguage.h"
#include "platform/web/LanguageTag.h"
#include "platform/web/WavLength.h"

namespace {

using Platform::Web::LocaleFromLanguageTag;
using Platform::Web::WavLength;

// A script wins over a region (zh-Hant-TW gives zh-Hant), a region is joined by an underscore,
// letter case is evened out, and extensions are dropped. An empty or private tag gives an empty
// locale, which names English.
TEST(LanguageTag, BrowserTagsBecomeTheEngineLocaleAndNameTheGameLanguage) {
    const struct {
        const char* tag;
        const char* locale;
        const char* language;
    } cases[] = {
        {"en", "en", "English"},
        {"pt-BR", "pt_BR", "Portuguese"},
        {"zh-Hant-TW", "zh-Hant", "ChineseTW"},
        {"zh-TW", "zh_TW", "ChineseTW"},
        {"zh-CN", "zh_CN", "Chinese"},
        {"sr-Latn-RS", "sr-Latn", "Serbian"},
        {"es-419", "es_419", "Spanish"},
        {"FR-ca", "fr_CA", "French"},
        {"de-DE-u-co-phonebk", "de_DE", "German"},
        {"", "", "English"},
        {"x-klingon", "", "English"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocaleFromLanguageTag(c.tag), c.locale) << c.tag;
        EXPECT_EQ(Platform::DeviceLanguageName(LocaleFromLanguageTag(c.tag)), c.language) << c.tag;
    }
}

// Lowest byte first, as RIFF numbers are stored: Little(16, 2) gives the bytes 16 and 0. Size may
// be at most 4, since a larger shift is undefined for 32 bits.
std::string Little(std::uint32_t value, int size) {
    std::string out;
    for (int i = 0; i < size; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// A PCM WAVE file: mono 16-bit, with an odd-sized chunk before the samples.
std::string Wave(std::uint32_t rate, std::uint32_t dataBytes, std::uint32_t declared) {
    // The fields add up to 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes, the length declared for the "fmt "
    // chunk below. At two bytes a sample, a second takes rate * 2 bytes.
    std::string format = Little(1, 2) + Little(1, 2) + Little(rate, 4) + Little(rate * 2, 4) + Little(2, 2) + Little(16, 2);
    // The extra chunk declares 3 bytes but takes 4, because RIFF pads chunks to an even length. A
    // reader that forgot the pad byte would look for "data" one byte too early.
    std::string body = "WAVE" + std::string("fmt ") + Little(16, 4) + format + "LIST" + Little(3, 4) + "abc" + '\0' +
                       "data" + Little(declared, 4) + std::string(dataBytes, '\0');
    // The RIFF size counts what follows it, from "WAVE" on.
    return "RIFF" + Little(static_cast<std::uint32_t>(body.size()), 4) + body;
}

TEST(WavLength, SecondsOfSamplesAndNothingForOtherFiles) {
    // 8000 samples of two bytes are 16000 bytes a second; at 22050 a second takes 44100, so 22050
    // bytes last half of one.
    EXPECT_DOUBLE_EQ(WavLength(Wave(8000, 16000, 16000)), 1.0);
    EXPECT_DOUBLE_EQ(WavLength(Wave(22050, 22050, 22050)), 0.5);
    // Cut short: what is there counts.
    EXPECT_DOUBLE_EQ(WavLength(Wave(8000, 8000, 16000)), 0.5);
    EXPECT_EQ(WavLength("OggS and more bytes"), 0);
    EXPECT_EQ(WavLength(""), 0);
    // Thirty bytes end inside the format chunk: 12 of header, 8 of chunk header and 10 of its 16
    // bytes.
    EXPECT_EQ(WavLength(Wave(8000, 16000, 16000).substr(0, 30)), 0);
}

}  // namespace
