#include "tests/support/qt/test_artefacts.h"

#include <QDir>

namespace zov::testing {

QString artefact_path(const QString& name) {
    QDir dir(QStringLiteral(ZOV_TEST_ARTEFACTS_DIR));
    dir.mkpath(QStringLiteral("."));
    return dir.filePath(name);
}

} // namespace zov::testing
