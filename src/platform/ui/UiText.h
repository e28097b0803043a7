#pragma once
// A line of UI text, centred on (or aligned in) its rectangle.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Drawable.h"

namespace Platform {

class UiText : public ComponentOf<UiText>, public Drawable {
public:
    std::string text;
    float fontSize = 48;   // reference units
    Color color;
    float alignX = 0.5f;   // 0 left, 0.5 centre, 1 right
    std::string language;  // picks font and script; empty: the UI's current language
    // Draws a text wider than its rectangle smaller, so that it fits: one caption serves every
    // language, and some say "Play" in many more letters than others.
    bool shrinkToFit = false;

    // The language every text without its own uses (set by the localisation service).
    static void SetDefaultLanguage(std::string language);
    static const std::string& DefaultLanguage();

    void Draw(DrawList& list) const override;
};

}  // namespace Platform
