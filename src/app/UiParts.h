#pragma once
// Building blocks of the scene's screens: UI elements placed on their parent's rectangle, in the
// look of the style table.
#include <string>
#include <string_view>

#include "app/Icons.h"
#include "platform/engine/Math.h"

namespace Platform {
class Engine;
class Object;
class UiButton;
class UiText;
}  // namespace Platform

namespace Trelvik::Pindrift {

// An element of `size` reference units whose pivot sits `position` away from one anchor point.
Platform::Object& UiElement(Platform::Engine& e, const std::string& name, Platform::Object* parent,
                            Platform::Vec2 anchor, Platform::Vec2 position, Platform::Vec2 size);
// An element covering its parent's whole rectangle.
Platform::Object& UiStretched(Platform::Engine& e, const std::string& name, Platform::Object* parent);

// A line of text across `width`, bound to a text key when one is given; it shrinks to fit.
Platform::UiText& Label(Platform::Engine& e, const std::string& name, Platform::Object* parent, Platform::Vec2 anchor,
                        Platform::Vec2 position, float width, float fontSize, Platform::Color color,
                        std::string_view key = {});

// A text of up to `lines` lines across `width`, bound to key: it breaks into lines, and shrinks
// only when those are not enough.
Platform::UiText& Paragraph(Platform::Engine& e, const std::string& name, Platform::Object* parent, float width,
                            float fontSize, int lines, Platform::Color color, std::string_view key);

// A button face: a rounded rectangle (or a disc) of one colour that takes presses.
Platform::UiButton& Button(Platform::Engine& e, const std::string& name, Platform::Object* parent,
                           Platform::Vec2 anchor, Platform::Vec2 position, Platform::Vec2 size, Platform::Color face,
                           bool round = false);
// A round button showing an icon.
Platform::UiButton& IconButton(Platform::Engine& e, const std::string& name, Platform::Object* parent,
                               Platform::Vec2 anchor, Platform::Vec2 position, Icon icon, Platform::Color face,
                               Platform::Color ink);
// Puts an icon at the start of a wide element (a button, or a part of one) `width` across and,
// after it, its caption called captionName, bound to key.
Platform::UiText& IconAndCaption(Platform::Engine& e, Platform::Object& button, float width, Icon icon,
                                 const std::string& captionName, std::string_view key, Platform::Color face,
                                 Platform::Color ink);

// One state of a two-state button: the part named `name` showing an icon and its caption
// (named name + "Label").
struct SwitchFace {
    std::string name;
    Icon icon;
    std::string_view key;
    Platform::Color ink;
};
// A two-state button: its first child shows `on`, its second `off` (CanvasManager::ShowSoundState
// picks one).
Platform::UiButton& SwitchButton(Platform::Engine& e, const std::string& name, Platform::Object* parent,
                                 Platform::Vec2 anchor, Platform::Vec2 position, Platform::Vec2 size,
                                 Platform::Color face, const SwitchFace& on, const SwitchFace& off);

// A window's top row: its title, bound to key, and a close button at its end (the window's cancel
// button). The parts are named prefix + "TitleRow", prefix + "Title" and prefix + "Close".
Platform::UiButton& WindowTitle(Platform::Engine& e, const std::string& prefix, Platform::Object& window,
                                std::string_view key);
// A button across a window's inside: an icon at its start, then its caption (named name + "Label").
Platform::UiButton& WindowRow(Platform::Engine& e, const std::string& name, Platform::Object& window, Icon icon,
                              std::string_view key, Platform::Color face, Platform::Color ink);

// A modal screen's root: the full-screen backdrop, which also takes every press that misses the
// screen's buttons, so nothing under the screen can be pressed. Made inactive.
Platform::Object& ModalRoot(Platform::Engine& e, const std::string& name, Platform::Object* parent,
                            Platform::Color backdrop);
// A window panel centred on its parent, laid out as a list whose height follows what it holds;
// it follows the text direction.
Platform::Object& Window(Platform::Engine& e, const std::string& name, Platform::Object* parent);

}  // namespace Trelvik::Pindrift
