#include "platform/ui/UiText.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/SessionValue.h"
#include "platform/ui/UiRect.h"

namespace Platform {

namespace {
SessionValue<std::string> g_defaultLanguage{"en"};
}

void UiText::SetDefaultLanguage(std::string language) { g_defaultLanguage = std::move(language); }
const std::string& UiText::DefaultLanguage() { return g_defaultLanguage.Get(); }

bool RightToLeftLanguage(std::string_view tag) {
    const std::string_view base = tag.substr(0, tag.find_first_of("-_"));
    for (std::string_view rtl : {"ar", "fa", "he", "iw", "ur", "ps", "sd", "ug", "yi", "dv", "ckb"})
        if (base == rtl) return true;
    return false;
}

float UiText::FittedFontPixels() const {
    const auto* rect = GetObject().GetComponent<UiRect>();
    const float pixels = fontSize * (rect ? rect->Scale() : 1.0f);
    if (!shrinkToFit || text.empty()) return pixels;
    const ScreenRect r = ScreenRectOf(GetObject());
    Display* display = GetEngine().GetDisplay();
    if (r.w <= 0 || !display) return pixels;
    const float width = display->MeasureText(text, pixels, language.empty() ? g_defaultLanguage.Get() : language).width;
    // Glyphs are whole pixels: a little margin keeps the smaller size inside.
    return width > r.w ? pixels * 0.97f * r.w / width : pixels;
}

void UiText::Draw(DrawList& list) const {
    if (text.empty()) return;
    const ScreenRect r = ScreenRectOf(GetObject());
    const auto* rect = GetObject().GetComponent<UiRect>();
    const float align = rect && rect->Mirrored() ? 1 - alignX : alignX;
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.screenSpace = true;
    item.center = {r.x + r.w * align, r.y + r.h * 0.5f};
    item.size = {r.w, r.h};
    item.alignX = align;
    item.text = text;
    item.fontPixels = FittedFontPixels();
    item.language = language.empty() ? g_defaultLanguage.Get() : language;
    item.color = color;
    item.order = GetObject().CreationOrder();
    list.screen.push_back(std::move(item));
}

}  // namespace Platform
