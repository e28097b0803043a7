#pragma once
// A storage writer without a thread: what was handed over during a frame is written at its end
// (or when waited for), on the frame thread. For backends that have no threads, and for tests.
#include "platform/engine/Backend.h"
#include "platform/engine/PendingWrites.h"

namespace Platform {

class FrameWriter final : public StorageWriter {
public:
    ~FrameWriter() override { Wait(); }
    void Submit(const std::string& key, Write write) override { pending_.Add(key, std::move(write)); }
    void Wait() override {
        // A write may hand over another; that one runs too.
        while (!pending_.Empty()) pending_.TakeFirst()();
    }
    void EndOfFrame() override { Wait(); }

private:
    PendingWrites pending_;
};

}  // namespace Platform
