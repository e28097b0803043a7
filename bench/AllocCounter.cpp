// Counts every plain heap allocation of the bench binary (the array and nothrow forms of the
// standard library forward to these).
#include "AllocCounter.h"

#include <cstdlib>
#include <new>

void* operator new(std::size_t size) {
    Bench::allocationCount.fetch_add(1, std::memory_order_relaxed);
    ++Bench::threadAllocationCount;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
