#pragma once
// Open fonts by language and pixel size, for measuring and rasterising text. Text arrives in
// logical order; each line is split into runs of one direction (FriBidi) and every run is shaped
// with the language's script in its own direction. What the language's font lacks (digits in
// Thai, Latin letters in Devanagari or Arabic) is drawn with the Latin fallback font. Measuring
// and drawing share that layout. A language whose own font is not installed is logged once and
// drawn with the fallback; with no usable font at all the library logs once and answers empty:
// text is skipped, never fatal.
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/Backend.h"
#include "platform/sdl/BidiRuns.h"
#include "platform/sdl/FontCatalog.h"

namespace Platform::Sdl {

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Width of the widest line and the height of all lines, in pixels; fontPixels is the size of
    // the em. Zero when no font can be had.
    TextMetrics Measure(const std::string& text, float fontPixels, const std::string& language);
    // White text with coverage in alpha (the caller tints it), lines aligned by alignX. The
    // caller frees the surface; nullptr for empty text or no font.
    SDL_Surface* Render(const std::string& text, float fontPixels, const std::string& language, float alignX);
    // Where the text's optical middle lies in Render's picture, in pixels from its top: the middle
    // of the script's body letter on the (first and last) baseline, so that a caption centred on
    // it looks centred in every script. 0 when no font can be had.
    float OpticalMiddle(const std::string& text, float fontPixels, const std::string& language);

    // Sizes are whole pixels; both calls round the same way so measure and draw agree.
    static int PixelSize(float fontPixels);

    // A piece of a line drawn with one font in one direction.
    struct Piece {
        std::string text;
        TTF_Font* font = nullptr;
        const std::string* script = nullptr;
        bool rightToLeft = false;
    };

private:
    struct Found {
        TTF_Font* font = nullptr;
        TTF_Font* fallback = nullptr;  // for what font lacks; nullptr when font is the fallback
        std::string script;
        bool rightToLeft = false;
        char32_t bodyLetter = U'H';
    };
    Found FontFor(const std::string& language, int pixels);
    TTF_Font* OpenFont(const FontFile& file, int pixels, const std::string& language);
    // The line's pieces, left to right as shown.
    static std::vector<Piece> Pieces(const std::string& line, const Found& found);

    using Key = std::tuple<std::string, int, int>;  // file, face index, pixel size
    struct Open {
        TTF_Font* font = nullptr;
        std::uint64_t lastUse = 0;
    };
    bool ttfReady_ = false;
    std::map<Key, Open> open_;
    // Layout asks for the same sizes every frame; shaping them once is enough.
    std::map<std::tuple<std::string, int, std::string>, TextMetrics> measured_;
    std::uint64_t uses_ = 0;
    std::set<std::string> warned_;  // languages already logged as having no font
};

}  // namespace Platform::Sdl
