// Replaces the global operator new to count allocations. Kept in its own file so that the
// replacement is never inlined into a caller.

#include "allocation_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
std::atomic<bool> tracing{false};

// Where an allocation came from, written straight to stderr: printing must not allocate.
void TraceAllocation(std::size_t size) {
    tracing.store(false, std::memory_order_relaxed);  // backtrace may allocate once
    void* frames[24];
    int depth = backtrace(frames, 24);
    char line[64];
    int n = snprintf(line, sizeof line, "-- allocation of %zu bytes\n", size);
    if (n > 0) (void)!write(STDERR_FILENO, line, static_cast<std::size_t>(n));
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    tracing.store(true, std::memory_order_relaxed);
}
}  // namespace

long AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

void TraceAllocations(bool on) {
    static const bool wanted = std::getenv("DOTLINK_TRACE_ALLOCATIONS") != nullptr;
    tracing.store(on && wanted, std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (tracing.load(std::memory_order_relaxed)) TraceAllocation(size);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
