#pragma once

// Heap allocations made by operator new in this program so far.
long AllocationCount();
