#pragma once
// The game's icons, drawn as shapes of its own: each is an element of its own holding a few
// filled shapes placed in fractions of the icon's size. Holes are drawn in the colour of what
// the icon sits on, so icons go on opaque faces.
#include <string>

#include "platform/engine/Math.h"

namespace Platform {
class Engine;
class Object;
}  // namespace Platform

namespace Trelvik::Pindrift {

enum class Icon {
    Settings, Missions, SoundOn, SoundOff, Language, Lock, Home, Replay, Close, Share, Website, Medal,
    Star, Bell, BellOff, Invite, Video, Check, Access,
};

struct IconLook {
    float size;           // reference units, square
    Platform::Color ink;  // the shapes (for a medal: its metal)
    Platform::Color face; // what it sits on
};

// An icon named `name`, its centre `position` away from the anchor point of its parent.
Platform::Object& AddIcon(Platform::Engine& e, const std::string& name, Platform::Object& parent, Icon icon,
                          Platform::Vec2 anchor, Platform::Vec2 position, IconLook look);

}  // namespace Trelvik::Pindrift
