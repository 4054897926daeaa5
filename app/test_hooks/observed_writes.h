#pragma once
// What the test hook (ZOV_UI_DRIVER) does to the program's writes when a test asks, through the
// writer's step observer:
//   ZOV_SLOW_WRITES="<ms>:<folder>[:<folder>...]"  every write of a file in one of those folders
//       (links followed) pauses that long at each of its steps, as on a slow disk
//   ZOV_TEST_FAULT=keep_old_copies  a whole write leaves what the file held before beside it, as
//       a kept copy the writer forgot to remove
// One observer serves the process: a test asks for these or for ZOV_HOLD_WRITE, not both.

namespace zov3_app {

void observe_writes_as_asked();

} // namespace zov3_app
