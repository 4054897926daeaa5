// Every Qt test runs headless on the software renderer, under a QApplication
// (charts need one), with configuration and data folders of its own.

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The offscreen platform plugin never frees its screen, and the software
// renderer keeps a grabbed item's image data past its window; both are Qt's.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libqoffscreen.so\nleak:libQt5Quick.so\nleak:QImageData::create\n";
}

// Qt hands posted events between threads under its own futex-based locks,
// which ThreadSanitizer cannot see in the uninstrumented library: its copies
// of the posted-event list would be reported as races. Nor is libstdc++ built
// with it: the reference count of an exception_ptr is invisible too.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libQt5Core.so.5\n"
           "race:libQt5Core.so\n"
           // The network access manager's thread wakes GLib's event loop the same way.
           "race:libglib-2.0.so\n"
           "race:std::__exception_ptr::exception_ptr::_M_release\n";
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QTemporaryDir home;
    if (home.isValid()) {
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
