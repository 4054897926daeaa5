#pragma once
// The hooks a test build gives the program (CMake option ZOV_TEST_HOOKS; a user's program has none),
// each only when the environment asks for it: the UI driver (ZOV_UI_DRIVER, app/test_hooks/ui_driver.h),
// with it the faults a test asks for (ZOV_TEST_FAULT, app/test_hooks/test_faults.h) and a held write:
// ZOV_HOLD_WRITE="<step>:<file name>[:<file name>...]" (a step of zov::write_step, such as copying_in)
// stops the first write of a file of each name at that step for good, saying "write of '<path>' held
// at <step>" on stderr, so that a test can kill the program there. A held read:
// ZOV_HOLD_READ="<file name>[:<file name>...]" stops every read of the program's own files of those
// names (the settings, the recent-file list; zov::reaching_disk) for good, saying "read of '<path>'
// held" on stderr.
// GUI thread, once, after the application object is made and before the program runs.

#include <memory>

#include <QObject>

namespace zov3_app {

// The hooks the environment asks for, installed; what is returned serves them until it goes.
std::unique_ptr<QObject> install_test_hooks();

} // namespace zov3_app
