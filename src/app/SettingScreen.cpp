#include "app/SettingScreen.h"

#include "app/Style.h"
#include "app/UiParts.h"
#include "flow/AccessibilityManager.h"
#include "flow/SettingManager.h"
#include "flow/WindowAnimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRect.h"
#include "text/R3.h"

namespace Trelvik::Pindrift {

using Platform::Engine;
using Platform::Object;
using Platform::Vec2;
using S = R3::strings;

namespace {
constexpr float kInner = Style::kWindowWidth - 2 * Style::kPadding;

Platform::UiButton& Row(Engine& e, const char* name, Object& window, Icon icon, const Platform::TextKey& key) {
    Platform::UiButton& button =
        Button(e, name, &window, {0.5f, 1}, {0, 0}, {kInner, Style::kButtonHeight}, Style::kFace);
    IconAndCaption(e, button.GetObject(), kInner, icon, std::string(name) + "Label", key.Key(), Style::kFace,
                   Style::kInk);
    return button;
}
}  // namespace

void ComposeSettingScreen(Engine& e, Object& canvas) {
    Object& managerObject = UiStretched(e, "SettingManager", &canvas);
    auto& settings = managerObject.AddComponent<Plus::SettingManager>();
    // It opens at once, with the tint the animated screens open to.
    Object& root = ModalRoot(e, "SettingUI", &managerObject, WindowAnimeManager::kBackdropOpen);
    Object& window = Window(e, "SettingWindow", &root);

    Object& top = UiElement(e, "SettingTitleRow", &window, {0.5f, 1}, {0, 0}, {kInner, Style::kButtonHeight});
    Label(e, "SettingTitle", &top, {0.5f, 0.5f}, {0, 0}, kInner - 2 * Style::kRoundButton, Style::kHeading, Style::kInk,
          S::TxtSetting.Key());
    auto& close = IconButton(e, "SettingClose", &top, {1, 0.5f}, {-Style::kRoundButton * 0.5f, 0}, Icon::Close,
                             Style::kFace, Style::kInk);
    close.onClick = [&settings] { settings.UIHide(); };
    close.cancel = true;

    Row(e, "SettingReplay", window, Icon::Replay, S::BtnReplay).onClick = [&settings] { settings.Replay(); };
    Row(e, "SettingHome", window, Icon::Home, S::BtnHome).onClick = [&settings] { settings.Home(); };

    // The sound switch's two states, as on the main screen: "on" first, "off" second.
    Platform::UiButton& sound =
        Button(e, "SettingSound", &window, {0.5f, 1}, {0, 0}, {kInner, Style::kButtonHeight}, Style::kFace);
    IconAndCaption(e, UiStretched(e, "SettingSoundOn", &sound.GetObject()), kInner, Icon::SoundOn,
                   "SettingSoundOnLabel", S::BtnSoundOn.Key(), Style::kFace, Style::kInk);
    IconAndCaption(e, UiStretched(e, "SettingSoundOff", &sound.GetObject()), kInner, Icon::SoundOff,
                   "SettingSoundOffLabel", S::BtnSoundOff.Key(), Style::kFace, Style::kInkSoft);
    sound.onClick = [&settings] { settings.TurnSound(); };

    Row(e, "SettingAccess", window, Icon::Access, S::TitleAccess).onClick = [&settings] {
        settings.UIHide();
        if (AccessibilityManager::Instance) AccessibilityManager::Instance->UIShow();
    };
    Row(e, "SettingLanguage", window, Icon::Language, S::TxtLanguage).onClick = [&settings] { settings.OpenTrans(); };
    Row(e, "SettingInvite", window, Icon::Share, S::TxtInvite).onClick = [&settings] { settings.invite(); };

    Label(e, "SettingFollow", &window, {0.5f, 1}, {0, 0}, kInner, Style::kBody, Style::kInkSoft, S::BtnFollow.Key());
    Object& links = UiElement(e, "SettingLinks", &window, {0.5f, 1}, {0, 0}, {kInner, Style::kButtonHeight});
    const float linkWidth = (kInner - 2 * Style::kGap) / 3;
    const struct {
        const char* name;
        const Platform::TextKey& key;
        void (Plus::SettingManager::*open)();
    } pages[] = {
        {"SettingWebsite", S::BtnWebsite, &Plus::SettingManager::Marnex},
        {"SettingFacebook", S::BtnFacebook, &Plus::SettingManager::Facebook},
        {"SettingTwitter", S::BtnTwitter, &Plus::SettingManager::Twitter},
    };
    for (int i = 0; i < 3; ++i) {
        const float x = (static_cast<float>(i) - 1) * (linkWidth + Style::kGap);
        Platform::UiButton& link = Button(e, pages[i].name, &links, {0.5f, 0.5f}, {x, 0},
                                          {linkWidth, Style::kButtonHeight}, Style::kFace);
        Label(e, std::string(pages[i].name) + "Label", &link.GetObject(), {0.5f, 0.5f}, {0, 0},
              linkWidth - 16, Style::kCaption, Style::kInk, pages[i].key.Key());
        link.onClick = [&settings, open = pages[i].open] { (settings.*open)(); };
    }

    settings.UI = &root;
    settings.ReplayBtn = window.FindChild("SettingReplay");
    settings.HomeBtn = window.FindChild("SettingHome");
    settings.buttonSound = &sound;
}

}  // namespace Trelvik::Pindrift
