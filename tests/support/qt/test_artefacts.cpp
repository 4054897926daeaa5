/*
 * Builds paths in two build folders, creating them when asked, and saves a window's picture in one
 * of them. The picture comes from the window or, failing that, from an asynchronous grab of its
 * content item.
 */
#include "tests/support/qt/test_artefacts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QTest>

namespace zov::testing {

namespace {

QString path_in(const QString& folder, const QString& name) {
    QDir dir(folder);
    // Creates the folder itself along with any missing parents.
    dir.mkpath(QStringLiteral("."));
    return dir.filePath(name);
}

} // namespace

QString artefact_path(const QString& name) {
    return path_in(QStringLiteral(ZOV_TEST_ARTEFACTS_DIR), name);
}

QString screenshot_path(const QString& name) {
    return path_in(QStringLiteral(ZOV_SCREENSHOTS_DIR), name);
}

QString save_screenshot(QQuickWindow& window, const QString& name) {
    // grabWindow yields nothing with the software backend on the offscreen
    // platform, so the content item is rendered through a layer instead.
    QImage image = window.grabWindow();
    if (image.isNull()) {
        const auto result = window.contentItem()->grabToImage();
        if (!result)
            return {};
        bool ready = false;
        QObject::connect(result.data(), &QQuickItemGrabResult::ready, [&ready] { ready = true; });
        QElapsedTimer timer;
        timer.start();
        // The grab needs the event loop to finish. After five seconds the loop gives up, and an
        // image that is still null leads to the empty return below.
        while (!ready && timer.elapsed() < 5000)
            QTest::qWait(5);
        image = result->image();
    }
    const QString path = screenshot_path(name);
    if (image.isNull() || !image.save(path))
        return {};
    return path;
}

} // namespace zov::testing
