/*
 * Finds, names, removes and reads calibration files while keeping slow disks away from the calling
 * thread. Listings and text reads go through gate_, which runs the static read_listing or
 * read_file and hands its result to the callback; a removal is queued on the shared file writer
 * and posts its result through the same gate. The work captures copies and never the controller,
 * so it may outlast it. file_path() guards the names that remove_file accepts.
 */
#include "qml_cpp/shell/file_controller.h"

#include <cerrno>
#include <system_error>
#include <unistd.h>
#include <utility>

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "core/disk_reads.h"
#include "core/file_writer.h"
#include "file_management/configuration_folder.h"
#include "qml_cpp/base/posting_gate.h"

namespace zov3_qml_cpp {

QString file_controller::default_configuration_folder() {
    return QString::fromStdString(zov::configuration_folder());
}

file_controller::file_controller(QObject* parent, const QString& configuration_folder)
    : QObject(parent), directory(configuration_folder + QStringLiteral("/calibration_files")),
      temporary_directory(configuration_folder + QStringLiteral("/temp")),
      gate_(std::make_shared<posting_gate>(this)) {}

// A read still running tells nobody: it holds only its copies and the gate.
file_controller::~file_controller() {
    gate_->close();
}

void file_controller::list_files(std::function<void(listing)> told) {
    // Folder and suffix are copied into the task because the members may be gone before the read
    // ends.
    gate_->read_then<listing>(
        [folder = directory, suffix = extension] {
            zov::reaching_disk(QFile::encodeName(folder).toStdString());
            return read_listing(folder, suffix);
        },
        std::move(told));
}

file_controller::listing file_controller::read_listing(const QString& folder, const QString& extension) {
    const QString suffix = QLatin1Char('.') + extension;
    const QFileInfo about(folder);
    // Not made yet: no download has put a file there.
    if (!about.exists())
        return std::vector<QString>{};
    // A plain file in the folder's place also lands here, so the caller can tell a failure from an
    // empty list.
    if (!about.isDir() || !about.isReadable()) {
        qWarning() << "Error: cannot read the folder" << folder;
        return std::nullopt;
    }
    std::vector<QString> names;
    QDirIterator it(folder);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // The case matters: "789.CAL" is skipped, and so is an empty "456.cal".
        if (!info.fileName().endsWith(suffix, Qt::CaseSensitive) || info.size() <= 0)
            continue;
        QString name = it.filePath().section(QLatin1Char('/'), -1);
        names.push_back(name.remove(suffix, Qt::CaseSensitive));
    }
    return names;
}

void file_controller::remove_file(const QString& name, std::function<void(bool)> told) {
    const QString path = file_path(name);
    // A refused name is answered with false and queues nothing on the writer.
    if (path.isEmpty()) {
        gate_->post([told] {
            if (told)
                told(false);
        });
        return;
    }
    const std::string target = QFile::encodeName(path).toStdString();
    // On the file's lane of the writer: after a download of the same file, never beside it.
    zov::file_writer::shared().append(
        target, zov::write_kind::download,
        [target](std::error_code& error) {
            zov::reaching_disk(target);
            // ENOENT counts as success, so removing the same file twice reports true twice.
            // unlink() does not remove a folder, so one named "789.cal" ends in false. errno is
            // read before any other call can change it.
            if (::unlink(target.c_str()) == 0 || errno == ENOENT)
                return true;
            error = std::error_code(errno, std::generic_category());
            return false;
        },
        [gate = gate_, told, path](bool removed, std::error_code error) {
            if (!removed)
                qWarning() << "Error: cannot remove" << path << ":"
                           << QString::fromStdString(error.message());
            // The captured gate is shared, so it is still there to post to when the controller has
            // gone.
            gate->post([told, removed] {
                if (told)
                    told(removed);
            });
        });
}

void file_controller::read_text(const QString& path, std::function<void(QString)> told) {
    gate_->read_then<QString>(
        [path] {
            zov::reaching_disk(QFile::encodeName(path).toStdString());
            return read_file(path);
        },
        std::move(told));
}

void file_controller::make_own_folder(const QString& destination, const QString& directory,
                                      const QString& temporary_directory) {
    const QString folder = QFileInfo(destination).path();
    // The paths are compared as text, so the same folder spelled another way is not made. mkdir()
    // does not make parents either: a missing configuration folder stays missing.
    if ((folder == directory || folder == temporary_directory) && !QDir(folder).exists())
        QDir().mkdir(folder);
}

QString file_controller::file_path(const QString& name) const {
    const QString folder = QDir::cleanPath(directory);
    // Cleaning resolves ".." before the parent is compared: "../123" becomes
    // "<configuration>/123.cal", whose parent is not the calibration folder. filePath() returns an
    // absolute name such as "/tmp/x" without the folder in front, so it fails the same comparison.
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
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "Error: reading file" << path;
        return {};
    }
    // Whole, up to its end: a file that arrives slowly (a pipe) is not cut short.
    QString text = QString::fromUtf8(file.readAll());
    // "1.11\n3\n" becomes "1.113"; carriage returns go too, so files with Windows line ends read
    // the same.
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

} // namespace zov3_qml_cpp
