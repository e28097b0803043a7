// Every text of every language can be drawn: the language's own font is installed and it, or the
// Latin fallback, has a glyph for each character.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "platform/locale/TextTable.h"
#include "platform/sdl/FontCatalog.h"

namespace {

// Decodes UTF-8. The lead byte tells how many bytes follow, and those are read without a check, so
// the text must be whole, valid UTF-8.
std::vector<Uint32> CodePoints(const std::string& text) {
    std::vector<Uint32> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three further bytes. For C3 A9 this gives 3, and the loop makes it (3 << 6) | 0x29 =
        // 0xE9.
        Uint32 cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Owns the handle and closes it once, so an instance must not be copied. If the font did not open,
// Has answers false for every character.
struct Font {
    TTF_Font* font = nullptr;
    explicit Font(const Platform::Sdl::FontFile& file) : font(TTF_OpenFontIndex(file.path.c_str(), 20, file.index)) {}
    ~Font() {
        if (font) TTF_CloseFont(font);
    }
    bool Has(Uint32 cp) const { return font && TTF_GlyphIsProvided32(font, cp); }
};

// Fonts close before SDL_ttf shuts down.
struct TtfScope {
    TtfScope() { ok = TTF_Init() == 0; }
    ~TtfScope() {
        if (ok) TTF_Quit();
    }
    bool ok = false;
};

TEST(TextCoverage, EveryLanguagesTextsHaveGlyphsInItsFontOrTheFallback) {
    // Declared before the fonts, because locals are destroyed in reverse order and the library
    // must outlive them.
    const TtfScope ttf;
    ASSERT_TRUE(ttf.ok);
    const Platform::TextDataLoad load = Platform::LoadTextFolder(PINDRIFT_ASSETS_DIR "/text");
    ASSERT_TRUE(load.data);
    const auto fallbackFile = Platform::Sdl::FindFont(Platform::Sdl::FallbackFamilies());
    ASSERT_TRUE(fallbackFile);
    const Font fallback(*fallbackFile);
    for (const Platform::LanguageTexts& l : load.data->languages) {
        SCOPED_TRACE(l.language.name);
        const Platform::Sdl::FontChoice choice = Platform::Sdl::FontForLanguage(l.language.code);
        const auto file = Platform::Sdl::FindFont(choice.families);
        ASSERT_TRUE(file);
        // Asks for the first family of the choice, so a find further down the list does not pass
        // for the language's own font.
        EXPECT_EQ(file->family, choice.families.front()) << "the script's font is installed (scripts/setup.sh)";
        const Font own(*file);
        ASSERT_TRUE(own.font);
        // The language's name for itself is drawn too but is kept outside its texts, so it is
        // added by hand.
        std::vector<std::string> texts{l.language.ownName};
        for (const auto& [key, text] : l.texts) texts.push_back(text);
        for (const std::string& text : texts) {
            for (Uint32 cp : CodePoints(text)) {
                EXPECT_TRUE(own.Has(cp) || fallback.Has(cp)) << "U+" << std::hex << cp << " in " << text;
            }
        }
    }
}

}  // namespace
