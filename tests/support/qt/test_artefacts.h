#pragma once
// Where Qt tests leave files for a reviewer: screenshots of views, and other artefacts.

#include <QString>

class QQuickWindow;

namespace zov::testing {

// The full path of `name` in the build's test-artefacts folder, which is created on demand.
QString artefact_path(const QString& name);

// The full path of `name` in the build's screenshots folder, created on demand.
QString screenshot_path(const QString& name);

// Renders the window's content and saves it as `name` (a .png) in the screenshots folder.
// Returns the saved path, or an empty string when nothing could be rendered.
QString save_screenshot(QQuickWindow& window, const QString& name);

} // namespace zov::testing
