#pragma once

// Number of allocations made through operator new in this test program so
// far; the learning tests replace operator new to count them.
long AllocationCount();
