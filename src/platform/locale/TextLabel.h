#pragma once
// A text widget bound to a text key: it shows the key's text in the current language and follows
// every language change (an empty text when the key has none).
#include <string>

#include "platform/engine/Component.h"

namespace Platform {

class Localization;
class UiText;

class TextLabel : public ComponentOf<TextLabel> {
public:
    std::string key;
    UiText* text = nullptr;  // the widget; when not set, the UiText on this object

    TextLabel() = default;
    explicit TextLabel(std::string textKey) : key(std::move(textKey)) {}
    TextLabel(const TextLabel& other) : ComponentOf<TextLabel>(other), key(other.key), text(other.text) {}
    ~TextLabel() override;

    void OnFirstRun() override;
    void OnDestroy() override;
    void RemapReferences(const CopyMap& map) override { map.Remap(text); }

    // Sets the widget to the key's text in the current language.
    void Refresh();

private:
    friend class Localization;
    void Leave();
    Localization* service_ = nullptr;  // the service it registered with
};

}  // namespace Platform
