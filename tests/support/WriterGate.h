#pragma once
// Holds a storage writer's thread inside one write until opened, so that what is handed over
// meanwhile waits its turn.
#include <condition_variable>
#include <mutex>

#include "platform/engine/Backend.h"

namespace TestSupport {

class WriterGate {
public:
    // A write that waits for Open(); it tells WaitUntilHeld() once it runs.
    Platform::StorageWriter::Write Hold() {
        return [this] {
            std::unique_lock<std::mutex> lock(mutex_);
            held_ = true;
            changed_.notify_all();
            changed_.wait(lock, [this] { return open_; });
        };
    }
    void WaitUntilHeld() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return held_; });
    }
    void Open() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    bool open_ = false;
};

}  // namespace TestSupport
