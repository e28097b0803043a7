/*
 * Fits a text into its rectangle and queues it for drawing. Fit measures at the scaled font size,
 * wraps or shrinks a text that is too wide, and keeps the outcome in fitted_, which the size and
 * text getters and Draw share. The helpers before it decode UTF-8, find where a line may break and
 * build the wrapped string. The default language and its direction are set together, and UiRect
 * reads the direction for mirroring.
 */
#include "platform/ui/UiText.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/SessionValue.h"
#include "platform/ui/UiRect.h"

namespace Platform {

namespace {
SessionValue<std::string> g_defaultLanguage{"en"};
// Whether that language reads right to left: every element's rectangle asks.
SessionValue<bool> g_defaultRightToLeft{false};
}

// The direction is worked out first, since the move leaves the parameter's content unspecified.
void UiText::SetDefaultLanguage(std::string language) {
    g_defaultRightToLeft = RightToLeftLanguage(language);
    g_defaultLanguage = std::move(language);
}
const std::string& UiText::DefaultLanguage() { return g_defaultLanguage.Get(); }
bool UiText::DefaultRightToLeft() { return g_defaultRightToLeft.Get(); }

bool RightToLeftLanguage(std::string_view tag) {
    // "fa_IR" is cut to "fa"; without a separator the whole tag is kept.
    const std::string_view base = tag.substr(0, tag.find_first_of("-_"));
    if (base.size() != 2 && base.size() != 3) return false;  // every code below has two or three letters
    for (std::string_view rtl : {"ar", "fa", "he", "iw", "ur", "ps", "sd", "ug", "yi", "dv", "ckb"})
        if (base == rtl) return true;
    return false;
}

namespace {

// Ideographs, kana and their punctuation: scripts written without spaces.
bool Ideograph(char32_t c) { return (c >= 0x3000 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF); }

// Marks that never start a line: closing punctuation, the long vowel mark, small kana.
bool NoLineStart(char32_t c) {
    for (char32_t mark : U"、。，．！？：；）」』】〉》ー")
        if (c == mark) return true;
    for (char32_t small : U"ぁぃぅぇぉっゃゅょァィゥェォッャュョ")
        if (c == small) return true;
    return false;
}

// Needs `at` below s.size(). The length is cut to the bytes left, so a sequence broken off at the
// end is not read past, and it is at least 1, so the caller's loop moves on.
char32_t Decode(std::string_view s, std::size_t at, std::size_t* length) {
    const auto b = static_cast<unsigned char>(s[at]);
    const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    *length = std::min(n, s.size() - at);
    // The shift keeps the lead byte's payload bits. E3 81 82 gives 3, then 0xC1, then 0x3042.
    char32_t c = n == 1 ? b : b & (0x7F >> n);
    for (std::size_t i = 1; i < *length; ++i) c = (c << 6) | (static_cast<unsigned char>(s[at + i]) & 0x3F);
    return c;
}

// Where a line may break, as byte offsets: after a space (which stays at the end of the line
// before) or between two ideographs.
std::vector<std::size_t> BreakPoints(std::string_view text) {
    // Offsets rise, and neither 0 nor the text's end is among them: "ab cd" gives only 3.
    std::vector<std::size_t> points;
    char32_t previous = 0;
    for (std::size_t at = 0, length = 0; at < text.size(); at += length) {
        const char32_t c = Decode(text, at, &length);
        if (at > 0 && (previous == U' ' || (Ideograph(previous) && Ideograph(c) && !NoLineStart(c))))
            points.push_back(at);
        previous = c;
    }
    return points;
}

std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    return line;
}

// Greedy lines of at most `width` pixels; none when it takes more than maxLines.
std::optional<std::string> Wrap(Display& display, const std::string& text, float pixels, const std::string& language,
                                float width, int maxLines) {
    const auto fits = [&](std::string_view line) {
        return display.MeasureText(std::string(Trimmed(line)), pixels, language).width <= width;
    };
    std::string out;
    std::size_t start = 0;
    int lines = 1;
    std::size_t lastFit = std::string::npos;
    for (const std::size_t point : BreakPoints(text)) {
        if (fits(std::string_view(text).substr(start, point - start))) {
            lastFit = point;
            continue;
        }
        // With no fitting break point, a single unbreakable piece is wider than the line, so this
        // size fails.
        if (lastFit == std::string::npos || ++lines > maxLines) return std::nullopt;
        out += Trimmed(std::string_view(text).substr(start, lastFit - start));
        out += '\n';
        start = lastFit;
        // The piece from the new start to this point is tested again, as it now opens a line of
        // its own.
        lastFit = fits(std::string_view(text).substr(start, point - start)) ? point : std::string::npos;
    }
    // The text's end is no break point, so the tail is tested here. At one unit a character, width
    // 5 and two lines, "aa bb cc" arrives with lastFit 6 and becomes "aa bb" and "cc".
    if (!fits(std::string_view(text).substr(start))) {
        if (lastFit == std::string::npos || ++lines > maxLines) return std::nullopt;
        out += Trimmed(std::string_view(text).substr(start, lastFit - start));
        out += '\n';
        start = lastFit;
        if (!fits(std::string_view(text).substr(start))) return std::nullopt;
    }
    out += std::string_view(text).substr(start);
    return out;
}

}  // namespace

const UiText::Fitted& UiText::Fit() const {
    const auto* rect = GetObject().GetComponent<UiRect>();
    const float pixels = fontSize * (rect ? rect->Scale() : 1.0f);
    const ScreenRect r = ScreenRectOf(GetObject());
    const std::string& lang = language.empty() ? g_defaultLanguage.Get() : language;
    Fitted& f = fitted_;
    if (f.text == text && f.language == lang && f.width == r.w && f.pixels == pixels && f.maxLines == maxLines) return f;
    // Starts as the unbroken text at full size, which is what the early returns below leave.
    f = {text, lang, text, r.w, pixels, pixels, maxLines};
    Display* display = GetEngine().GetDisplay();
    if (text.empty() || r.w <= 0 || !display) return f;
    const float width = display->MeasureText(text, pixels, lang).width;
    if (width <= r.w) return f;
    if (maxLines > 1) {
        // Wrapped at the full size, else at the largest of a few smaller sizes that wraps.
        for (float size = pixels; size >= pixels * 0.5f; size *= 0.92f) {
            // From 100 pixels the sizes run 100, 92, 84.6 and so on, nine in all, down to about
            // 51.
            if (std::optional<std::string> lines = Wrap(*display, text, size, lang, r.w, maxLines)) {
                f.lines = std::move(*lines);
                f.fittedPixels = size;
                return f;
            }
            // Without shrinking only the full size is tried; if that fails, the text stays on one
            // line and overflows.
            if (!shrinkToFit) break;
        }
    }
    // Glyphs are whole pixels: a little margin keeps the smaller size inside.
    if (shrinkToFit) f.fittedPixels = pixels * 0.97f * r.w / display->MeasureText(f.lines, pixels, lang).width;
    // A text 400 pixels wide at size 40 in a 300 pixel rectangle gets 40 * 0.97 * 300 / 400 =
    // 29.1. This has no lower limit, unlike the wrapping sizes.
    return f;
}

float UiText::FittedFontPixels() const { return Fit().fittedPixels; }

// Refers into the cached fit, so a later refit changes what the caller sees.
const std::string& UiText::DrawnText() const { return Fit().lines; }

void UiText::Draw(DrawList& list) const {
    if (text.empty()) return;
    const ScreenRect r = ScreenRectOf(GetObject());
    const auto* rect = GetObject().GetComponent<UiRect>();
    const float align = rect && rect->Mirrored() ? 1 - alignX : alignX;
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.screenSpace = true;
    // The point moves with the alignment: the left edge at 0, the right edge at 1.
    item.center = {r.x + r.w * align, r.y + r.h * 0.5f};
    item.size = {r.w, r.h};
    item.alignX = align;
    const Fitted& fit = Fit();
    item.text = fit.lines;
    item.fontPixels = fit.fittedPixels;
    item.language = language.empty() ? g_defaultLanguage.Get() : language;
    item.color = color;
    item.order = GetObject().CreationOrder();
    list.screen.push_back(std::move(item));
}

}  // namespace Platform
