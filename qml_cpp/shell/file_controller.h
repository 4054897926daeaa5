#pragma once
// The folder of downloaded microphone calibration files ("calibration_files"
// in the configuration folder) and the temporary folder ("temp") beside it:
// lists and names calibration files, removes them and reads small text files
// whole. The disk is touched off the window's thread only: a read on a thread
// of its own (a disk that stops answering holds that read alone), a removal
// on the program's writer; what they found is told on this object's thread,
// while it lives. The folders are made by the first download into them.
// GUI thread only.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QObject>
#include <QString>

namespace zov3_qml_cpp {

class posting_gate;

class file_controller : public QObject {
    Q_OBJECT

public:
    // Touches no disk.
    explicit file_controller(QObject* parent,
                             const QString& configuration_folder = default_configuration_folder());
    ~file_controller() override;

    // The base names of the non-empty "*.cal" files, every ".cal" removed
    // ("1.cal.cal" lists as "1"), in the directory iterator's order; none
    // while the folder is not made; nullopt when it cannot be read.
    using listing = std::optional<std::vector<QString>>;
    void list_files(std::function<void(listing)> told);

    // Removes the calibration file of serial number `name`, after any download
    // of it under way; told whether it is gone (it was not there: gone).
    void remove_file(const QString& name, std::function<void(bool removed)> told);

    // The whole text of `path` (read_file), told here.
    void read_text(const QString& path, std::function<void(QString)> told);

    // Where the calibration file of serial number `name` is stored; empty for
    // a name that would leave the calibration folder ("../x", "a/b").
    QString file_path(const QString& name) const;

    // Makes the folder `destination` is in, when it is one of those above and
    // missing (one level). Off the window's thread: a download's first step.
    static void make_own_folder(const QString& destination, const QString& directory,
                                const QString& temporary_directory);

    // The whole text, lines joined without separators; empty when the file
    // cannot be opened. Touches the disk: off the window's thread.
    static QString read_file(const QString& path);
    // What list_files tells of `directory`, read on the calling thread.
    static listing read_listing(const QString& directory, const QString& extension);

    const QString directory;
    const QString extension = QStringLiteral("cal");
    const QString temporary_directory;

    static QString default_configuration_folder();

private:
    std::shared_ptr<posting_gate> gate_;
};

} // namespace zov3_qml_cpp
