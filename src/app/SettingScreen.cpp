/*
 * Builds the settings panel as a tree of objects and ties its buttons to the SettingManager
 * component that does the work. The manager sits on a stretched object with two children, the
 * modal root and the shared note; both start inactive, while the manager's own object is left
 * active. The rows are made in order for the window's list to lay out, and their handlers reach
 * the manager by reference. The closing assignments hand the manager the parts it works on, so
 * they come after the rows exist.
 */
#include "app/SettingScreen.h"

#include "app/Style.h"
#include "app/UiParts.h"
#include "flow/AccessibilityManager.h"
#include "flow/SettingManager.h"
#include "flow/WindowAnimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "text/R3.h"

namespace Trelvik::Pindrift {

using Platform::Engine;
using Platform::Object;
using Platform::Vec2;
using S = R3::strings;

namespace {
// 1000 - 2 * 36 = 928 reference units.
constexpr float kInner = Style::kWindowInner;

Platform::UiButton& Row(Engine& e, const char* name, Object& window, Icon icon, const Platform::TextKey& key) {
    return WindowRow(e, name, window, icon, key.Key(), Style::kFace, Style::kInk);
}

// A switch row: "on" first, "off" second, as the main screen's sound switch.
Platform::UiButton& Switch(Engine& e, const std::string& name, Object& window, Icon on, const Platform::TextKey& onKey,
                           Icon off, const Platform::TextKey& offKey) {
    // The position stays zero because the window's list lays out its rows. For SettingSound the
    // two parts are SettingSoundOn and SettingSoundOff.
    return SwitchButton(e, name, &window, {0.5f, 1}, {0, 0}, {kInner, Style::kButtonHeight}, Style::kFace,
                        {name + "On", on, onKey.Key(), Style::kInk}, {name + "Off", off, offKey.Key(), Style::kInkSoft});
}

// A pill near the bottom of the screen, over the panel; hidden until shown.
Object& ShareConfirmation(Engine& e, Object& parent) {
    constexpr float kWidth = 760;
    // The pill's centre is 140 above the bottom edge; at 118 high it spans 81 to 199.
    Object& note = UiElement(e, "SharedNote", &parent, {0.5f, 0}, {0, 140}, {kWidth, Style::kButtonHeight});
    auto& face = note.AddComponent<Platform::UiImage>();
    face.color = Style::kAccent;
    // Half the height, 59, rounds the ends into half circles.
    face.cornerRadius = Style::kButtonHeight * 0.5f;
    Label(e, "SharedNoteLabel", &note, {0.5f, 0.5f}, {0, 0}, kWidth - 2 * Style::kPadding, Style::kCaption,
          Style::kOnAccent, S::TxtShared.Key());
    note.SetActive(false);
    return note;
}
}  // namespace

void ComposeSettingScreen(Engine& e, Object& canvas, Plus::ShareManager& share) {
    Object& managerObject = UiStretched(e, "SettingManager", &canvas);
    auto& settings = managerObject.AddComponent<Plus::SettingManager>();
    // It opens at once, with the tint the animated screens open to.
    Object& root = ModalRoot(e, "SettingUI", &managerObject, WindowAnimeManager::kBackdropOpen);
    Object& window = Window(e, "SettingWindow", &root);

    WindowTitle(e, "Setting", window, S::TxtSetting.Key()).onClick = [&settings] { settings.UIHide(); };

    // The names of these two rows are looked up again by FindChild below, so a rename must be made
    // in both places.
    Row(e, "SettingReplay", window, Icon::Replay, S::BtnReplay).onClick = [&settings] { settings.Replay(); };
    Row(e, "SettingHome", window, Icon::Home, S::BtnHome).onClick = [&settings] { settings.Home(); };

    Platform::UiButton& sound =
        Switch(e, "SettingSound", window, Icon::SoundOn, S::BtnSoundOn, Icon::SoundOff, S::BtnSoundOff);
    sound.onClick = [&settings] { settings.TurnSound(); };
    Platform::UiButton& reminders =
        Switch(e, "SettingReminders", window, Icon::Bell, S::BtnRemindersOn, Icon::BellOff, S::BtnRemindersOff);
    reminders.onClick = [&settings] { settings.TurnReminders(); };

    // This panel is told to hide before the other is shown. Without an AccessibilityManager the
    // press only closes the panel.
    Row(e, "SettingAccess", window, Icon::Access, S::TitleAccess).onClick = [&settings] {
        settings.UIHide();
        if (AccessibilityManager::Instance) AccessibilityManager::Instance->UIShow();
    };
    Row(e, "SettingLanguage", window, Icon::Language, S::TxtLanguage).onClick = [&settings] { settings.OpenTrans(); };
    Row(e, "SettingRate", window, Icon::Star, S::TxtRateUs).onClick = [&settings] { settings.OpenRate(); };
    Row(e, "SettingInvite", window, Icon::Invite, S::TxtInvite).onClick = [&settings] { settings.invite(); };
    Row(e, "SettingShare", window, Icon::Share, S::BtnShare).onClick = [&settings] { settings.Share(); };

    Label(e, "SettingFollow", &window, {0.5f, 1}, {0, 0}, kInner, Style::kBody, Style::kInkSoft, S::BtnFollow.Key());
    Object& links = UiElement(e, "SettingLinks", &window, {0.5f, 1}, {0, 0}, {kInner, Style::kButtonHeight});
    // Three links and two gaps fill the row: (928 - 40) / 3 = 296 each.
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
        // Offsets from the row's middle: -316, 0 and 316. The outer links end at 316 + 148 = 464,
        // half of 928.
        const float x = (static_cast<float>(i) - 1) * (linkWidth + Style::kGap);
        Platform::UiButton& link = Button(e, pages[i].name, &links, {0.5f, 0.5f}, {x, 0},
                                          {linkWidth, Style::kButtonHeight}, Style::kFace);
        Label(e, std::string(pages[i].name) + "Label", &link.GetObject(), {0.5f, 0.5f}, {0, 0},
              linkWidth - 16, Style::kCaption, Style::kInk, pages[i].key.Key());
        // pages is a local array, so the member pointer is copied into the handler; only the
        // manager is held by reference.
        link.onClick = [&settings, open = pages[i].open] { (settings.*open)(); };
    }

    settings.UI = &root;
    settings.ReplayBtn = window.FindChild("SettingReplay");
    settings.HomeBtn = window.FindChild("SettingHome");
    settings.buttonSound = &sound;
    settings.buttonReminders = &reminders;
    settings.share = &share;
    // The note hangs from the manager's object, not from the panel's root, so hiding the root does
    // not hide it.
    settings.SharedNote = &ShareConfirmation(e, managerObject);
}

}  // namespace Trelvik::Pindrift
