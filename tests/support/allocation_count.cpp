// Counting replacement of the global allocation functions for the test and
// benchmark programs, so they can prove that per-cycle work allocates
// nothing. Kept in a file of its own so the compiler never sees both halves
// of a pair inlined together.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "tests/support/allocation_count.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

long AllocationCount() { return g_allocations.load(); }

void* operator new(std::size_t size) {
  ++g_allocations;
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) std::abort();
  return p;
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
