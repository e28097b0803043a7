#pragma once
// Process-wide values that last for one game session: static instances, flags, events and the
// services' locators. Each registers itself when it is made; a session puts every one back to
// its start when it begins and when it ends (SessionScope), so several sessions can run one
// after another in one process (tests, a restart, a browser page shown again).
//
//     static inline Platform::SessionValue<GameManager*> Instance;        // nullptr each session
//     static inline Platform::SessionValue<bool> BLOCK_INPUT{false};
//     static inline Platform::SessionValue<Platform::Event<Vec2>> OnTouchScreen;  // no handlers
//
// A value reads and writes like the plain field it stands for; pointers and class types are
// reached with ->. Only the frame thread touches them.
#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

namespace Platform {

namespace detail {
struct SessionEntry {
    void* value;
    void (*reset)(void*);
};
void RegisterSessionValue(SessionEntry entry);
void UnregisterSessionValue(void* value);
}  // namespace detail

// Puts every registered value back to its start.
void ResetSessionValues();

// A session's lifetime: every value is reset when it begins and when it ends.
class SessionScope {
public:
    SessionScope() { ResetSessionValues(); }
    ~SessionScope() { ResetSessionValues(); }
    SessionScope(const SessionScope&) = delete;
    SessionScope& operator=(const SessionScope&) = delete;
};

template <class T>
class SessionValue {
public:
    SessionValue()
        requires std::default_initializable<T>
    {
        Register();
    }
    explicit SessionValue(T initial)
        requires std::copyable<T>
        : initial_(initial), value_(std::move(initial)) {
        Register();
    }
    ~SessionValue() { detail::UnregisterSessionValue(this); }
    SessionValue(const SessionValue&) = delete;
    SessionValue& operator=(const SessionValue&) = delete;

    SessionValue& operator=(T value)
        requires std::movable<T>
    {
        value_ = std::move(value);
        return *this;
    }
    T& Get() { return value_; }
    const T& Get() const { return value_; }
    operator T&() { return value_; }
    operator const T&() const { return value_; }

    T operator->() const
        requires std::is_pointer_v<T>
    {
        return value_;
    }
    auto& operator*() const
        requires std::is_pointer_v<T>
    {
        return *value_;
    }
    T* operator->()
        requires std::is_class_v<T>
    {
        return &value_;
    }
    const T* operator->() const
        requires std::is_class_v<T>
    {
        return &value_;
    }

private:
    void Register() { detail::RegisterSessionValue({this, &Reset}); }
    static void Reset(void* self) {
        auto& v = *static_cast<SessionValue*>(self);
        if constexpr (std::copyable<T>) {
            v.value_ = v.initial_;
        } else {
            // Types such as events (they hold a mutex) are made anew.
            std::destroy_at(&v.value_);
            std::construct_at(&v.value_);
        }
    }

    [[no_unique_address]] std::conditional_t<std::copyable<T>, T, std::monostate> initial_{};
    T value_{};
};

}  // namespace Platform
