#pragma once
// Scene-wide managers reached through a static field of their class.
//
// Singleton<T>: a component base whose static Instance() finds the manager of type T in the
// scene, or makes one on a new object "(singleton) <full type name>" that survives scene loads.
// Once any component of type T is destroyed, Instance() answers nullptr for the rest of the
// session, so that managers asked for while the game shuts down are not made again. Derive as
//     class LevelManager : public Singleton<LevelManager> { ... };
// A class that overrides OnDestroy must call Singleton<T>::OnDestroy().
//
// KeepFirst / ForgetFirst: the keep-first instance field of long-lived managers (music, sound).
#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/SessionValue.h"

namespace Trelvik::Pindrift {

namespace detail {
// "Trelvik.Pindrift.LevelManager" for Trelvik::Pindrift::LevelManager.
inline std::string DottedTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1))
        name.replace(at, 2, ".");
    return name;
}
}  // namespace detail

template <class T>
class Singleton : public Platform::ComponentOf<T> {
public:
    static inline Platform::SessionValue<bool> applicationIsQuitting{false};

    static T* Instance() {
        if (applicationIsQuitting) return nullptr;
        // Managers are asked for on the frame thread, several times a frame: the one found before
        // is answered without the monitor, which only finding or making one needs.
        if (T* known = instance_.Get(); known && known->GetObject().Alive()) return known;
        T* made = nullptr;
        {
            std::lock_guard<std::mutex> hold(lock_);
            if (instance_ && !instance_->GetObject().Alive()) instance_ = nullptr;
            if (!instance_) {
                Platform::Engine& engine = Platform::Engine::Current();
                std::vector<T*> found;
                engine.FindComponents(found);
                if (!found.empty()) {
                    instance_ = found.front();
                } else {
                    // Made inactive, so that its creation calls run after instance_ is set and
                    // outside the monitor (they may ask for Instance() themselves).
                    Platform::Object& object = engine.CreateObject("(singleton) " + detail::DottedTypeName(typeid(T)));
                    object.SetActive(false);
                    made = &object.AddComponent<T>();
                    object.SetSurvivesSceneLoad(true);
                    instance_ = made;
                }
            }
        }
        if (made) made->GetObject().SetActive(true);
        return applicationIsQuitting ? nullptr : instance_.Get();
    }

    void OnDestroy() override {
        applicationIsQuitting = true;
        std::lock_guard<std::mutex> hold(lock_);
        if (instance_ == this) instance_ = nullptr;
    }

protected:
    Singleton() = default;
    Singleton(const Singleton& other) : Platform::ComponentOf<T>(other) {}
    ~Singleton() override {
        if (instance_ == this) instance_ = nullptr;  // never answer a freed component
    }

private:
    static inline Platform::SessionValue<T*> instance_;
    static inline std::mutex lock_;
};

// Call first in OnCreate. When `field` already holds a live instance, this object is destroyed at
// once and the answer is false: return without doing anything else. Otherwise the field is set
// to `self` and its object survives scene loads.
template <class T>
bool KeepFirst(Platform::SessionValue<T*>& field, T& self) {
    if (field && field != &self && field->GetObject().Alive()) {
        self.GetEngine().Destroy(self.GetObject());
        return false;
    }
    field = &self;
    self.GetObject().SetSurvivesSceneLoad(true);
    return true;
}

// Call from OnDestroy, so that the field never refers to a freed component.
template <class T>
void ForgetFirst(Platform::SessionValue<T*>& field, const T& self) {
    if (field == &self) field = nullptr;
}

}  // namespace Trelvik::Pindrift
