#pragma once
// The writes a storage writer holds until their turn, at most one per key: a newer write of a key
// takes the place of the waiting one, so only the newest state is ever written.
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Backend.h"

namespace Platform {

class PendingWrites {
public:
    void Add(std::string key, StorageWriter::Write write) {
        for (auto& [waiting, older] : writes_) {
            if (waiting == key) {
                older = std::move(write);
                return;
            }
        }
        writes_.emplace_back(std::move(key), std::move(write));
    }
    bool Empty() const { return writes_.empty(); }
    // The oldest key's write, removed from the queue.
    StorageWriter::Write TakeFirst() {
        StorageWriter::Write first = std::move(writes_.front().second);
        writes_.erase(writes_.begin());
        return first;
    }

private:
    std::vector<std::pair<std::string, StorageWriter::Write>> writes_;
};

}  // namespace Platform
