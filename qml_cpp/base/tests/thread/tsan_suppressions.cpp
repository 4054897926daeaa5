// Neither Qt nor libstdc++ is built with ThreadSanitizer. The locks of Qt's
// event queue and the reference count of a std::exception_ptr passed through a
// future are invisible to it, so both look like races inside those libraries.
// Only ThreadSanitizer reads it, so it needs no guard (clang does not define __SANITIZE_THREAD__).
extern "C" const char* __tsan_default_suppressions() {
    return "race:libQt5Core.so\n"
           "race:std::__exception_ptr::exception_ptr::_M_release\n";
}
