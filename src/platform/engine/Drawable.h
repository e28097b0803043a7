#pragma once
// A component that puts something on screen adds its items to the frame's draw list.
#include "platform/engine/Backend.h"

namespace Platform {

class Drawable {
public:
    virtual ~Drawable() = default;
    virtual void Draw(DrawList& list) const = 0;
};

}  // namespace Platform
