/*
 * Builds the rate window, wires its buttons to RateUsManger and brings the main screen back when
 * the window was opened from there. OpenRateFromMenu sets a flag on RateReturn through its shared
 * instance and then asks the menu to open the window. RateReturn's OnFrame watches the window's
 * root and shows the menu once that root is inactive. Opened any other way, the window leaves the
 * flag unset and nothing follows its closing.
 */
#include "app/RateScreen.h"

#include "app/Style.h"
#include "app/UiParts.h"
#include "flow/CanvasManager.h"
#include "flow/WindowAnimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SessionValue.h"
#include "platform/ui/UiButton.h"
#include "services/RateUsManger.h"
#include "text/R3.h"

namespace Trelvik::Pindrift {

using Platform::Engine;
using Platform::Object;
using S = R3::strings;

namespace {

constexpr float kStar = 120;

// Beside the manager: once the window has closed, it brings the main screen back if the window
// was opened from there.
class RateReturn : public Platform::ComponentOf<RateReturn> {
public:
    CanvasManager* menu = nullptr;
    Object* window = nullptr;  // the window's root
    bool backToMenu = false;
    static inline Platform::SessionValue<RateReturn*> instance;

    void OnCreate() override { instance = this; }
    void OnDestroy() override {
        // Only the current holder clears the pointer, so destroying an older component does not
        // wipe out a newer one that has registered since.
        if (instance == this) instance = nullptr;
    }
    void RemapReferences(const Platform::CopyMap& map) override {
        map.Remap(menu);
        map.Remap(window);
    }
    void OnFrame() override {
        // A null window counts as closed. The flag is cleared before UIShow, so one opening brings
        // the menu back once.
        if (!backToMenu || (window && window->ActiveSelf())) return;
        backToMenu = false;
        if (menu) menu->UIShow();
    }
};

}  // namespace

Plus::RateUsManger& ComposeRateScreen(Engine& e, Object& canvas, CanvasManager& menu) {
    Object& managerObject = UiStretched(e, "RateUsManger", &canvas);
    auto& rate = managerObject.AddComponent<Plus::RateUsManger>();
    auto& anime = managerObject.AddComponent<WindowAnimeManager>();
    Object& root = ModalRoot(e, "RateUI", &managerObject, WindowAnimeManager::kBackdropClosed);
    auto& back = managerObject.AddComponent<RateReturn>();
    back.menu = &menu;
    back.window = &root;
    Object& window = Window(e, "RateWindow", &root);

    WindowTitle(e, "Rate", window, S::TxtRateUs.Key()).onClick = [&rate] { rate.RateUIHide(); };

    Object& stars = UiElement(e, "RateStars", &window, {0.5f, 1}, {0, 0}, {Style::kWindowInner, kStar});
    // The offsets run from -2 to 2 star steps, which centres the row: star 0 sits at -2 * (120 +
    // gap), star 2 at 0.
    for (int i = 0; i < 5; ++i)
        AddIcon(e, "RateStar" + std::to_string(i + 1), stars, Icon::Star, {0.5f, 0.5f},
                {(static_cast<float>(i) - 2) * (kStar + Style::kGap), 0}, {kStar, Style::kGold, Style::kPanel});
    Paragraph(e, "RateText", &window, Style::kWindowInner, Style::kBody, 3, Style::kInkSoft, S::RateUsTxt.Key());

    WindowRow(e, "RateNow", window, Icon::Star, S::BtnNow.Key(), Style::kAccent, Style::kOnAccent).onClick = [&rate] {
        rate.OpenReview();
    };
    WindowRow(e, "RateStore", window, Icon::Website, S::BtnStore.Key(), Style::kFace, Style::kInk).onClick = [&rate] {
        rate.OpenUrl();
    };
    auto& never = WindowRow(e, "RateNever", window, Icon::Close, S::BtnNever.Key(), Style::kFace, Style::kInkSoft);
    never.onClick = [&rate] { rate.NeverShow(); };

    anime.MainUI = &root;
    anime.WindowUI = &window;
    rate.RateUI = &root;
    rate.NeverBtn = &never.GetObject();
    never.GetObject().SetActive(false);
    return rate;
}

void OpenRateFromMenu() {
    CanvasManager* menu = CanvasManager::Instance();
    if (!menu) return;
    // The root must be active by the next OnFrame, which would otherwise take the window as closed
    // already and show the menu.
    if (RateReturn::instance) RateReturn::instance->backToMenu = true;
    menu->OpenRate();
}

}  // namespace Trelvik::Pindrift
