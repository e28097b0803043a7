#include "core/Recover.h"

#include <string_view>

#include "platform/engine/Engine.h"

namespace Trelvik::Pindrift {


void Recover::OnCreate() { Instance = this; }

Recover::Pools Recover::FindPools() const { return PoolsIn(GetEngine().Find("ObjPool")); }

Recover::Pools Recover::PoolsIn(const Platform::Object* root) {
    if (!root) return {};
    return {root->FindChild("DotsPool"), root->FindChild("PSPool")};
}

void Recover::SetInPool(Platform::Object& Obj, const Pools& pools) {
    // Views of the tags: a length compare settles most cases, with no strlen of the literal.
    using namespace std::string_view_literals;
    const std::string_view tag = Obj.tag;
    Platform::Object* pool = tag == "Dot"sv ? pools.dots : tag == "PS"sv ? pools.bursts : nullptr;
    // Placed at the origin as it moves: no deactivation call reads the transform.
    if (pool) {
        Obj.SetParentAt(pool, {0, 0, 0}, 0);
        Obj.SetActive(false);
        return;
    }
    Obj.SetActive(false);
    Obj.GetTransform().SetPosition({0, 0, 0});
    Obj.GetTransform().SetRotationZ(0);
}

}  // namespace Trelvik::Pindrift
