/*
 * Builds the skip-level window and wires it to two components on one parent object: UnlockManager,
 * which answers the buttons, and WindowAnimeManager, which animates the window. Both are given the
 * same modal root, and the caller gets the UnlockManager back.
 */
#include "app/UnlockScreen.h"

#include "app/Style.h"
#include "app/UiParts.h"
#include "flow/UnlockManager.h"
#include "flow/WindowAnimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiButton.h"
#include "text/R3.h"

namespace Trelvik::Pindrift {

using Platform::Engine;
using Platform::Object;
using S = R3::strings;

namespace {
constexpr float kPicture = 200;
}  // namespace

UnlockManager& ComposeUnlockScreen(Engine& e, Object& canvas) {
    Object& managerObject = UiStretched(e, "UnlockManager", &canvas);
    auto& unlock = managerObject.AddComponent<UnlockManager>();
    auto& anime = managerObject.AddComponent<WindowAnimeManager>();
    // The backdrop starts with the closed tint, since the animation takes it from there to the
    // open one.
    Object& root = ModalRoot(e, "UnlockUI", &managerObject, WindowAnimeManager::kBackdropClosed);
    Object& window = Window(e, "UnlockWindow", &root);

    WindowTitle(e, "Unlock", window, S::TitleUnlock.Key()).onClick = [&unlock] { unlock.UIHide(); };

    Object& picture = UiElement(e, "UnlockPicture", &window, {0.5f, 1}, {0, 0}, {Style::kWindowInner, kPicture});
    AddIcon(e, "UnlockPictureIcon", picture, Icon::Video, {0.5f, 0.5f}, {0, 0}, {kPicture, Style::kWarm, Style::kPanel});
    Paragraph(e, "UnlockDetail", &window, Style::kWindowInner, Style::kBody, 2, Style::kInkSoft, S::TxtUnlockDetail.Key());

    WindowRow(e, "UnlockWatch", window, Icon::Video, S::BtnWatch.Key(), Style::kAccent, Style::kOnAccent).onClick =
        [&unlock] { unlock.WatchRewardVedio(); };

    // The animation needs the backdrop and the window separately; set these before the screen is
    // first shown.
    anime.MainUI = &root;
    anime.WindowUI = &window;
    unlock.UI = &root;
    return unlock;
}

}  // namespace Trelvik::Pindrift
