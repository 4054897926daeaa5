/*
 * Takes the first match on each call: an empty ZOV_DATA_DIR counts as unset, and neither that
 * folder nor the compiled-in one is tested for existence.
 */
#include "qml_cpp/shell/data_directory.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace zov3_qml_cpp {

QString data_directory() {
    const QByteArray configured = qgetenv("ZOV_DATA_DIR");
    if (!configured.isEmpty())
        return QFile::decodeName(configured);
    const QString program_folder = QCoreApplication::applicationDirPath();
    if (QFileInfo::exists(program_folder + QStringLiteral("/third_party_licenses.txt")))
        return program_folder;
    return QStringLiteral(ZOV_INSTALLED_DATA_DIR);
}

} // namespace zov3_qml_cpp
