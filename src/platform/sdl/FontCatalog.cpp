/*
 * Turns a language tag into an ordered list of font families with script and direction, and turns
 * such a list into a font file on this machine. FontForLanguage is a plain table lookup on the
 * tag's primary part and does not check what is installed. FindFont then walks the families and
 * returns the first one fontconfig really has, remembering each answer in a table shared by all
 * callers under a lock.
 */
#include "platform/sdl/FontCatalog.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

namespace Platform::Sdl {
namespace {

// Families every choice ends with, so a machine without Noto still shows Latin text.
const std::vector<std::string> kLatinFallback = {"Noto Sans", "DejaVu Sans"};

// Cuts the tag at the first separator and lowercases it, so "pt_BR" gives "pt" and "zh-Hant" gives
// "zh". The cast to unsigned char matters because tolower is undefined for negative values.
std::string BaseLanguage(const std::string& language) {
    std::string base;
    for (char c : language) {
        if (c == '_' || c == '-') break;
        base += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return base;
}

// Looks at the whole tag, since BaseLanguage drops the part that tells the two Chinese scripts
// apart: "zh-Hant" and "zh_TW" match, plain "zh" does not.
bool HasTraditionalTag(const std::string& language) {
    std::string lower;
    for (char c : language) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("hant") != std::string::npos || lower.find("_tw") != std::string::npos ||
           lower.find("-tw") != std::string::npos || lower.find("_hk") != std::string::npos ||
           lower.find("-hk") != std::string::npos;
}

// Adding the Latin families here keeps the list from being empty even when a caller passes none;
// FontLibrary relies on that when it takes families.front().
FontChoice WithFallback(std::vector<std::string> families, std::string script, char32_t bodyLetter,
                        TextDirection direction = TextDirection::LeftToRight) {
    families.insert(families.end(), kLatinFallback.begin(), kLatinFallback.end());
    return {std::move(families), std::move(script), direction, bodyLetter};
}

// Compares ASCII letters without regard to case. The four-iterator form of equal also compares
// lengths, so "Noto Sans" does not pass for "Noto Sans Thai".
bool SameFamily(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Asks fontconfig for one family; fontconfig always answers with its best substitute, so the
// answer counts only when it is the family asked for.
std::optional<FontFile> MatchFamily(const std::string& family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Fontconfig requires both substitutions before a match: the first applies the configured
    // rules, the second fills in whatever the pattern leaves open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    std::optional<FontFile> found;
    FcChar8* file = nullptr;
    FcChar8* matchedFamily = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        SameFamily(reinterpret_cast<const char*>(matchedFamily), family)) {
        // If the pattern names no index, the 0 set above stays, which is the first face in the
        // file.
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // Both strings belong to the match pattern, so they are copied before it is destroyed. The
        // family is kept as it was asked for, which lets FontLibrary compare it with the first
        // choice by plain equality.
        found = FontFile{reinterpret_cast<const char*>(file), index, family};
    }
    FcPatternDestroy(match);
    return found;
}

}  // namespace

FontChoice FontForLanguage(const std::string& language) {
    const std::string base = BaseLanguage(language);
    if (base == "ar" || base == "fa" || base == "ur") {
        return WithFallback({"Noto Sans Arabic"}, "Arab", U'\u0627', TextDirection::RightToLeft);
    }
    if (base == "he" || base == "iw") {
        return WithFallback({"Noto Sans Hebrew"}, "Hebr", U'\u05D4', TextDirection::RightToLeft);
    }
    if (base == "hi" || base == "mr" || base == "ne") return WithFallback({"Noto Sans Devanagari"}, "Deva", U'\u0915');
    if (base == "bn") return WithFallback({"Noto Sans Bengali"}, "Beng", U'\u0995');
    if (base == "ta") return WithFallback({"Noto Sans Tamil"}, "Taml", U'\u0B95');
    if (base == "th") return WithFallback({"Noto Sans Thai"}, "Thai", U'\u0E01');
    if (base == "ja") return WithFallback({"Noto Sans CJK JP"}, "Hani", U'\u4E2D');
    if (base == "ko") return WithFallback({"Noto Sans CJK KR"}, "Hang", U'\uD55C');
    if (base == "zh") {
        return WithFallback({HasTraditionalTag(language) ? "Noto Sans CJK TC" : "Noto Sans CJK SC"}, "Hani", U'\u4E2D');
    }
    // The Latin families also draw Cyrillic and Greek, so these languages need no family of their
    // own, only a script tag and a body letter.
    if (base == "ru" || base == "uk" || base == "bg" || base == "sr" || base == "be" || base == "kk") {
        return WithFallback({}, "Cyrl", U'\u041D');
    }
    if (base == "el") return WithFallback({}, "Grek", U'\u0397');
    // Unknown languages and an empty tag end up here and are treated as Latin.
    return WithFallback({}, "Latn", U'H');
}

const std::vector<std::string>& FallbackFamilies() { return kLatinFallback; }

std::optional<FontFile> FindFont(const std::vector<std::string>& families) {
    static std::mutex mutex;
    static std::map<std::string, std::optional<FontFile>> known;
    // The lock is held during the fontconfig query as well, so two threads cannot both look up the
    // same new family.
    std::lock_guard lock(mutex);
    for (const std::string& family : families) {
        auto it = known.find(family);
        // A missing family is stored too, as an empty value, so fontconfig is asked once per name.
        // A font installed while the program runs is therefore not noticed if its family was
        // already looked up.
        if (it == known.end()) it = known.emplace(family, MatchFamily(family)).first;
        if (it->second) return it->second;
    }
    return std::nullopt;
}

}  // namespace Platform::Sdl

#if defined(__SANITIZE_ADDRESS__)
// fontconfig 2.14 loses a few blocks while parsing its configuration files, once per process;
// LeakSanitizer would fail every run that shows text. Stacks through system libraries are cut
// short (no frame pointers), so the library is named, not the parser.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
