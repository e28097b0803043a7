/*
 * Makes UI objects in layers: UiElement creates an object with its rectangle, and the other
 * builders add text, an image, a button or a list to it. Small pieces join into larger ones, so a
 * window row is a button plus an icon and a caption. Builders of buttons return the button
 * component, on which the caller sets onClick; none is set here. Lengths are in reference units.
 */
#include "app/UiParts.h"

#include "app/Style.h"
#include "platform/engine/Engine.h"
#include "platform/locale/TextLabel.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiList.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace Trelvik::Pindrift {

using Platform::Color;
using Platform::Engine;
using Platform::Object;
using Platform::Vec2;

// Both anchors are one point, so size alone gives the extent. UiStretched relies on this order: it
// takes the finished element and then moves anchorMax away.
Object& UiElement(Engine& e, const std::string& name, Object* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    Object& o = e.CreateObject(name, parent);
    auto& r = o.AddComponent<Platform::UiRect>();
    r.anchorMin = r.anchorMax = anchor;
    r.anchoredPosition = position;
    r.size = size;
    return o;
}

Object& UiStretched(Engine& e, const std::string& name, Object* parent) {
    Object& o = UiElement(e, name, parent, {0, 0}, {0, 0}, {0, 0});
    // With the anchors at opposite corners and a size of zero, the rectangle follows the parent's
    // when that changes.
    o.GetComponent<Platform::UiRect>()->anchorMax = {1, 1};
    return o;
}

Platform::UiText& Label(Engine& e, const std::string& name, Object* parent, Vec2 anchor, Vec2 position, float width,
                        float fontSize, Color color, std::string_view key) {
    // The box is half as high again as the font: 69 for a caption of 46.
    Object& o = UiElement(e, name, parent, anchor, position, {width, fontSize * 1.5f});
    auto& t = o.AddComponent<Platform::UiText>();
    t.fontSize = fontSize;
    t.color = color;
    t.shrinkToFit = true;
    // Without a key no TextLabel is added, and the caller sets the text itself.
    if (!key.empty()) o.AddComponent<Platform::TextLabel>(std::string(key));
    return t;
}

// Starts as a one-line Label at the parent's top middle, then replaces its line limit and height.
// Two lines at size 42 get 42 * (2 * 1.4 + 0.2) = 126.
Platform::UiText& Paragraph(Engine& e, const std::string& name, Object* parent, float width, float fontSize, int lines,
                            Color color, std::string_view key) {
    Platform::UiText& t = Label(e, name, parent, {0.5f, 1}, {0, 0}, width, fontSize, color, key);
    t.maxLines = lines;
    // A line takes about 1.4 of its font size.
    t.GetObject().GetComponent<Platform::UiRect>()->size.y = fontSize * (1.4f * static_cast<float>(lines) + 0.2f);
    return t;
}

Platform::UiButton& Button(Engine& e, const std::string& name, Object* parent, Vec2 anchor, Vec2 position, Vec2 size,
                           Color face, bool round) {
    Object& o = UiElement(e, name, parent, anchor, position, size);
    auto& image = o.AddComponent<Platform::UiImage>();
    image.color = face;
    image.shape = round ? Platform::Shape::Circle : Platform::Shape::RoundedRect;
    image.cornerRadius = Style::kButtonCorner;
    return o.AddComponent<Platform::UiButton>();
}

Platform::UiButton& IconButton(Engine& e, const std::string& name, Object* parent, Vec2 anchor, Vec2 position,
                               Icon icon, Color face, Color ink) {
    Platform::UiButton& button =
        Button(e, name, parent, anchor, position, {Style::kRoundButton, Style::kRoundButton}, face, true);
    // The icon is given the face colour too, because it cuts its holes in that colour; a different
    // one would show. A 64 icon in the 124 disc leaves 30 on each side.
    AddIcon(e, name + "Icon", button.GetObject(), icon, {0.5f, 0.5f}, {0, 0}, {Style::kIcon, ink, face});
    return button;
}

Platform::UiText& IconAndCaption(Engine& e, Object& button, float width, Icon icon, const std::string& captionName,
                                 std::string_view key, Color face, Color ink) {
    // The icon is centred in a square as wide as a button is high, so its centre is 59 from the
    // start and the caption begins at 118.
    const float inset = Style::kButtonHeight * 0.5f;
    AddIcon(e, button.name + "Icon", button, icon, {0, 0.5f}, {inset, 0}, {Style::kIcon, ink, face});
    // The caption takes the rest of the face, with a margin at its end.
    const float start = inset * 2;
    // For a 928 wide row: 928 - 118 - 36 = 774, with the caption's centre at 118 + 387 = 505.
    const float captionWidth = width - start - Style::kPadding;
    Platform::UiText& caption = Label(e, captionName, &button, {0, 0.5f}, {start + captionWidth * 0.5f, 0},
                                      captionWidth, Style::kCaption, ink, key);
    // Aligned to the start, so a short caption stays beside the icon.
    caption.alignX = 0;
    return caption;
}

// The face, the press and the handler belong to the one button; the two states are stretched
// children holding only an icon and a caption. Their order matters, as the first child is taken
// for "on". Neither is made inactive here: showing just one is left to whoever keeps the state.
Platform::UiButton& SwitchButton(Engine& e, const std::string& name, Object* parent, Vec2 anchor, Vec2 position,
                                 Vec2 size, Color face, const SwitchFace& on, const SwitchFace& off) {
    Platform::UiButton& button = Button(e, name, parent, anchor, position, size, face);
    for (const SwitchFace* state : {&on, &off})
        IconAndCaption(e, UiStretched(e, state->name, &button.GetObject()), size.x, state->icon, state->name + "Label",
                       state->key, face, state->ink);
    return button;
}

Platform::UiButton& WindowTitle(Engine& e, const std::string& prefix, Object& window, std::string_view key) {
    Object& top =
        UiElement(e, prefix + "TitleRow", &window, {0.5f, 1}, {0, 0}, {Style::kWindowInner, Style::kButtonHeight});
    // A button's width is kept free on both sides, not just at the close button, so the title
    // stays centred: 928 - 248 = 680.
    Label(e, prefix + "Title", &top, {0.5f, 0.5f}, {0, 0}, Style::kWindowInner - 2 * Style::kRoundButton,
          Style::kHeading, Style::kInk, key);
    // Half its width back from the row's end, 62, the disc touches that end.
    Platform::UiButton& close = IconButton(e, prefix + "Close", &top, {1, 0.5f}, {-Style::kRoundButton * 0.5f, 0},
                                           Icon::Close, Style::kFace, Style::kInk);
    close.cancel = true;  // Escape and a controller's B press it
    return close;
}

Platform::UiButton& WindowRow(Engine& e, const std::string& name, Object& window, Icon icon, std::string_view key,
                              Color face, Color ink) {
    Platform::UiButton& button =
        Button(e, name, &window, {0.5f, 1}, {0, 0}, {Style::kWindowInner, Style::kButtonHeight}, face);
    IconAndCaption(e, button.GetObject(), Style::kWindowInner, icon, name + "Label", key, face, ink);
    return button;
}

Object& ModalRoot(Engine& e, const std::string& name, Object* parent, Color backdrop) {
    Object& root = UiStretched(e, name, parent);
    auto& image = root.AddComponent<Platform::UiImage>();
    image.shape = Platform::Shape::Rect;
    image.color = backdrop;
    // It gets no handler here, so a press on the backdrop is taken and does nothing.
    root.AddComponent<Platform::UiButton>();
    root.SetActive(false);
    return root;
}

Object& Window(Engine& e, const std::string& name, Object* parent) {
    // The height of 0 is only a start: fitHeight lets the list set it from the rows, the padding
    // and the gaps.
    Object& window = UiElement(e, name, parent, {0.5f, 0.5f}, {0, 0}, {Style::kWindowWidth, 0});
    auto& face = window.AddComponent<Platform::UiImage>();
    face.color = Style::kPanel;
    face.cornerRadius = Style::kWindowCorner;
    auto& list = window.AddComponent<Platform::UiList>();
    list.padding = Style::kPadding;
    list.spacing = Style::kGap;
    list.fitHeight = true;
    window.GetComponent<Platform::UiRect>()->followsTextDirection = true;
    return window;
}

}  // namespace Trelvik::Pindrift
