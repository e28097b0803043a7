/*
 * Passes writes from callers to one worker thread through a queue guarded by a mutex. Submit adds
 * to it, and Run empties it in rounds. Wait and the destructor cut the rest between rounds short
 * and return once the queue is empty.
 */
#include "platform/desktop/ThreadWriter.h"

namespace Platform::Desktop {

ThreadWriter::ThreadWriter(std::chrono::steady_clock::duration rest) : rest_(rest), thread_([this] { Run(); }) {}

ThreadWriter::~ThreadWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    work_.notify_one();
    hurry_.notify_one();
    thread_.join();
}

void ThreadWriter::Submit(const std::string& key, Write write) {
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.Add(key, std::move(write));
        // False while Run writes or rests: it checks the queue again before sleeping, so needs no
        // notification.
        wake = asleep_;
    }
    if (wake) work_.notify_one();
}

void ThreadWriter::Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Stays raised until the queue drains, so Run skips the rest after later rounds too.
    ++waiters_;
    hurry_.notify_one();
    idle_.wait(lock, [this] { return pending_.Empty() && !writing_; });
    --waiters_;
}

void ThreadWriter::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        asleep_ = true;
        work_.wait(lock, [this] { return stopping_ || !pending_.Empty(); });
        asleep_ = false;
        if (pending_.Empty()) return;  // stopping, with everything written
        writing_ = true;
        // A round writes what waited when it began; what arrives meanwhile waits for the next.
        for (std::size_t n = pending_.Size(); n > 0; --n) {
            Write write = pending_.TakeFirst();
            // Submit takes this mutex, so holding it through a write would stall the caller.
            lock.unlock();
            write();
            write = nullptr;  // its snapshot goes before the next is taken
            lock.lock();
        }
        writing_ = false;
        if (pending_.Empty()) {
            idle_.notify_all();
            continue;
        }
        // Writes are still queued here, so after the rest work_.wait returns without sleeping.
        hurry_.wait_for(lock, rest_, [this] { return stopping_ || waiters_ > 0; });
    }
}

}  // namespace Platform::Desktop
