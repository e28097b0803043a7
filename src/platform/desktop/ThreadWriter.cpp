/*
 * Runs submitted writes one after another on a single thread, with the mutex guarding the queue
 * and both flags.
 */
#include "platform/desktop/ThreadWriter.h"

namespace Platform::Desktop {

ThreadWriter::ThreadWriter() : thread_([this] { Run(); }) {}

ThreadWriter::~ThreadWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    work_.notify_one();
    thread_.join();
}

void ThreadWriter::Submit(const std::string& key, Write write) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.Add(key, std::move(write));
    }
    work_.notify_one();
}

void ThreadWriter::Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return pending_.Empty() && !writing_; });
}

void ThreadWriter::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stopping_ || !pending_.Empty(); });
        // Stopping alone does not end the loop: the queue is emptied first.
        if (pending_.Empty()) return;  // stopping, with everything written
        Write write = pending_.TakeFirst();
        writing_ = true;
        // Unlocked during the write, so Submit does not wait for the disk.
        lock.unlock();
        write();
        write = nullptr;  // its snapshot goes before the next is taken
        lock.lock();
        writing_ = false;
        // writing_ is already false here, so both halves of Wait's condition hold.
        if (pending_.Empty()) idle_.notify_all();
    }
}

}  // namespace Platform::Desktop
