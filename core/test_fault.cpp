/*
 * Tells whether the environment asks for the named fault, reading it on each call.
 */
#include "core/test_fault.h"

#include <cstdlib>

namespace zov {

bool test_fault(std::string_view name) {
    const char* hook = std::getenv("ZOV_UI_DRIVER");
    const char* fault = std::getenv("ZOV_TEST_FAULT");
    return hook && *hook && fault && name == fault;
}

} // namespace zov
