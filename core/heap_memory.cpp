#include "core/heap_memory.h"

#include <malloc.h>

namespace zov {

namespace {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool own_allocator = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool own_allocator = false;
#else
constexpr bool own_allocator = true;
#endif
#else
constexpr bool own_allocator = true;
#endif

// Two heaps keep two threads from waiting on each other for most allocations, and hold the
// program's resident memory flat over any number of documents.
constexpr int heap_arenas = 2;
} // namespace

void limit_heap_arenas() {
    (void)::mallopt(M_ARENA_MAX, heap_arenas);
}

void give_back_free_memory() {
    // Under a sanitizer the C library's heaps hold nothing of ours, and are not set up for
    // trimming from any thread: a trim there can crash.
    if constexpr (own_allocator)
        (void)::malloc_trim(0);
}

} // namespace zov
