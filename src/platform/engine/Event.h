#pragma once
// A list of handlers, each kept with its owner so that an owner removes exactly its own.
// Subscribing and unsubscribing are thread safe; raising calls a copy of the list, so a handler
// may subscribe or unsubscribe while it runs.
#include <algorithm>
#include <functional>
#include <mutex>
#include <vector>

namespace Platform {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    void Subscribe(const void* owner, Handler handler) {
        std::lock_guard<std::mutex> lock(mutex_);
        handlers_.push_back({owner, std::move(handler)});
    }
    void Unsubscribe(const void* owner) {
        std::lock_guard<std::mutex> lock(mutex_);
        std::erase_if(handlers_, [owner](const Entry& e) { return e.owner == owner; });
    }
    bool HasSubscribers() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return !handlers_.empty();
    }
    void Raise(Args... args) const {
        // The outermost raise copies into a kept list, so raising allocates nothing once it has
        // grown; a raise from inside a handler (or another thread) copies into one of its own.
        std::vector<Entry> own;
        std::vector<Entry>* copy = &own;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (handlers_.empty()) return;
            if (!raising_) {
                raising_ = true;
                copy = &kept_;
            }
            *copy = handlers_;
        }
        struct Done {
            const Event& event;
            bool kept;
            ~Done() {
                if (!kept) return;
                std::lock_guard<std::mutex> lock(event.mutex_);
                event.kept_.clear();  // the handlers' copies go; the room stays
                event.raising_ = false;
            }
        } done{*this, copy == &kept_};
        for (const Entry& e : *copy) e.handler(args...);
    }

private:
    struct Entry {
        const void* owner;
        Handler handler;
    };
    mutable std::mutex mutex_;
    std::vector<Entry> handlers_;
    mutable std::vector<Entry> kept_;
    mutable bool raising_ = false;
};

}  // namespace Platform
