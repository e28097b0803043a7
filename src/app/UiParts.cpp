#include "app/UiParts.h"

#include "platform/engine/Engine.h"
#include "platform/ui/UiRect.h"

namespace Trelvik::Pindrift {

Platform::Object& UiElement(Platform::Engine& e, const std::string& name, Platform::Object* parent,
                            Platform::Vec2 anchor, Platform::Vec2 position, Platform::Vec2 size) {
    Platform::Object& o = e.CreateObject(name, parent);
    auto& r = o.AddComponent<Platform::UiRect>();
    r.anchorMin = r.anchorMax = anchor;
    r.anchoredPosition = position;
    r.size = size;
    return o;
}

Platform::Object& UiStretched(Platform::Engine& e, const std::string& name, Platform::Object* parent) {
    Platform::Object& o = UiElement(e, name, parent, {0, 0}, {0, 0}, {0, 0});
    o.GetComponent<Platform::UiRect>()->anchorMax = {1, 1};
    return o;
}

}  // namespace Trelvik::Pindrift
