#pragma once
// The C library's heap keeps what a thread freed for that thread's heap ("arena") to use again:
// with one heap per worker of the pool, each large document's calculations leave their freed
// memory spread over many heaps, and the program grows with every document opened and closed.

namespace zov {

// Lets every thread share a few heaps. Called first thing at start, before any thread is made.
void limit_heap_arenas();

// Hands the memory the heaps hold free back to the system; any thread.
void give_back_free_memory();

} // namespace zov
