#include "arrays.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace vemra {

namespace {
// Blocks from this size on are mapped from the system directly.
constexpr std::size_t mappedbytes = std::size_t(1) << 20;
// The size of a huge page, and the alignment that lets whole ones back a block.
constexpr std::size_t hugepage = std::size_t(2) << 20;

std::size_t hugepagerounded(std::size_t bytes) { return (bytes + hugepage - 1) / hugepage * hugepage; }
}  // namespace

namespace detail {

void* allocatezeroed(std::size_t bytes) {
  if (bytes < mappedbytes) {
    void* p = std::calloc(bytes, 1);
    if (!p) throw std::bad_alloc();
    return p;
  }
  // Mapped with a huge page of slack, the block starts on a huge-page
  // boundary; the slack before and after goes back at once. The block takes
  // whole huge pages: a part page at its end would be served 4 KB at a time,
  // and a page fault costs as much as zeroing a huge page. Fresh pages read
  // as zeros.
  const std::size_t size = hugepagerounded(bytes);
  void* mapped = mmap(nullptr, size + hugepage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + hugepage - 1) / hugepage * hugepage;
  if (aligned > start) munmap(mapped, aligned - start);
  const std::size_t tail = start + size + hugepage - (aligned + size);
  if (tail > 0) munmap(reinterpret_cast<void*>(aligned + size), tail);
#ifdef MADV_HUGEPAGE
  madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
#endif
  return reinterpret_cast<void*>(aligned);
}

void releasezeroed(void* p, std::size_t bytes) {
  if (bytes < mappedbytes)
    std::free(p);
  else
    munmap(p, hugepagerounded(bytes));
}

}  // namespace detail

#ifdef VEMRA_CHECK_BOUNDS
void boundsfailure(std::ptrdiff_t index, std::ptrdiff_t length) {
  std::fprintf(stderr, "array index %td outside 0..%td\n", index, length - 1);
  std::abort();
}
#endif

}  // namespace vemra
