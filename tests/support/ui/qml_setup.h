#pragma once
// Makes the views and the native types known to QML once per test program,
// as the program's start does: the resources, the controls' style, the
// enumerations and the type groups. Call it before the first view_rig loads.

namespace zov::testing {

void prepare_views();

} // namespace zov::testing
