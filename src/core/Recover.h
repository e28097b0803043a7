#pragma once
// Puts dots and bursts back into their pools: inactive children of "DotsPool" and "PSPool" under
// the scene object "ObjPool".
#include "platform/engine/Component.h"
#include "platform/engine/SessionValue.h"

namespace Platform {
class Object;
}

namespace Trelvik::Pindrift {

class Recover : public Platform::ComponentOf<Recover> {
public:
    static inline Platform::SessionValue<Recover*> Instance;

    void OnCreate() override;
    void SetInPool(Platform::Object& Obj);
};

}  // namespace Trelvik::Pindrift
