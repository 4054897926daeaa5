#pragma once
// Faults the UI driver gives the program when a test asks (ZOV_TEST_FAULT), made from outside its
// classes through their own seams, so that a test shows a check of its catching them.

namespace zov3_app {

// Installs the faults asked for; called once as the driver starts.
void install_driver_faults();

} // namespace zov3_app
