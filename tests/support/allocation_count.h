#pragma once

// Number of allocations made through operator new in this program so far;
// test_support (and the benchmark program) replace operator new to count
// them.
long AllocationCount();
