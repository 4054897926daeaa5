#pragma once
// What a loaded view's charts draw, read back through QML: the first level of
// the series of a given name in every chart view ("chartView") that has it.

#include <vector>

#include <QString>

#include "tests/support/qt/view_rig.h"

namespace zov::testing {

std::vector<double> first_levels_of_series(const view_rig& rig, const QString& name);

} // namespace zov::testing
