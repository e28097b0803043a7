#include "app/LanguageScreen.h"

#include <algorithm>

#include "app/UiParts.h"
#include "flow/CanvasManager.h"
#include "platform/engine/Engine.h"
#include "platform/locale/Localization.h"
#include "platform/locale/TextLabel.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "text/Flag.h"
#include "text/R3.h"
#include "text/TransManager.h"

namespace Trelvik::Pindrift {

using Platform::Color;
using Platform::Engine;
using Platform::Object;
using Platform::Vec2;

namespace {

constexpr Color kPanel{0.055f, 0.071f, 0.102f, 0.97f};
constexpr Color kText{0.949f, 0.957f, 0.973f, 1};
constexpr Color kFace{0.949f, 0.957f, 0.973f, 0.10f};
constexpr Color kChosenFace{0.180f, 0.769f, 0.627f, 0.45f};
constexpr Color kCloseFace{0.180f, 0.769f, 0.627f, 1};

// Reference units of the 1080 x 1920 canvas.
constexpr int kColumns = 3;
constexpr Vec2 kButtonSize{330, 100};
constexpr Vec2 kGap{15, 18};

// Beside the manager: while the panel shows it marks the button of the current language, and it
// brings the main screen back when the panel closes, if the panel was opened from there.
class LanguagePanel : public Platform::ComponentOf<LanguagePanel> {
public:
    TransManager* trans = nullptr;
    CanvasManager* menu = nullptr;
    bool backToMenu = false;
    static inline Platform::SessionValue<LanguagePanel*> instance;

    void OnCreate() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    void RemapReferences(const Platform::CopyMap& map) override {
        map.Remap(trans);
        map.Remap(menu);
    }
    void OnFrame() override {
        if (!trans || !trans->TransList || !trans->TransUI || !trans->TransUI->ActiveSelf()) return;
        const Platform::Language* current = Platform::Localization::Current().CurrentLanguage();
        for (Object* button : trans->TransList->Children())
            if (auto* face = button->GetComponent<Platform::UiImage>())
                face->color = current && current->name == button->name ? kChosenFace : kFace;
    }
    void Close() {
        if (trans) trans->UIHide();
        if (backToMenu && menu) menu->UIShow();
        backToMenu = false;
    }
};

// A caption across its button, with a margin at each end.
Platform::UiText& Caption(Engine& e, Object& parent, float fontSize) {
    Object& o = UiStretched(e, parent.name + "Label", &parent);
    o.GetComponent<Platform::UiRect>()->size = {-24, 0};
    auto& text = o.AddComponent<Platform::UiText>();
    text.fontSize = fontSize;
    text.color = kText;
    text.shrinkToFit = true;
    return text;
}

Platform::UiButton& Face(Object& o, Color color, float height) {
    auto& face = o.AddComponent<Platform::UiImage>();
    face.color = color;
    face.cornerRadius = height * 0.3f;
    return o.AddComponent<Platform::UiButton>();
}

}  // namespace

TransManager& ComposeLanguageScreen(Engine& e, Object& canvas, CanvasManager& menu) {
    Object& managerObject = UiStretched(e, "TransManager", &canvas);
    auto& trans = managerObject.AddComponent<TransManager>();

    Object& panel = UiStretched(e, "TransUI", &managerObject);
    auto& backdrop = panel.AddComponent<Platform::UiImage>();
    backdrop.shape = Platform::Shape::Rect;
    backdrop.color = kPanel;
    panel.AddComponent<Platform::UiButton>();  // takes presses that miss every button
    auto& controller = managerObject.AddComponent<LanguagePanel>();
    controller.trans = &trans;
    controller.menu = &menu;

    Object& title = UiElement(e, "TransTitle", &panel, {0.5f, 1}, {0, -130}, {1000, 120});
    auto& titleText = title.AddComponent<Platform::UiText>();
    titleText.fontSize = 80;
    titleText.color = kText;
    titleText.shrinkToFit = true;
    title.AddComponent<Platform::TextLabel>(std::string(R3::strings::TxtLanguage.Key()));

    // The buttons come from the text data: a language with texts gets a button.
    const float rows = 12;
    Object& list = UiElement(e, "TransList", &panel, {0.5f, 0.5f}, {0, 30},
                            {kColumns * kButtonSize.x + (kColumns - 1) * kGap.x, rows * (kButtonSize.y + kGap.y)});
    int index = 0;
    for (const Platform::Language& language : Platform::Localization::Current().Languages()) {
        const std::optional<Language> value = LanguageFromName(language.name, /*ignoreCase=*/false);
        if (!value) continue;
        const int column = index % kColumns, row = index / kColumns;
        ++index;
        Object& button = UiElement(e, language.name, &list, {0.5f, 1},
                                  {(column - 1) * (kButtonSize.x + kGap.x), -(row + 0.5f) * (kButtonSize.y + kGap.y)},
                                  kButtonSize);
        Face(button, kFace, kButtonSize.y);
        button.AddComponent<Flag>().language = *value;
        // Each button speaks its own language, whatever the screen's language is.
        Platform::UiText& caption = Caption(e, button, 36);
        caption.text = language.ownName;
        caption.language = language.code;
        if (*value == Language::Tamil) trans.BtnTamil = &button;
    }

    Object& close = UiElement(e, "TransClose", &panel, {0.5f, 0}, {0, 140}, {420, 110});
    Face(close, kCloseFace, 110).onClick = [&controller] { controller.Close(); };
    Caption(e, close, 48).color = kPanel;
    close.FindChild("TransCloseLabel")->AddComponent<Platform::TextLabel>(std::string(R3::strings::BtnClose.Key()));

    panel.SetActive(false);
    trans.TransUI = &panel;
    trans.TransList = &list;
    return trans;
}

void OpenLanguageScreenFromMenu() {
    CanvasManager* menu = CanvasManager::Instance();
    if (!menu) return;
    if (LanguagePanel::instance) LanguagePanel::instance->backToMenu = true;
    menu->OpenTrans();
}

void ChooseLanguage(const std::string& name) {
    if (TransManager::instance) TransManager::instance->Changelanguage(name);
}

}  // namespace Trelvik::Pindrift
