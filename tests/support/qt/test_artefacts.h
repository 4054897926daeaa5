#pragma once
// Where Qt tests leave files for a reviewer (screenshots of views).

#include <QString>

namespace zov::testing {

// The full path of `name` in the build's test-artefacts folder, which is created on demand.
QString artefact_path(const QString& name);

} // namespace zov::testing
