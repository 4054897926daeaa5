#include "qml_cpp/shell/file_controller.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QException>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "file_management/configuration_folder.h"

namespace zov3_qml_cpp {
namespace {

void make_folder(const QString& path) {
    if (!QDir(path).exists())
        QDir().mkdir(path);
}

} // namespace

QString file_controller::default_configuration_folder() {
    return QString::fromStdString(zov::configuration_folder());
}

file_controller::file_controller(QObject* parent, const QString& configuration_folder)
    : QObject(parent), directory(configuration_folder + QStringLiteral("/calibration_files")),
      temporary_directory(configuration_folder + QStringLiteral("/temp")) {
    make_folder(directory);
    make_folder(temporary_directory);
}

std::vector<QString> file_controller::list_files() const {
    const QString suffix = QLatin1Char('.') + extension;
    std::vector<QString> names;
    QDirIterator it(directory);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (!info.fileName().endsWith(suffix, Qt::CaseSensitive) || info.size() <= 0)
            continue;
        QString name = it.filePath().section(QLatin1Char('/'), -1);
        names.push_back(name.remove(suffix, Qt::CaseSensitive));
    }
    return names;
}

QString file_controller::file_path(const QString& name) const {
    const QString folder = QDir::cleanPath(directory);
    const QString path = QDir::cleanPath(QDir(folder).filePath(name + QLatin1Char('.') + extension));
    // The serial number comes from the user: the file must sit directly in the folder.
    if (name.isEmpty() || QFileInfo(path).path() != folder) {
        qWarning() << "Error: calibration file name refused:" << name;
        return {};
    }
    return path;
}

QString file_controller::read_file(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning() << "Error: reading file" << path;
        return {};
    }
    QString text;
    try {
        QTextStream in(&file);
        while (!in.atEnd())
            text += in.readLine();
    } catch (const QException&) {
        qWarning() << "Error: reading file exception" << path;
    }
    return text;
}

} // namespace zov3_qml_cpp
