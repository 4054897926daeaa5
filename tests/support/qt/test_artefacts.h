#pragma once
// Where Qt tests leave files for a reviewer (screenshots of views).

#include <QString>

class QQuickWindow;

namespace zov::testing {

// The full path of `name` in the build's test-artefacts folder, which is created on demand.
QString artefact_path(const QString& name);

// Renders the window's content and saves it as artefact `name` (a .png).
// Returns the saved path, or an empty string when nothing could be rendered.
QString save_screenshot(QQuickWindow& window, const QString& name);

} // namespace zov::testing
