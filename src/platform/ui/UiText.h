#pragma once
// A line of UI text, centred on (or aligned in) its rectangle.
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Drawable.h"

namespace Platform {

// Whether a language tag ("ar", "he", "fa_IR", ...) is written right to left.
bool RightToLeftLanguage(std::string_view tag);

class UiText : public ComponentOf<UiText>, public Drawable {
public:
    std::string text;
    float fontSize = 48;   // reference units
    Color color;
    float alignX = 0.5f;   // 0 left, 0.5 centre, 1 right (the other way round where its rect is mirrored)
    std::string language;  // picks font and script; empty: the UI's current language
    // Draws a text wider than its rectangle smaller, so that it fits: one caption serves every
    // language, and some say "Play" in many more letters than others.
    bool shrinkToFit = false;
    // More than 1: a text wider than its rectangle first breaks into up to this many lines, after
    // spaces and between ideographs, and shrinks only when that is not enough.
    int maxLines = 1;

    // The language every text without its own uses (set by the localisation service).
    static void SetDefaultLanguage(std::string language);
    static const std::string& DefaultLanguage();
    static bool DefaultRightToLeft();  // RightToLeftLanguage(DefaultLanguage())

    // The size it is drawn at, in pixels: its font size on this screen, smaller when it shrinks to
    // fit (which needs a display that measures text).
    float FittedFontPixels() const;
    // The text as drawn: broken into lines where it wraps.
    const std::string& DrawnText() const;

    void Draw(DrawList& list) const override;

private:
    struct Fitted {
        std::string text, language, lines;
        float width = -1, pixels = 0, fittedPixels = 0;
        int maxLines = 1;
    };
    const Fitted& Fit() const;
    mutable Fitted fitted_;  // the last fit, kept while text, size and language stay
};

}  // namespace Platform
