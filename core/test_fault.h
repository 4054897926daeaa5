#pragma once
// Faults a test has the program commit on purpose, to show that the test's checks catch them. A fault
// is on only while the program's test hook is (ZOV_UI_DRIVER set) and ZOV_TEST_FAULT names it; a
// user's run never has one.

#include <string_view>

namespace zov {

bool test_fault(std::string_view name);

} // namespace zov
