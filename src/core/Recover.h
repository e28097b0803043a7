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
    // The two pools, found once for a batch of objects put away together.
    struct Pools {
        Platform::Object* dots = nullptr;
        Platform::Object* bursts = nullptr;
    };
    Pools FindPools() const;
    // The same under a pool root already known (the board's own), with no search of the scene.
    static Pools PoolsIn(const Platform::Object* root);
    void SetInPool(Platform::Object& Obj) { SetInPool(Obj, FindPools()); }
    void SetInPool(Platform::Object& Obj, const Pools& pools);
};

}  // namespace Trelvik::Pindrift
