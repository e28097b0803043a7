#pragma once
// The look of every screen in one table: colours, sizes, corner radii and caption sizes, in the
// canvas's reference units (1080 x 1920). The modal screens' backdrop is the window animation's
// own warm tint; the panels are a deep blue-grey that it sets off, with a teal for the main
// action and a warm orange for what calls for attention.
#include "platform/engine/Math.h"

namespace Trelvik::Pindrift::Style {

constexpr Platform::Color Hex(unsigned rgb, float alpha = 1) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

// ---- Colours
inline constexpr Platform::Color kBoard = Hex(0x161B26);        // behind the board
inline constexpr Platform::Color kGuide = Hex(0xF2F4F8, 0.12f);  // the ring's guide line
inline constexpr Platform::Color kHalo = Hex(0xF2F4F8, 0.25f);  // around the target
inline constexpr Platform::Color kInk = Hex(0xFBF4EE);          // text and icons
inline constexpr Platform::Color kInkSoft = Hex(0xFBF4EE, 0.72f);
inline constexpr Platform::Color kShade = Hex(0x0E121A, 0.84f);  // the main screen over the board
inline constexpr Platform::Color kDim = Hex(0x0E121A, 0.6f);     // behind the review sheet
inline constexpr Platform::Color kPanel = Hex(0x1E2230);        // modal windows
inline constexpr Platform::Color kPanelFull = Hex(0x1E2230, 0.97f);  // the full-screen language panel
inline constexpr Platform::Color kFace = Hex(0x2E3446);         // buttons on a panel (opaque: icons cut holes in their colour)
inline constexpr Platform::Color kFaceOnBoard = Hex(0x262C3B);  // buttons over the board and the main screen
inline constexpr Platform::Color kAccent = Hex(0x2EC4A0);       // the main action
inline constexpr Platform::Color kOnAccent = Hex(0x0E121A);     // text and icons on the accent
inline constexpr Platform::Color kChosen = Hex(0x2EC4A0);       // the language in use (with a check mark)
inline constexpr Platform::Color kWarm = Hex(0xF5A623);         // the lock, the tier indicator
inline constexpr Platform::Color kLoss = Hex(0xFF4D4D);         // a lost level's flash and ring pulse
inline constexpr Platform::Color kNotice = Hex(0x0E121A, 0.9f);  // behind a notice's line
inline constexpr Platform::Color kTrack = Hex(0x121622);        // an empty progress bar
inline constexpr Platform::Color kBronze = Hex(0xCD8C5C);
inline constexpr Platform::Color kSilver = Hex(0xC8D0DC);
inline constexpr Platform::Color kGold = Hex(0xF5C542);
inline constexpr Platform::Color kMedalRim = Hex(0x000000, 0.22f);
inline constexpr Platform::Color kRibbon = Hex(0x4C8DF6);
inline constexpr Platform::Color kFocus = Hex(0xFFD84D);        // the ring around the button the keys are on

// ---- Text sizes. No caption is drawn smaller than kMinCaption, in any language, at 540 x 960.
inline constexpr float kTitle = 84;
inline constexpr float kHeading = 64;
inline constexpr float kCaption = 46;
inline constexpr float kBody = 42;
inline constexpr float kSmall = 38;
inline constexpr float kMinCaption = 32;

// ---- Sizes and radii
inline constexpr float kWindowWidth = 1000;
inline constexpr float kWindowCorner = 48;
inline constexpr float kPadding = 36;
inline constexpr float kWindowInner = kWindowWidth - 2 * kPadding;  // a window's width inside its padding
inline constexpr float kGap = 20;
inline constexpr float kButtonHeight = 118;
inline constexpr float kButtonCorner = 30;
inline constexpr float kRoundButton = 124;  // icon buttons over the board and the main screen
inline constexpr float kIcon = 64;
inline constexpr float kRowHeight = 178;    // a mission row
inline constexpr float kBarHeight = 26;
inline constexpr float kBadge = 38;         // the tier indicator
inline constexpr float kFocusWidth = 8;     // the focus ring, and its distance from the button
inline constexpr float kFocusGap = 6;
inline constexpr float kCheckBadge = 44;    // the check mark on the language in use
inline constexpr float kCounter = 52;       // the dots left beside the column: its text,
inline constexpr float kCounterDot = 32;    // its dot icon,
inline constexpr float kCounterGap = 40;    // and its gap to the column's front dot
inline constexpr float kInRing = 560;       // the hint and the win's caption in the ring: as wide as
inline constexpr float kInRingInset = 20;   // on a 9:16 screen until a board is built, then the
                                            // ring's inside less this each side
inline constexpr float kAccessPillHeight = 76;   // a switch's "on" / "off" on the accessibility panel
inline constexpr float kAccessPillCorner = 38;
inline constexpr float kAccessVolumeHeight = 210;  // a volume row: its caption over its steps
inline constexpr float kAccessCaptionRise = 50;    // the caption above the row's middle
inline constexpr float kAccessStepDrop = 42;       // the steps and bar below it

}  // namespace Trelvik::Pindrift::Style
