#pragma once
// The program's application object: it remembers the file the program was
// asked to open, from the command line or a file-open event, and opens it
// when the back end stands at the launch page.

#include <string>

#include <QApplication>
#include <QString>

#include "app/handed_files.h"

namespace zov3_qml_cpp {
class back_end;
}

namespace zov3_app {

class zov_application : public QApplication {
public:
    zov_application(int& argc, char** argv);

    // Null until the main windows exist (always null on a first launch).
    zov3_qml_cpp::back_end* back_end = nullptr;
    QString file_to_open;
    // The same file as the system names it: bytes, which need not be text.
    std::string file_to_open_path;
    // The files later starts handed over, opened after the start's own.
    handed_files handed;

protected:
    bool event(QEvent* e) override;
};

} // namespace zov3_app
