#include "platform/engine/Routine.h"

#include <array>
#include <new>

namespace Platform {

// Coroutine frames are recycled by size class: the breathing routines of every level reuse the
// frames of the previous level's. Main thread only, like every routine.
namespace {
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are pooled

struct FreeBlock {
    FreeBlock* next;
};
std::array<FreeBlock*, kClasses> g_free{};

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c < kClasses) {
        if (FreeBlock* block = g_free[c]) {
            g_free[c] = block->next;
            return block;
        }
        return ::operator new(c * kGranule);
    }
    return ::operator new(size);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c < kClasses) {
        auto* block = static_cast<FreeBlock*>(p);
        block->next = g_free[c];
        g_free[c] = block;
        return;
    }
    ::operator delete(p);
}

}  // namespace Platform
