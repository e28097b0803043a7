/*
 * Ties a text widget to a key: the first run finds the widget, registers with the current service
 * and shows the text, and later language changes arrive through Refresh until Leave.
 */
#include "platform/locale/TextLabel.h"

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/locale/Localization.h"
#include "platform/ui/UiText.h"

namespace Platform {

TextLabel::~TextLabel() { Leave(); }

void TextLabel::OnFirstRun() {
    if (!text) text = GetObject().GetComponent<UiText>();
    if (!text) {
        Log::Line("TextLabel \"" + key + "\" on " + GetObject().name + ": no text widget to show it in");
        return;
    }
    Localization& service = Localization::Current();
    // Done before registering, so a default selected here does not refresh this label, which the
    // last line does.
    service.SetUp();
    if (!service_) {
        service_ = &service;
        service.Register(*this);
    }
    if (service.Initialised()) Refresh();
}

void TextLabel::OnDestroy() { Leave(); }

void TextLabel::Leave() {
    if (service_) service_->Unregister(*this);
    service_ = nullptr;
}

void TextLabel::Refresh() {
    if (!text) return;
    Localization& service = service_ ? *service_ : Localization::Current();
    text->text = service.Lookup(key).value_or("");
}

}  // namespace Platform
