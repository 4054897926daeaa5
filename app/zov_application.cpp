#include "app/zov_application.h"

#include <QDebug>
#include <QFileOpenEvent>

#include "app/start_up.h"

namespace zov3_app {

zov_application::zov_application(int& argc, char** argv) : QApplication(argc, argv) {}

bool zov_application::event(QEvent* e) {
    if (e->type() == QEvent::FileOpen) {
        file_to_open = static_cast<QFileOpenEvent*>(e)->file();
        qDebug() << "QFileOpenEvent" << file_to_open;
        open_when_at_launch(back_end, file_to_open);
    }
    return QApplication::event(e);
}

} // namespace zov3_app
