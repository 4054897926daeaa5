/*
 * Passes files to the back end, or queues each with its answer callback until one is set.
 */
#include "app/handed_files.h"

#include <utility>

#include <QDebug>
#include <QString>

#include "qml_cpp/back_end/back_end.h"

namespace zov3_app {

void handed_files::hand(const std::string& path, zov3_qml_cpp::handed_answer told) {
    if (path.empty())
        return;
    if (back_end_)
        back_end_->open_handed(path, std::move(told));
    else
        waiting_.emplace_back(path, std::move(told));
}

void handed_files::serve(zov3_qml_cpp::back_end* back_end, const std::string& own) {
    back_end_ = back_end;
    if (!back_end_)
        return;
    if (!own.empty()) {
        qInfo() << "Open requested:" << QString::fromStdString(own);
        back_end_->open_handed(own);
    }
    // The queue is emptied before the loop: a file handed while one is being opened goes straight
    // to the back end and cannot disturb the iteration.
    for (auto& [path, told] : std::exchange(waiting_, {}))
        back_end_->open_handed(path, std::move(told));
}

} // namespace zov3_app
