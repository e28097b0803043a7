/*
 * Builds the language panel and keeps its marks up to date. ComposeLanguageScreen creates the
 * manager, a hidden-or-shown panel under it and a button for each language known to both the text
 * data and the Language enum. While the panel is active, LanguagePanel compares the buttons with
 * the current language every frame, so nothing has to notify it of a change. Opening from the menu
 * leaves a flag that Close uses up to decide whether the main screen returns.
 */
#include "app/LanguageScreen.h"

#include <algorithm>

#include "app/Style.h"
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
    // Set by OpenLanguageScreenFromMenu and cleared by Close; a panel opened another way leaves it
    // false, and closing then shows no menu.
    bool backToMenu = false;
    static inline Platform::SessionValue<LanguagePanel*> instance;

    void OnCreate() override { instance = this; }
    void OnDestroy() override {
        // Clears the pointer only if it is still this one, so a panel created later stays
        // registered.
        if (instance == this) instance = nullptr;
    }
    void RemapReferences(const Platform::CopyMap& map) override {
        map.Remap(trans);
        map.Remap(menu);
    }
    void OnFrame() override {
        // Also covers the time before ComposeLanguageScreen has filled in TransUI and TransList,
        // which it does last.
        if (!trans || !trans->TransList || !trans->TransUI || !trans->TransUI->ActiveSelf()) return;
        const Platform::Language* current = Platform::Localization::Current().CurrentLanguage();
        for (Object* button : trans->TransList->Children()) {
            // The match is by object name, so a button must keep the exact language name it was
            // created with. With no current language, every button is unmarked.
            const bool chosen = current && current->name == button->name;
            if (auto* face = button->GetComponent<Platform::UiImage>()) face->color = chosen ? Style::kChosen : Style::kFace;
            const auto& parts = button->Children();  // the caption, then the check mark
            if (parts.size() < 2) continue;
            if (auto* caption = parts[0]->GetComponent<Platform::UiText>())
                caption->color = chosen ? Style::kOnAccent : Style::kInk;
            parts[1]->SetActive(chosen);
        }
    }
    void Close() {
        if (trans) trans->UIHide();
        if (backToMenu && menu) menu->UIShow();
        // Cleared even when no menu was shown, so the next opening starts afresh.
        backToMenu = false;
    }
};

}  // namespace

TransManager& ComposeLanguageScreen(Engine& e, Object& canvas, CanvasManager& menu) {
    Object& managerObject = UiStretched(e, "TransManager", &canvas);
    auto& trans = managerObject.AddComponent<TransManager>();

    Object& panel = ModalRoot(e, "TransUI", &managerObject, Style::kPanelFull);
    panel.GetComponent<Platform::UiRect>()->followsTextDirection = true;
    auto& controller = managerObject.AddComponent<LanguagePanel>();
    controller.trans = &trans;
    controller.menu = &menu;

    Label(e, "TransTitle", &panel, {0.5f, 1}, {0, -130}, 1000, Style::kTitle, Style::kInk,
          R3::strings::TxtLanguage.Key());

    // The buttons come from the text data: a language with texts gets a button.
    const float rows = 12;
    // The width is 3 * 330 + 2 * 15 = 1020, inside the canvas's 1080, and the height is 12 * 118 =
    // 1416. That holds 36 buttons; further rows would land below the list's rectangle.
    Object& list = UiElement(e, "TransList", &panel, {0.5f, 0.5f}, {0, 30},
                            {kColumns * kButtonSize.x + (kColumns - 1) * kGap.x, rows * (kButtonSize.y + kGap.y)});
    int index = 0;
    for (const Platform::Language& language : Platform::Localization::Current().Languages()) {
        // Names must match in case as well. A language without an enum value is skipped before
        // index moves on, so it leaves no hole in the grid.
        const std::optional<Language> value = LanguageFromName(language.name, /*ignoreCase=*/false);
        if (!value) continue;
        const int column = index % kColumns, row = index / kColumns;
        ++index;
        // Places are measured from the middle of the list's top edge. Index 5 is column 2, row 1:
        // x = 345, y = -1.5 * 118 = -177. Subtracting 1 centres exactly three columns, so it has
        // to change along with kColumns.
        Object& button = Button(e, language.name, &list, {0.5f, 1},
                                {(column - 1) * (kButtonSize.x + kGap.x), -(row + 0.5f) * (kButtonSize.y + kGap.y)},
                                kButtonSize, Style::kFace)
                             .GetObject();
        button.AddComponent<Flag>().language = *value;
        // Each button speaks its own language, whatever the screen's language is.
        Platform::UiText& caption = Label(e, language.name + "Label", &button, {0.5f, 0.5f}, {0, 0},
                                          kButtonSize.x - 24, Style::kSmall, Style::kInk);
        caption.text = language.ownName;
        caption.language = language.code;
        // A check mark on the corner, clear of the caption, on the language in use.
        Object& check = UiElement(e, language.name + "Chosen", &button, {1, 1}, {-8, -8},
                                  {Style::kCheckBadge, Style::kCheckBadge});
        auto& badge = check.AddComponent<Platform::UiImage>();
        badge.shape = Platform::Shape::Circle;
        badge.color = Style::kInk;
        // The tick takes the badge's colour as its face and is exempt from mirroring, though the
        // panel follows the text direction.
        AddIcon(e, language.name + "Check", check, Icon::Check, {0.5f, 0.5f}, {0, 0},
                {Style::kCheckBadge, Style::kOnAccent, Style::kInk})
            .GetComponent<Platform::UiRect>()
            ->neverMirrored = true;
        // Starts hidden; OnFrame shows the right one. It must stay the button's second child,
        // after the caption, because OnFrame finds both by position.
        check.SetActive(false);
        if (*value == Language::Tamil) trans.BtnTamil = &button;
    }

    auto& close = Button(e, "TransClose", &panel, {0.5f, 0}, {0, 140}, {420, Style::kButtonHeight}, Style::kAccent);
    // Captures a reference to a component on the manager object, so that component must live as
    // long as the button can be clicked.
    close.onClick = [&controller] { controller.Close(); };
    close.cancel = true;
    Label(e, "TransCloseLabel", &close.GetObject(), {0.5f, 0.5f}, {0, 0}, 420 - 2 * Style::kPadding, Style::kCaption,
          Style::kOnAccent, R3::strings::BtnClose.Key());

    trans.TransUI = &panel;
    trans.TransList = &list;
    return trans;
}

void OpenLanguageScreenFromMenu() {
    CanvasManager* menu = CanvasManager::Instance();
    if (!menu) return;
    // Set only once a menu is known to exist, and before the panel opens, so that Close finds it.
    if (LanguagePanel::instance) LanguagePanel::instance->backToMenu = true;
    menu->OpenTrans();
}

// Does nothing while there is no TransManager.
void ChooseLanguage(const std::string& name) {
    if (TransManager::instance) TransManager::instance->Changelanguage(name);
}

}  // namespace Trelvik::Pindrift
