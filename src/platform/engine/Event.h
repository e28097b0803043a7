#pragma once
// A list of handlers, each kept with its owner so that an owner removes exactly its own.
// Subscribing and unsubscribing are thread safe; a raise calls the list as it was when the raise
// began, so a handler may subscribe or unsubscribe while it runs.
#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Platform {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    void Subscribe(const void* owner, Handler handler) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto changed = Copy();
        changed->push_back({owner, std::move(handler)});
        handlers_ = std::move(changed);
    }
    void Unsubscribe(const void* owner) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!handlers_) return;
        auto changed = Copy();
        std::erase_if(*changed, [owner](const Entry& e) { return e.owner == owner; });
        handlers_ = changed->empty() ? nullptr : std::move(changed);
    }
    bool HasSubscribers() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return handlers_ != nullptr;
    }
    void Raise(Args... args) const {
        // A list is never changed once made: a change makes a new one, and this raise keeps the
        // one it began with alive. Raising copies no handler and allocates nothing.
        std::shared_ptr<const std::vector<Entry>> list;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            list = handlers_;
        }
        if (!list) return;
        for (const Entry& e : *list) e.handler(args...);
    }

private:
    struct Entry {
        const void* owner;
        Handler handler;
    };
    std::shared_ptr<std::vector<Entry>> Copy() const {
        return handlers_ ? std::make_shared<std::vector<Entry>>(*handlers_) : std::make_shared<std::vector<Entry>>();
    }
    mutable std::mutex mutex_;
    std::shared_ptr<const std::vector<Entry>> handlers_;  // nullptr when there are none
};

}  // namespace Platform
