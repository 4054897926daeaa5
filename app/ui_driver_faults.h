#pragma once
// Faults the test hook gives the program from outside its own code, through the generic seams of
// the classes it drives (see core/test_fault.h for their names): asked for in ZOV_TEST_FAULT,
// installed as the hook starts.

namespace zov3_app {

void install_driver_faults();

} // namespace zov3_app
