#include "app/zov_application.h"

#include <QDebug>
#include <QFile>
#include <QFileOpenEvent>

#include "app/start_up.h"

namespace zov3_app {

zov_application::zov_application(int& argc, char** argv) : QApplication(argc, argv) {
    // Qt has taken its own options out: the first one left names the file, byte for byte.
    if (argc > 1)
        file_to_open_path = argv[1];
}

bool zov_application::event(QEvent* e) {
    if (e->type() == QEvent::FileOpen) {
        file_to_open = static_cast<QFileOpenEvent*>(e)->file();
        file_to_open_path = QFile::encodeName(file_to_open).toStdString();
        qDebug() << "QFileOpenEvent" << file_to_open;
        open_when_at_launch(back_end, file_to_open_path);
    }
    return QApplication::event(e);
}

} // namespace zov3_app
