/*
 * Picks a pool by the object's tag, moves the object there, then switches it off and clears its
 * position and turn.
 */
#include "core/Recover.h"

#include "platform/engine/Engine.h"

namespace Trelvik::Pindrift {


void Recover::OnCreate() { Instance = this; }

void Recover::SetInPool(Platform::Object& Obj) {
    const char* poolName = Obj.tag == "Dot" ? "DotsPool" : Obj.tag == "PS" ? "PSPool" : nullptr;
    if (poolName) {
        Platform::Object* root = GetEngine().Find("ObjPool");
        Platform::Object* pool = root ? root->FindChild(poolName) : nullptr;
        if (pool) Obj.SetParent(pool, true);
    }
    // Also reached with another tag or no pool found; the object then keeps its parent.
    Obj.SetActive(false);
    Obj.GetTransform().SetPosition({0, 0, 0});
    Obj.GetTransform().SetRotationZ(0);
}

}  // namespace Trelvik::Pindrift
