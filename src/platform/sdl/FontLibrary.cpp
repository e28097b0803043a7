/*
 * Lays out, measures and draws text in the font of its language, filling gaps from a Latin
 * fallback font. Measure, Render and OpticalMiddle each call FontFor, which picks the files and
 * opens them through a cache, then cut the text into lines and each line into pieces of one font
 * and direction. Opening a font may close the least recently used one, so the font pointers in a
 * Found are good only until the next FontFor call. Script and direction are settings on the shared
 * font itself and must be set again before each piece is measured or drawn.
 */
#include "platform/sdl/FontLibrary.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/sdl/FontCatalog.h"

namespace Platform::Sdl {
namespace {

// Text sizes change as labels animate; a handful of open sizes covers a screen.
constexpr std::size_t kMaxOpenFonts = 24;
// When this many results are stored, Measure empties the whole table instead of tracking the age
// of each entry.
constexpr std::size_t kMaxMeasured = 2048;

}  // namespace

FontLibrary::FontLibrary() {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Log::Line(std::string("Text: SDL_ttf could not start (") + TTF_GetError() + "); text is not drawn");
}

// Fonts have to be closed before TTF_Quit. If start-up failed, FontFor returned early each time,
// so there are none to close.
FontLibrary::~FontLibrary() {
    for (auto& [key, open] : open_) TTF_CloseFont(open.font);
    if (ttfReady_) TTF_Quit();
}

// Fractional sizes are rounded and kept between 1 and 1000: 17.5 gives 18 and 0.2 gives 1. NaN
// would pass through clamp and has no defined integer value, hence the check before it.
int FontLibrary::PixelSize(float fontPixels) {
    if (!std::isfinite(fontPixels)) return 1;
    return static_cast<int>(std::lround(std::clamp(fontPixels, 1.0f, 1000.0f)));
}

TTF_Font* FontLibrary::OpenFont(const FontFile& file, int pixels, const std::string& language) {
    const Key key{file.path, file.index, pixels};
    auto it = open_.find(key);
    if (it == open_.end()) {
        TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), pixels, file.index);
        if (!font) {
            // This key joins language and path, so it is separate from the plain language key used
            // in FontFor, and a file that will not open is logged once for each language.
            if (warned_.insert(language + "|" + file.path).second) {
                Log::Line("Text: cannot open " + file.path + " (" + TTF_GetError() + "); its text is not drawn");
            }
            return nullptr;
        }
        // Room is made only after the new font has opened, so a failed open does not cost a cached
        // one.
        if (open_.size() >= kMaxOpenFonts) {
            auto oldest = std::min_element(open_.begin(), open_.end(),
                                           [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
            TTF_CloseFont(oldest->second.font);
            open_.erase(oldest);
        }
        it = open_.emplace(key, Open{font, 0}).first;
    }
    // The counter serves as a clock: a higher value means used more recently, and the smallest one
    // is closed first.
    it->second.lastUse = ++uses_;
    return it->second.font;
}

FontLibrary::Found FontLibrary::FontFor(const std::string& language, int pixels) {
    if (!ttfReady_) return {};
    const FontChoice choice = FontForLanguage(language);
    const std::optional<FontFile> file = FindFont(choice.families);
    if (!file) {
        if (warned_.insert(language).second) {
            Log::Line("Text: no font found for language \"" + language + "\" (tried " + choice.families.front() +
                      "); its text is not drawn");
        }
        return {};
    }
    // Shares its key with the message above, so a language gets one line in total about a missing
    // or replaced font.
    if (file->family != choice.families.front() && warned_.insert(language).second) {
        Log::Line("Text: the font " + choice.families.front() + " for language \"" + language +
                  "\" is not installed; drawing it with " + file->family);
    }
    // When the primary is itself the fallback file, as for Latin text, found.fallback stays null
    // and Pieces skips the search for missing glyphs.
    const std::optional<FontFile> fallbackFile = FindFont(FallbackFamilies());
    Found found;
    // The fallback is opened first: opening the primary then cannot close it to make room.
    TTF_Font* fallback = fallbackFile && !(*fallbackFile == *file) ? OpenFont(*fallbackFile, pixels, language) : nullptr;
    found.font = OpenFont(*file, pixels, language);
    if (!found.font) return {};
    found.fallback = fallback;
    found.script = choice.script;
    found.bodyLetter = choice.bodyLetter;
    found.rightToLeft = choice.direction == TextDirection::RightToLeft;
    // Returns -1 only when SDL_ttf lacks HarfBuzz; the text is then drawn unshaped.
    TTF_SetFontScriptName(found.font, found.script.c_str());
    return found;
}

namespace {

// Returns at least one line: empty text gives one empty line, and "a\n" gives "a" and an empty
// one. LinesHeight and OpticalMiddle subtract one from the count and depend on this.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

// The next code point of UTF-8 text at i, advancing i; a broken sequence reads as U+FFFD.
Uint32 NextCodePoint(const std::string& text, std::size_t& i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = at(i++);
    int extra = 0;
    Uint32 cp = lead;
    if (lead >= 0xF8) return 0xFFFD;
    if (lead >= 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else if (lead >= 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if (lead >= 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0x80) {
        return 0xFFFD;
    }
    // Each continuation byte adds six bits: E2 82 AC starts as 2, becomes 0x82, then 0x20AC, the
    // euro sign.
    for (; extra > 0; --extra) {
        // The byte that breaks the sequence is not consumed, so reading resumes there: E0 followed
        // by "A" gives U+FFFD and then "A".
        if (i >= text.size() || (at(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (at(i++) & 0x3F);
    }
    return cp;
}

// Spaces and joiners go with whichever font their neighbours use.
bool FitsEitherFont(Uint32 cp) { return cp == ' ' || cp == 0xA0 || cp == 0x200C || cp == 0x200D; }

// Pieces point to this string instead of copying it, so it must live as long as the program.
const std::string kFallbackScript = "Latn";

}  // namespace

// Pieces keep a pointer to found.script, so the Found passed in must outlive the result.
std::vector<FontLibrary::Piece> FontLibrary::Pieces(const std::string& line, const Found& found) {
    std::vector<Piece> pieces;
    for (const TextRun& run : VisualRuns(line, found.rightToLeft)) {
        std::vector<Piece> ofRun;
        for (std::size_t i = 0; i < run.text.size();) {
            const std::size_t start = i;
            const Uint32 cp = NextCodePoint(run.text, i);
            // The primary font is left only for a character it lacks and the fallback has. A
            // character missing from both stays with the primary.
            TTF_Font* font = found.font;
            if (found.fallback && !FitsEitherFont(cp) && !TTF_GlyphIsProvided32(found.font, cp) &&
                TTF_GlyphIsProvided32(found.fallback, cp)) {
                font = found.fallback;
            }
            // Spaces join the piece before them: with a Thai font that lacks digits, Thai letters,
            // a space and "12" become two pieces, the first ending in the space. A space at the
            // start of a run opens a piece in the primary font.
            if (!ofRun.empty() && (ofRun.back().font == font || FitsEitherFont(cp))) {
                ofRun.back().text.append(run.text, start, i - start);
                continue;
            }
            ofRun.push_back({run.text.substr(start, i - start), font,
                             font == found.font ? &found.script : &kFallbackScript, run.rightToLeft});
        }
        // A right-to-left run shows its logical beginning on the right.
        if (run.rightToLeft) std::reverse(ofRun.begin(), ofRun.end());
        pieces.insert(pieces.end(), ofRun.begin(), ofRun.end());
    }
    return pieces;
}

namespace {

// One open font can serve several languages: the same file may be the primary for Russian with
// script Cyrl and the fallback for Thai with Latn. Whatever the last user set would otherwise
// carry over to this piece.
void Prepare(const FontLibrary::Piece& piece) {
    TTF_SetFontScriptName(piece.font, piece.script->c_str());
    TTF_SetFontDirection(piece.font, piece.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

int PieceWidth(const FontLibrary::Piece& piece) {
    Prepare(piece);
    int w = 0, h = 0;
    return TTF_SizeUTF8(piece.font, piece.text.c_str(), &w, &h) == 0 ? w : 0;
}

// The last line takes the full font height and the ones before it a line skip each: three lines
// with skip 20 and height 22 take 62 pixels. Needs at least one line.
int LinesHeight(TTF_Font* font, std::size_t lines) {
    return static_cast<int>(lines - 1) * TTF_FontLineSkip(font) + TTF_FontHeight(font);
}

}  // namespace

TextMetrics FontLibrary::Measure(const std::string& text, float fontPixels, const std::string& language) {
    // The key holds the rounded size, so 17.6 and 18.2 share one entry.
    const auto key = std::make_tuple(text, PixelSize(fontPixels), language);
    if (const auto it = measured_.find(key); it != measured_.end()) return it->second;
    const Found found = FontFor(language, PixelSize(fontPixels));
    // This empty answer is not stored, so the next call tries to find a font again.
    if (!found.font) return {};
    if (measured_.size() >= kMaxMeasured) measured_.clear();  // texts that change every frame
    const std::vector<std::string> lines = Lines(text);
    int widest = 0;
    for (const std::string& line : lines) {
        int width = 0;
        for (const Piece& piece : Pieces(line, found)) width += PieceWidth(piece);
        widest = std::max(widest, width);
    }
    const TextMetrics metrics{static_cast<float>(widest), static_cast<float>(LinesHeight(found.font, lines.size()))};
    measured_.emplace(key, metrics);
    return metrics;
}

SDL_Surface* FontLibrary::Render(const std::string& text, float fontPixels, const std::string& language, float alignX) {
    if (text.empty()) return nullptr;
    const Found found = FontFor(language, PixelSize(fontPixels));
    if (!found.font) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    struct Drawn {
        SDL_Surface* surface;
        int baselineShift;  // the fallback's glyphs sit on the line's baseline too
    };
    const std::vector<std::string> lines = Lines(text);
    // All pieces are drawn before the picture is made, because its width is that of the widest
    // line. Until they are freed below or handed to the caller, these surfaces belong to this
    // function.
    std::vector<std::vector<Drawn>> drawn(lines.size());
    std::vector<int> widths(lines.size(), 0);
    bool onlyPrimary = true;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const Piece& piece : Pieces(lines[i], found)) {
            Prepare(piece);
            if (SDL_Surface* surface = TTF_RenderUTF8_Blended(piece.font, piece.text.c_str(), white)) {
                // Each piece's picture starts at its own font's ascent above the baseline. With a
                // primary ascent of 30 and a fallback ascent of 24, the fallback piece moves down
                // 6 pixels to share the line's baseline.
                drawn[i].push_back({surface, TTF_FontAscent(found.font) - TTF_FontAscent(piece.font)});
                widths[i] += surface->w;
                onlyPrimary = onlyPrimary && piece.font == found.font;
            }
        }
    }
    // The common case, one piece on one line, is the font's own picture.
    if (lines.size() == 1 && drawn[0].size() <= 1 && onlyPrimary) return drawn[0].empty() ? nullptr : drawn[0][0].surface;

    // Text made only of line breaks has no width, and the picture still gets one pixel.
    const int width = std::max(1, *std::max_element(widths.begin(), widths.end()));
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, LinesHeight(found.font, lines.size()), 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The free space is shared out by alignX: a 60-pixel line in a 100-pixel picture starts at
        // 20 for 0.5 and at 40 for 1.
        int x = static_cast<int>(std::lround((width - widths[i]) * std::clamp(alignX, 0.0f, 1.0f)));
        const int y = static_cast<int>(i) * TTF_FontLineSkip(found.font);
        // Runs even when the picture could not be created, since the piece surfaces must be freed
        // either way.
        for (const Drawn& piece : drawn[i]) {
            if (out) {
                SDL_Rect at{x, y + piece.baselineShift, piece.surface->w, piece.surface->h};
                SDL_SetSurfaceBlendMode(piece.surface, SDL_BLENDMODE_NONE);  // copy coverage as it is
                SDL_BlitSurface(piece.surface, nullptr, out, &at);
            }
            x += piece.surface->w;
            SDL_FreeSurface(piece.surface);
        }
    }
    return out;
}

float FontLibrary::OpticalMiddle(const std::string& text, float fontPixels, const std::string& language) {
    const Found found = FontFor(language, PixelSize(fontPixels));
    if (!found.font) return 0;
    const std::vector<std::string> lines = Lines(text);
    // The body is the language's own script's wherever the text uses its font, else the Latin
    // fallback's (a name in Latin letters in a Devanagari screen).
    bool ownScript = !found.fallback;
    for (const std::string& line : lines)
        for (const Piece& piece : Pieces(line, found)) ownScript = ownScript || piece.font == found.font;
    // Starts out true without a fallback; otherwise one piece in the primary font is enough to
    // choose the script's own letter.
    TTF_Font* body = ownScript ? found.font : found.fallback;
    const Uint32 letter = ownScript ? static_cast<Uint32>(found.bodyLetter) : U'H';
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    // Every line's baseline sits the primary font's ascent below its top.
    float aboveBaseline = 0.5f * static_cast<float>(TTF_FontAscent(found.font) + TTF_FontDescent(found.font));
    // The letter's ink replaces the middle of the font's ascent and descent only when its metrics
    // can be read and it has some height.
    if (TTF_GlyphMetrics32(body, letter, &minX, &maxX, &minY, &maxY, &advance) == 0 && maxY > minY)
        aboveBaseline = 0.5f * static_cast<float>(minY + maxY);
    const float lineSkip = static_cast<float>(TTF_FontLineSkip(found.font));
    // With ascent 30 and a letter reaching from 0 to 20 above the baseline, the middle is 30 - 10
    // = 20 pixels down. A second line with skip 40 adds half a skip, giving 40, midway between the
    // two lines' middles.
    return static_cast<float>(TTF_FontAscent(found.font)) - aboveBaseline +
           0.5f * static_cast<float>(lines.size() - 1) * lineSkip;
}

}  // namespace Platform::Sdl
