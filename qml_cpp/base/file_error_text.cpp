/*
 * Turns the error code of a failed write into one translated sentence. No error gives an empty
 * string; otherwise the file writer's own conditions are tried first, then errno values, and what
 * is left is quoted in the system's words.
 */
#include "qml_cpp/base/file_error_text.h"

#include <cerrno>

#include "core/atomic_file_writer.h"

namespace zov3_qml_cpp {

QString file_error_text(std::error_code error) {
    if (!error)
        return {};
    if (error == zov::write_error::read_only_file)
        return FileErrorTr::tr("The file is read-only.");
    if (error == zov::write_error::in_use)
        return FileErrorTr::tr("Another program is saving this file: it was not changed. Save again once "
                               "that save has ended.");
    if (error == zov::write_error::changed_meanwhile)
        return FileErrorTr::tr("Another program wrote this file while it was saved: it may not hold your "
                               "work. Save again.");
    // The cases below are errno values, and a number means that only in these categories (on POSIX
    // the system category holds errno too). A code of another category may carry the same number
    // for something else, so it skips the switch.
    if (error.category() == std::generic_category() || error.category() == std::system_category()) {
        switch (error.value()) {
        case ENOSPC:
            return FileErrorTr::tr("The disk is full.");
        case EDQUOT:
            return FileErrorTr::tr("Your share of the disk is used up.");
        case EFBIG:
            return FileErrorTr::tr("The file is larger than the system allows.");
        case EACCES:
        case EPERM:
            return FileErrorTr::tr("You are not allowed to write in this folder.");
        case EROFS:
            return FileErrorTr::tr("The disk can only be read.");
        case ENOENT:
        case ENOTDIR:
            return FileErrorTr::tr("The folder does not exist.");
        case ENAMETOOLONG:
            return FileErrorTr::tr("The name is too long.");
        case EISDIR:
            return FileErrorTr::tr("A folder has this name.");
        case EIO:
            return FileErrorTr::tr("The disk reported an error while writing.");
        // An errno with no sentence here, EINTR for one, goes on to the last return.
        default:
            break;
        }
    }
    return FileErrorTr::tr("The system reported: %1").arg(QString::fromStdString(error.message()));
}

} // namespace zov3_qml_cpp
