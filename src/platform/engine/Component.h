#pragma once
// Behaviour attached to an object. The engine calls, in this order of a component's life:
//   OnCreate     at the object's first activation (for scene objects: at scene load, all of them
//                before any OnFirstRun)
//   OnActivate   right after OnCreate, and at every later change from inactive to active
//   OnFirstRun   once, before the first OnFrame
//   OnFrame      every frame while active
//   OnContact    when its object's collider begins touching another (after the physics step)
//   OnDeactivate at every change from active to inactive (its routines are stopped first)
//   OnBackground the app went to the background (true) or came back (false)
//   OnQuit       the app is quitting, before everything is destroyed
//   OnDestroy    when its object is destroyed (only if OnCreate ran)
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Platform {

class Engine;

// Maps originals to their copies while an object tree is copied, so that references pointing
// inside the copied tree can be redirected to the copy's own parts.
class CopyMap {
public:
    void Add(const void* original, void* copy) { map_[original] = copy; }
    template <class T>
    void Remap(T*& pointer) const {
        auto it = map_.find(pointer);
        if (it != map_.end()) pointer = static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const void*, void*> map_;
};

class Component {
public:
    Component() = default;
    // A copy takes the fields of its original but none of its engine state.
    Component(const Component&) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Object& GetObject() const { return *object_; }
    // Inline: asked by every component many times a frame.
    Transform& GetTransform() const { return object_->GetTransform(); }
    Engine& GetEngine() const { return object_->GetEngine(); }
    bool IsActive() const { return object_ && object_->ActiveInHierarchy(); }  // active in the hierarchy and alive

    virtual void OnCreate() {}
    virtual void OnActivate() {}
    virtual void OnFirstRun() {}
    // Left as it is, the engine stops calling it (most components have no per-frame work).
    virtual void OnFrame() { noFrameCalls_ = true; }
    virtual void OnContact(Object& /*other*/) {}
    virtual void OnDeactivate() {}
    virtual void OnBackground(bool /*paused*/) {}
    virtual void OnQuit() {}
    virtual void OnDestroy() {}

    // Copies: every component type can be copied (see ComponentOf), and redirects its references
    // into the copied tree here.
    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual void RemapReferences(const CopyMap& /*map*/) {}

    // Routines run on this component: stopped when it is deactivated or destroyed.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

private:
    friend class Object;
    friend class Engine;
    Object* object_ = nullptr;
    bool created_ = false;
    bool firstRunDone_ = false;
    bool noFrameCalls_ = false;  // OnFrame is the base's: the frame's list leaves it out
    int routines_ = 0;  // running routines, so that stopping none costs nothing
};

// Base for concrete components: gives them Clone() by copy construction.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// dynamic_cast<T*>(component), remembered per dynamic type: look-ups by type run every frame and
// at every level start over every component, and a cast that fails walks the whole class tree.
// The answer for a dynamic type (no T, or where the T sits in the object) is the same for every
// object of that type, so it is worked out once; a table that fills up falls back to the cast.
// The answer found in its first slot is read inline; probing on and casting are not.
namespace CastTable {
struct Known {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = -1;  // where the T starts from the component's address; -1: none
};
constexpr std::size_t kSlots = 128;
template <class T>
std::array<Known, kSlots>& For() {
    thread_local std::array<Known, kSlots> known{};
    return known;
}
inline std::size_t SlotOf(const std::type_info* type) { return (reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots; }
template <class Result, class C>
Result* Read(const Known& k, C* component) {
    if (k.offset < 0) return nullptr;
    using Byte = std::conditional_t<std::is_const_v<C>, const char, char>;
    return reinterpret_cast<Result*>(reinterpret_cast<Byte*>(component) + k.offset);
}
template <class T, class Result, class C>
Result* Probe(C* component, const std::type_info* type) {
    std::array<Known, kSlots>& known = For<T>();
    std::size_t i = SlotOf(type);
    for (std::size_t tries = 0; tries < kSlots; ++tries, i = (i + 1) % kSlots) {
        Known& k = known[i];
        if (k.type == type) return Read<Result>(k, component);
        if (!k.type) {
            Result* cast = dynamic_cast<Result*>(component);
            k.type = type;
            k.offset = cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component) : -1;
            return cast;
        }
    }
    return dynamic_cast<Result*>(component);
}
}  // namespace CastTable

template <class T, class C>
auto* ComponentCast(C* component) {
    using Result = std::conditional_t<std::is_const_v<C>, const T, T>;
    if (!component) return static_cast<Result*>(nullptr);
    const std::type_info* type = &typeid(*component);
    const CastTable::Known& first = CastTable::For<T>()[CastTable::SlotOf(type)];
    if (first.type == type) return CastTable::Read<Result>(first, component);
    return CastTable::Probe<T, Result>(component, type);
}

}  // namespace Platform
