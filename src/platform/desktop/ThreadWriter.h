#pragma once
// The desktop's storage writer: a thread of its own writes what the frame hands over, so the frame
// never waits on the disk. A write starts as soon as it is handed over; what arrives meanwhile
// waits, and only the newest of each key is written next.
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/engine/Backend.h"
#include "platform/engine/PendingWrites.h"

namespace Platform::Desktop {

class ThreadWriter final : public StorageWriter {
public:
    ThreadWriter();
    // Writes what was handed over, then stops the thread.
    ~ThreadWriter() override;
    ThreadWriter(const ThreadWriter&) = delete;
    ThreadWriter& operator=(const ThreadWriter&) = delete;

    void Submit(const std::string& key, Write write) override;
    void Wait() override;

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable work_;  // something to write, or stopping
    std::condition_variable idle_;  // nothing waiting and nothing being written
    PendingWrites pending_;
    bool writing_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once the rest is built
};

}  // namespace Platform::Desktop
