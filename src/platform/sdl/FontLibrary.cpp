#include "platform/sdl/FontLibrary.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/sdl/FontCatalog.h"

namespace Platform::Sdl {
namespace {

// Text sizes change as labels animate; a handful of open sizes covers a screen.
constexpr std::size_t kMaxOpenFonts = 24;
constexpr std::size_t kMaxMeasured = 2048;

}  // namespace

FontLibrary::FontLibrary() {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Log::Line(std::string("Text: SDL_ttf could not start (") + TTF_GetError() + "); text is not drawn");
}

FontLibrary::~FontLibrary() {
    for (auto& [key, open] : open_) TTF_CloseFont(open.font);
    if (ttfReady_) TTF_Quit();
}

int FontLibrary::PixelSize(float fontPixels) {
    if (!std::isfinite(fontPixels)) return 1;
    return static_cast<int>(std::lround(std::clamp(fontPixels, 1.0f, 1000.0f)));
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
    const Key key{file->path, file->index, pixels};
    auto it = open_.find(key);
    if (it == open_.end()) {
        TTF_Font* font = TTF_OpenFontIndex(file->path.c_str(), pixels, file->index);
        if (!font) {
            if (warned_.insert(language).second) {
                Log::Line("Text: cannot open " + file->path + " (" + TTF_GetError() + "); its text is not drawn");
            }
            return {};
        }
        if (open_.size() >= kMaxOpenFonts) {
            auto oldest = std::min_element(open_.begin(), open_.end(),
                                           [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
            TTF_CloseFont(oldest->second.font);
            open_.erase(oldest);
        }
        it = open_.emplace(key, Open{font, 0}).first;
    }
    it->second.lastUse = ++uses_;
    // Returns -1 only when SDL_ttf lacks HarfBuzz; the text is then drawn unshaped.
    TTF_SetFontScriptName(it->second.font, choice.script.c_str());
    return {it->second.font, choice.direction == TextDirection::RightToLeft};
}

namespace {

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

void Direct(TTF_Font* font, const TextRun& run) {
    TTF_SetFontDirection(font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

int RunWidth(TTF_Font* font, const TextRun& run) {
    Direct(font, run);
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, run.text.c_str(), &w, &h) == 0 ? w : 0;
}

int LinesHeight(TTF_Font* font, std::size_t lines) {
    return static_cast<int>(lines - 1) * TTF_FontLineSkip(font) + TTF_FontHeight(font);
}

}  // namespace

TextMetrics FontLibrary::Measure(const std::string& text, float fontPixels, const std::string& language) {
    const auto key = std::make_tuple(text, PixelSize(fontPixels), language);
    if (const auto it = measured_.find(key); it != measured_.end()) return it->second;
    const Found found = FontFor(language, PixelSize(fontPixels));
    if (!found.font) return {};
    if (measured_.size() >= kMaxMeasured) measured_.clear();  // texts that change every frame
    const std::vector<std::string> lines = Lines(text);
    int widest = 0;
    for (const std::string& line : lines) {
        int width = 0;
        for (const TextRun& run : VisualRuns(line, found.rightToLeft)) width += RunWidth(found.font, run);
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
    const std::vector<std::string> lines = Lines(text);
    std::vector<std::vector<SDL_Surface*>> pieces(lines.size());
    std::vector<int> widths(lines.size(), 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const TextRun& run : VisualRuns(lines[i], found.rightToLeft)) {
            Direct(found.font, run);
            if (SDL_Surface* piece = TTF_RenderUTF8_Blended(found.font, run.text.c_str(), white)) {
                pieces[i].push_back(piece);
                widths[i] += piece->w;
            }
        }
    }
    // The common case, one run on one line, is the font's own picture.
    if (lines.size() == 1 && pieces[0].size() <= 1) return pieces[0].empty() ? nullptr : pieces[0][0];

    const int width = std::max(1, *std::max_element(widths.begin(), widths.end()));
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, LinesHeight(found.font, lines.size()), 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int x = static_cast<int>(std::lround((width - widths[i]) * std::clamp(alignX, 0.0f, 1.0f)));
        const int y = static_cast<int>(i) * TTF_FontLineSkip(found.font);
        for (SDL_Surface* piece : pieces[i]) {
            if (out) {
                SDL_Rect at{x, y, piece->w, piece->h};
                SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_NONE);  // copy coverage as it is
                SDL_BlitSurface(piece, nullptr, out, &at);
            }
            x += piece->w;
            SDL_FreeSurface(piece);
        }
    }
    return out;
}

}  // namespace Platform::Sdl
