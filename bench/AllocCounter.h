#pragma once
// Heap allocations made by the bench binary so far, on the calling thread and on all threads. The
// one replacement of global operator new that counts them is in AllocCounter.cpp; benchmarks read
// the counts before and after the part they measure. The frame's figure is the frame thread's own:
// the storage writer's thread allocates for the saves it writes, off the frame by design, and is
// counted in the all-threads figure.
#include <atomic>
#include <cstddef>

namespace Bench {

inline std::atomic<std::size_t> allocationCount{0};
inline thread_local std::size_t threadAllocationCount = 0;

inline std::size_t Allocations() { return threadAllocationCount; }
inline std::size_t AllThreadsAllocations() { return allocationCount.load(std::memory_order_relaxed); }

}  // namespace Bench
