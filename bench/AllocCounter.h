#pragma once
// Heap allocations made by the bench binary so far. The one replacement of global operator new
// that counts them is in AllocCounter.cpp; benchmarks read the count before and after the part
// they measure.
#include <atomic>
#include <cstddef>

namespace Bench {

inline std::atomic<std::size_t> allocationCount{0};

inline std::size_t Allocations() { return allocationCount.load(std::memory_order_relaxed); }

}  // namespace Bench
