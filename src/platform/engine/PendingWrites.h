#pragma once
// The writes a storage writer holds until their turn, at most one per key: a newer write of a key
// takes the place of the waiting one, so only the newest state is ever written. Slots are kept
// once made, so a steady round of writes allocates nothing.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Backend.h"

namespace Platform {

class PendingWrites {
public:
    void Add(const std::string& key, StorageWriter::Write write) {
        Slot* free = nullptr;
        for (Slot& slot : slots_) {
            if (slot.waiting && slot.key == key) {
                slot.write = std::move(write);
                return;
            }
            if (!slot.waiting && !free) free = &slot;
        }
        if (!free) free = &slots_.emplace_back();
        free->key = key;
        free->write = std::move(write);
        free->order = next_++;
        free->waiting = true;
        ++waiting_;
    }
    bool Empty() const { return waiting_ == 0; }
    std::size_t Size() const { return waiting_; }
    // The oldest key's write, removed from the queue.
    StorageWriter::Write TakeFirst() {
        Slot* first = nullptr;
        for (Slot& slot : slots_)
            if (slot.waiting && (!first || slot.order < first->order)) first = &slot;
        first->waiting = false;
        --waiting_;
        StorageWriter::Write write = std::move(first->write);
        first->write = nullptr;  // what it captured goes with the returned write
        return write;
    }

private:
    struct Slot {
        std::string key;
        StorageWriter::Write write;
        std::uint64_t order = 0;  // when it was first handed over
        bool waiting = false;
    };
    std::vector<Slot> slots_;
    std::uint64_t next_ = 0;
    std::size_t waiting_ = 0;
};

}  // namespace Platform
