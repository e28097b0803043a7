/*
 * Builds the accessibility window, with two switches, two volumes and a close button, and
 * separately the veil that CalmCamera uses. Clicks go from the rows to one AccessibilityManager,
 * which in turn receives pointers to the switch states and volume bars made here. That component
 * therefore has to exist before any row is built. Widths inside a row are worked out from the
 * window's inner width, and parts at a row's ends are placed inwards from that end.
 */
#include "app/AccessibilityScreen.h"

#include <string>

#include "app/Style.h"
#include "app/UiParts.h"
#include "flow/AccessibilityManager.h"
#include "flow/CalmCamera.h"
#include "flow/WindowAnimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "text/R3.h"

namespace Trelvik::Pindrift {

using Platform::Engine;
using Platform::Object;
using S = R3::strings;

namespace {
constexpr float kInner = Style::kWindowWidth - 2 * Style::kPadding;
constexpr float kPill = 190;  // a switch's state, at the row's end
constexpr float kStep = 96;   // the volume step buttons

// The pill is given no size of its own but stretched over its parent, so a switch's two pills
// cover the same area. The label is 24 narrower than the pill, which leaves 12 free on each side.
Object& Pill(Engine& e, const std::string& name, Object& parent, Platform::Color face, Platform::Color ink,
             const Platform::TextKey& key) {
    Object& pill = UiStretched(e, name, &parent);
    auto& image = pill.AddComponent<Platform::UiImage>();
    image.color = face;
    image.cornerRadius = Style::kAccessPillCorner;
    Label(e, name + "Label", &pill, {0.5f, 0.5f}, {0, 0}, kPill - 24, Style::kBody, ink, key.Key());
    return pill;
}

// A row that turns a setting on and off: its caption, and at its end the state, "on" first.
Platform::UiButton& Switch(Engine& e, const std::string& name, Object& window, const Platform::TextKey& key,
                           Object** state) {
    Platform::UiButton& row =
        Button(e, name, &window, {0.5f, 1}, {0, 0}, {kInner, Style::kButtonHeight}, Style::kFace);
    // The three paddings are the one before the caption, the one between caption and state, and
    // the one after the state.
    const float captionWidth = kInner - kPill - 3 * Style::kPadding;
    Label(e, name + "Label", &row.GetObject(), {0, 0.5f}, {Style::kPadding + captionWidth * 0.5f, 0}, captionWidth,
          Style::kCaption, Style::kInk, key.Key())
        .alignX = 0;
    // The caller receives only this container, not the pills, so the order in which they are added
    // below matters to whoever picks between them.
    Object& pills = UiElement(e, name + "State", &row.GetObject(), {1, 0.5f}, {-Style::kPadding - kPill * 0.5f, 0},
                              {kPill, Style::kAccessPillHeight});
    Pill(e, name + "On", pills, Style::kAccent, Style::kOnAccent, S::TxtOn);
    Pill(e, name + "Off", pills, Style::kTrack, Style::kInkSoft, S::TxtOff);
    *state = &pills;
    return row;
}

// A step button: a disc with a minus on it, or a plus for a step up.
Platform::UiButton& Step(Engine& e, const std::string& name, Object& row, float x, bool up) {
    // The sign of x chooses the end of the row: a negative x is measured back from the right edge,
    // any other x from the left edge.
    Platform::UiButton& button =
        Button(e, name, &row, {x < 0 ? 1.0f : 0.0f, 0.5f}, {x, -Style::kAccessStepDrop}, {kStep, kStep}, Style::kPanel, true);
    // Bar 0 lies flat (44 by 10) and makes the minus; bar 1 stands upright (10 by 44) over the
    // same centre and turns it into a plus.
    for (int i = 0; i < (up ? 2 : 1); ++i) {
        Object& bar = UiElement(e, name + "Bar" + std::to_string(i), &button.GetObject(), {0.5f, 0.5f}, {0, 0},
                                i == 0 ? Platform::Vec2{44, 10} : Platform::Vec2{10, 44});
        auto& image = bar.AddComponent<Platform::UiImage>();
        image.shape = Platform::Shape::Rect;
        image.color = Style::kInk;
    }
    return button;
}

// A volume: its caption above, the bar between a step down and a step up.
Platform::UiSlider& Volume(Engine& e, const std::string& name, Object& window, const Platform::TextKey& key,
                           AccessibilityManager& manager, void (AccessibilityManager::*step)(int)) {
    // The step method comes in as a member pointer, so music and effects share this code and
    // differ only in what their buttons call.
    Object& row = UiElement(e, name, &window, {0.5f, 1}, {0, 0}, {kInner, Style::kAccessVolumeHeight});
    auto& face = row.AddComponent<Platform::UiImage>();
    face.color = Style::kFace;
    face.cornerRadius = Style::kButtonCorner;
    const float captionWidth = kInner - 2 * Style::kPadding;
    Label(e, name + "Label", &row, {0.5f, 0.5f}, {0, Style::kAccessCaptionRise}, captionWidth, Style::kCaption,
          Style::kInk, key.Key())
        .alignX = 0;
    // Distance from a row end to a button's centre: the padding plus half of 96. It is passed as
    // it is for the step down on the left and negated for the step up on the right.
    const float edge = Style::kPadding + kStep * 0.5f;
    // The member pointer is captured by value because the parameter is gone once Volume returns.
    // The manager is captured by reference and must live as long as the buttons.
    Step(e, name + "Down", row, edge, false).onClick = [&manager, step] { (manager.*step)(-1); };
    Step(e, name + "Up", row, -edge, true).onClick = [&manager, step] { (manager.*step)(1); };
    // Takes padding, button and gap off both ends, so the centred bar stays clear of the two step
    // buttons.
    const float barWidth = kInner - 2 * (Style::kPadding + kStep + Style::kGap);
    Object& bar = UiElement(e, name + "Bar", &row, {0.5f, 0.5f}, {0, -Style::kAccessStepDrop},
                            {barWidth, Style::kBarHeight});
    auto& slider = bar.AddComponent<Platform::UiSlider>();
    slider.trackColor = Style::kTrack;
    slider.fillColor = Style::kAccent;
    slider.cornerRadius = Style::kBarHeight * 0.5f;
    return slider;
}
}  // namespace

void ComposeAccessibilityScreen(Engine& e, Object& canvas) {
    Object& managerObject = UiStretched(e, "AccessibilityManager", &canvas);
    auto& access = managerObject.AddComponent<AccessibilityManager>();
    auto& anime = managerObject.AddComponent<WindowAnimeManager>();
    Object& root = ModalRoot(e, "AccessUI", &managerObject, WindowAnimeManager::kBackdropClosed);
    Object& window = Window(e, "AccessWindow", &root);

    Object& top = UiElement(e, "AccessTitleRow", &window, {0.5f, 1}, {0, 0}, {kInner, Style::kButtonHeight});
    // Leaving out a round button's width on both sides, not only on the right where the close
    // button sits, keeps the title centred and clear of it.
    Label(e, "AccessTitle", &top, {0.5f, 0.5f}, {0, 0}, kInner - 2 * Style::kRoundButton, Style::kHeading,
          Style::kInk, S::TitleAccess.Key());
    auto& close = IconButton(e, "AccessClose", &top, {1, 0.5f}, {-Style::kRoundButton * 0.5f, 0}, Icon::Close,
                             Style::kFace, Style::kInk);
    close.onClick = [&access] { access.UIHide(); };
    close.cancel = true;

    // Switch fills in the state pointer during the call, before the click handler is attached to
    // the button it returns.
    Switch(e, "AccessColourSafe", window, S::TxtColourSafe, &access.colourSafeState).onClick = [&access] {
        access.TurnColourSafe();
    };
    Switch(e, "AccessMotion", window, S::TxtReducedMotion, &access.reducedMotionState).onClick = [&access] {
        access.TurnReducedMotion();
    };
    access.musicBar = &Volume(e, "AccessMusic", window, S::TxtMusicVolume, access, &AccessibilityManager::StepMusic);
    access.effectsBar =
        &Volume(e, "AccessEffects", window, S::TxtEffectsVolume, access, &AccessibilityManager::StepEffects);

    anime.MainUI = &root;
    anime.WindowUI = &window;
}

// Prepares a full-canvas image in the board's colour that starts out transparent and inactive.
// CalmCamera gets only its address, so the pointer is good no longer than the canvas's objects
// are, and composing again points it at the new image.
void ComposeMotionVeil(Engine& e, Object& canvas) {
    Object& veil = UiStretched(e, "MotionVeil", &canvas);
    auto& image = veil.AddComponent<Platform::UiImage>();
    image.shape = Platform::Shape::Rect;
    image.color = Style::kBoard;
    // This has to follow the colour assignment, which overwrites the alpha as well.
    image.color.a = 0;
    veil.SetActive(false);
    CalmCamera::veil = &image;
}

}  // namespace Trelvik::Pindrift
