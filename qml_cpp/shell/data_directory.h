#pragma once
// Where the program's read-only data lives (the notices file, the firmware
// folder): the folder named by ZOV_DATA_DIR when set; else the program's own
// folder when it holds the notices file (a build tree); else the installed
// "<prefix>/share/zov-solvane".

#include <QString>

namespace zov3_qml_cpp {

QString data_directory();

} // namespace zov3_qml_cpp
