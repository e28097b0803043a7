#include "platform/sdl/BidiRuns.h"

#include <fribidi.h>

#include <algorithm>

namespace Platform::Sdl {
namespace {

bool Ascii(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string ToUtf8(const FriBidiChar* chars, int count) {
    // A code point takes at most four bytes in UTF-8; the extra byte is room for the terminating
    // NUL that FriBidi writes, and the resize below cuts it off.
    std::string out(static_cast<std::size_t>(count) * 4 + 1, '\0');
    const FriBidiStrIndex bytes = fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, chars, count, out.data());
    out.resize(static_cast<std::size_t>(bytes));
    return out;
}

}  // namespace

std::vector<TextRun> VisualRuns(const std::string& line, bool rightToLeftParagraph) {
    if (line.empty()) return {};
    // Left-to-right text without any right-to-left letter is one run as it stands.
    if (!rightToLeftParagraph && Ascii(line)) return {{line, false}};

    std::vector<FriBidiChar> chars(line.size() + 1);
    // FriBidi reads a character's bytes without looking at the length: a line cut short inside a
    // character would be read up to three bytes past its end.
    std::string padded = line;
    padded.append(4, '\0');
    const FriBidiStrIndex count = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, padded.c_str(),
                                                             static_cast<FriBidiStrIndex>(line.size()), chars.data());
    if (count <= 0) return {{line, rightToLeftParagraph}};
    std::vector<FriBidiCharType> types(static_cast<std::size_t>(count));
    std::vector<FriBidiBracketType> brackets(static_cast<std::size_t>(count));
    std::vector<FriBidiLevel> levels(static_cast<std::size_t>(count));
    fribidi_get_bidi_types(chars.data(), count, types.data());
    fribidi_get_bracket_types(chars.data(), count, types.data(), brackets.data());
    FriBidiParType base = rightToLeftParagraph ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), count, &base, levels.data()) == 0) {
        return {{line, rightToLeftParagraph}};
    }

    // Runs of one level, in logical order.
    struct Span {
        int start, length;
        FriBidiLevel level;
    };
    std::vector<Span> spans;
    for (int i = 0; i < count; ++i) {
        if (spans.empty() || spans.back().level != levels[static_cast<std::size_t>(i)]) {
            spans.push_back({i, 0, levels[static_cast<std::size_t>(i)]});
        }
        ++spans.back().length;
    }
    // Visual order: from the highest level down to the lowest odd one, reverse every stretch of
    // runs at that level or above (the algorithm's rule L2, applied to whole runs).
    int highest = 0, lowestOdd = 1000;
    for (const Span& s : spans) {
        highest = std::max(highest, static_cast<int>(s.level));
        if (s.level % 2 == 1) lowestOdd = std::min(lowestOdd, static_cast<int>(s.level));
    }
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (std::size_t i = 0; i < spans.size();) {
            if (spans[i].level < level) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < spans.size() && spans[end].level >= level) ++end;
            std::reverse(spans.begin() + static_cast<std::ptrdiff_t>(i), spans.begin() + static_cast<std::ptrdiff_t>(end));
            i = end;
        }
    }
    std::vector<TextRun> runs;
    for (const Span& s : spans) runs.push_back({ToUtf8(chars.data() + s.start, s.length), s.level % 2 == 1});
    return runs;
}

}  // namespace Platform::Sdl
