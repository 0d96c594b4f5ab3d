#pragma once

// Heap allocations made by operator new in this program so far.
long AllocationCount();

// With DOTLINK_TRACE_ALLOCATIONS set, each allocation made while on prints its call stack to
// stderr (build with -rdynamic or read it with addr2line): where a frame's allocations come from.
void TraceAllocations(bool on);
