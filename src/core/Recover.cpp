#include "core/Recover.h"

#include "platform/engine/Engine.h"

namespace Trelvik::Pindrift {


void Recover::OnCreate() { Instance = this; }

Recover::Pools Recover::FindPools() const {
    Platform::Object* root = GetEngine().Find("ObjPool");
    if (!root) return {};
    return {root->FindChild("DotsPool"), root->FindChild("PSPool")};
}

void Recover::SetInPool(Platform::Object& Obj, const Pools& pools) {
    Platform::Object* pool = Obj.tag == "Dot" ? pools.dots : Obj.tag == "PS" ? pools.bursts : nullptr;
    if (pool) Obj.SetParent(pool, true);
    Obj.SetActive(false);
    Obj.GetTransform().SetPosition({0, 0, 0});
    Obj.GetTransform().SetRotationZ(0);
}

}  // namespace Trelvik::Pindrift
