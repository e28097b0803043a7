/*
 * Builds the mission list's objects and hands them to the components that run it. One manager
 * object carries MissionManager and WindowAnimeManager, and under it hang the modal root with its
 * window and an inactive row template. ComposeMissionScreen makes these parts first and then fills
 * in the managers' pointers: the animation gets root and window, the mission manager gets the
 * template, the window and the caller's tier indicator. A row's medals, text, bar and count are
 * reached through the pointers stored in its MissionItem.
 */
#include "app/MissionScreen.h"

#include "app/Style.h"
#include "app/UiParts.h"
#include "flow/WindowAnimeManager.h"
#include "missions/MissionItem.h"
#include "missions/MissionManager.h"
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

namespace {
constexpr float kInner = Style::kWindowInner;
constexpr float kMedal = 100;
constexpr float kTextStart = 150;  // after the medal
constexpr float kCountWidth = 150;

// The row template: a face with the tier medal at its start, the mission's text above its bar
// and the count at the bar's end. Kept inactive; the list is made of its copies.
Object& RowTemplate(Engine& e, Object& parent) {
    Object& row = UiElement(e, "MissionCell", &parent, {0.5f, 1}, {0, 0}, {kInner, Style::kRowHeight});
    auto& face = row.AddComponent<Platform::UiImage>();
    face.color = Style::kFace;
    face.cornerRadius = Style::kButtonCorner;
    row.GetComponent<Platform::UiRect>()->followsTextDirection = true;
    auto& item = row.AddComponent<MissionItem>();

    // All three medals sit at the same spot, centred at 75 and so spanning 25 to 125 of the 150
    // before the text. They cover one another unless only one is active.
    Object* medals[3];
    const Platform::Color metals[3] = {Style::kBronze, Style::kSilver, Style::kGold};
    for (int i = 0; i < 3; ++i)
        medals[i] = &AddIcon(e, "MissionIcon" + std::to_string(i + 1), row, Icon::Medal, {0, 0.5f},
                             {kTextStart * 0.5f, 0}, {kMedal, metals[i], Style::kFace});
    item.icon1 = medals[0];
    item.icon2 = medals[1];
    item.icon3 = medals[2];

    const float textWidth = kInner - kTextStart - Style::kPadding;
    item.missionLable = &Label(e, "MissionText", &row, {0, 0.5f}, {kTextStart + textWidth * 0.5f, 36}, textWidth,
                               Style::kBody, Style::kInk);
    item.missionLable->alignX = 0;

    // The bar gives up the count's width and one gap, so it ends exactly one gap before the count,
    // which ends at the row's right padding.
    const float barWidth = textWidth - kCountWidth - Style::kGap;
    Object& bar = UiElement(e, "MissionBar", &row, {0, 0.5f}, {kTextStart + barWidth * 0.5f, -38},
                            {barWidth, Style::kBarHeight});
    auto& slider = bar.AddComponent<Platform::UiSlider>();
    slider.trackColor = Style::kTrack;
    slider.fillColor = Style::kAccent;
    slider.cornerRadius = Style::kBarHeight * 0.5f;
    slider.value = 1;  // a row never refreshed below its target shows its target reached
    item.Bar = &slider;

    item.missionNumLable = &Label(e, "MissionCount", &row, {1, 0.5f}, {-Style::kPadding - kCountWidth * 0.5f, -38},
                                  kCountWidth, Style::kBody, Style::kInkSoft);
    item.missionNumLable->alignX = 1;
    row.SetActive(false);
    return row;
}
}  // namespace

void ComposeMissionScreen(Engine& e, Object& canvas, Object& pointAni) {
    Object& managerObject = UiStretched(e, "MissionManager", &canvas);
    auto& missions = managerObject.AddComponent<MissionManager>();
    auto& anime = managerObject.AddComponent<WindowAnimeManager>();
    Object& root = ModalRoot(e, "MissionUI", &managerObject, WindowAnimeManager::kBackdropClosed);
    Object& window = Window(e, "MissionWindow", &root);

    // The handler keeps a reference to the manager component, so that component has to live as
    // long as the button; both hang under the manager object.
    WindowTitle(e, "Mission", window, R3::strings::TitleMission.Key()).onClick = [&missions] { missions.UIHide(); };

    anime.MainUI = &root;
    anime.WindowUI = &window;
    missions.pointAni = &pointAni;
    // The template is a child of the manager object, not of the window, so it is not among the
    // window's own children.
    missions.MissionCellPrefab = &RowTemplate(e, managerObject);
    missions.MissionListObj = &window;
}

}  // namespace Trelvik::Pindrift
