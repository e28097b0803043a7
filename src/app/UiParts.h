#pragma once
// Building blocks of the scene's screens: UI elements placed on their parent's rectangle.
#include <string>

#include "platform/engine/Math.h"

namespace Platform {
class Engine;
class Object;
}  // namespace Platform

namespace Trelvik::Pindrift {

// An element of `size` reference units whose pivot sits `position` away from one anchor point.
Platform::Object& UiElement(Platform::Engine& e, const std::string& name, Platform::Object* parent,
                            Platform::Vec2 anchor, Platform::Vec2 position, Platform::Vec2 size);
// An element covering its parent's whole rectangle.
Platform::Object& UiStretched(Platform::Engine& e, const std::string& name, Platform::Object* parent);

}  // namespace Trelvik::Pindrift
