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

void UiText::Draw(DrawList& list) const {
    if (text.empty()) return;
    const ScreenRect r = ScreenRectOf(GetObject());
    const auto* rect = GetObject().GetComponent<UiRect>();
    const float scale = rect ? rect->Scale() : 1.0f;
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.screenSpace = true;
    item.center = {r.x + r.w * alignX, r.y + r.h * 0.5f};
    item.size = {r.w, r.h};
    item.alignX = alignX;
    item.text = text;
    item.fontPixels = fontSize * scale;
    item.language = language.empty() ? g_defaultLanguage.Get() : language;
    if (shrinkToFit && r.w > 0) {
        if (Display* display = GetEngine().GetDisplay()) {
            const float width = display->MeasureText(text, item.fontPixels, item.language).width;
            // Glyphs are whole pixels: a little margin keeps the smaller size inside.
            if (width > r.w) item.fontPixels *= 0.97f * r.w / width;
        }
    }
    item.color = color;
    item.order = GetObject().CreationOrder();
    list.screen.push_back(std::move(item));
}

}  // namespace Platform
