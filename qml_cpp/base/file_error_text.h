#pragma once
// Why a file could not be written, in the user's words: the system's reason
// for a failed save or export, said as a sentence a user can act on.

#include <system_error>

#include <QCoreApplication>
#include <QString>

namespace zov3_qml_cpp {

class FileErrorTr {
    Q_DECLARE_TR_FUNCTIONS(zov3_qml_cpp::FileErrorTr)
};

// The sentence for `error`; empty when there is none. A cause without a
// sentence of its own is given as the system words it.
QString file_error_text(std::error_code error);

} // namespace zov3_qml_cpp
