// libstdc++ is not built with ThreadSanitizer. The reference count of a
// std::exception_ptr passed through a future is invisible to it, so it looks
// like a race inside the library.
// Only ThreadSanitizer reads it, so it needs no guard (clang does not define __SANITIZE_THREAD__).
extern "C" const char* __tsan_default_suppressions() {
    return "race:std::__exception_ptr::exception_ptr::_M_release\n";
}
