#pragma once
// The language screen and the language chosen at start-up. The player's choice is kept under
// "userlanguage" (not flushed: it reaches the disk with the next save of the store). On the very
// first start the device's language is taken if the list has a button of that name, English
// otherwise.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/SessionValue.h"
#include "text/Language.h"

namespace Platform {
class Object;
}

namespace Trelvik::Pindrift {

class TransManager : public Platform::ComponentOf<TransManager> {
public:
    static constexpr const char* kNothingChosen = "null";

    // Scene references.
    Platform::Object* TransUI = nullptr;    // the panel
    Platform::Object* TransList = nullptr;  // its direct children are the buttons, named by language
    Platform::Object* BtnTamil = nullptr;
    static inline Platform::SessionValue<TransManager*> instance;
    Language language = Language::English;

    void OnCreate() override;
    void OnFirstRun() override;
    void OnDestroy() override;
    void RemapReferences(const Platform::CopyMap& map) override;

    // Selects the language called name (case ignored) and stores name as given; a name that is
    // no language's changes and stores nothing.
    void Changelanguage(const std::string& name);
    // Blocks taps on the board, then shows the panel.
    void UIShow();
    // Hides the panel, then lets go of its block of the board.
    void UIHide();

    // What the start-up choice selects: the stored name, or on the first start the device's
    // language when the list has its button, else "English".
    std::string StartupChoice() const;
};

}  // namespace Trelvik::Pindrift
