#pragma once
// The desktop's storage writer: a thread of its own writes what the frame hands over, so the frame
// never waits on the disk. What is handed over while the thread sleeps goes out at once. After a
// round of writes the thread rests for `rest` before the next round, unless someone waits for it:
// a burst of saves (levels started again and again) then costs the disk a few rounds instead of
// one per hand-over, and the frame never wakes the thread meanwhile. What waits is only the newest
// of each key.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/engine/Backend.h"
#include "platform/engine/PendingWrites.h"

namespace Platform::Desktop {

class ThreadWriter final : public StorageWriter {
public:
    static constexpr std::chrono::milliseconds kRest{5};

    explicit ThreadWriter(std::chrono::steady_clock::duration rest = kRest);
    // Writes what was handed over, then stops the thread.
    ~ThreadWriter() override;
    ThreadWriter(const ThreadWriter&) = delete;
    ThreadWriter& operator=(const ThreadWriter&) = delete;

    void Submit(const std::string& key, Write write) override;
    void Wait() override;

private:
    void Run();

    const std::chrono::steady_clock::duration rest_;
    std::mutex mutex_;
    std::condition_variable work_;  // something to write, or stopping
    std::condition_variable hurry_;  // someone waiting, or stopping: the rest ends now
    std::condition_variable idle_;  // nothing waiting and nothing being written
    PendingWrites pending_;
    bool asleep_ = false;   // the thread waits for something to write
    bool writing_ = false;
    bool stopping_ = false;
    int waiters_ = 0;  // callers in Wait
    std::thread thread_;  // last: it starts once the rest is built
};

}  // namespace Platform::Desktop
