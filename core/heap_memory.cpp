#include "core/heap_memory.h"

#include <malloc.h>

namespace zov {

namespace {
// Two heaps keep two threads from waiting on each other for most allocations, and hold the
// program's resident memory flat over any number of documents.
constexpr int heap_arenas = 2;
} // namespace

void limit_heap_arenas() {
    (void)::mallopt(M_ARENA_MAX, heap_arenas);
}

void give_back_free_memory() {
    (void)::malloc_trim(0);
}

} // namespace zov
