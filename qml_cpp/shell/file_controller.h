#pragma once
// The folder of downloaded microphone calibration files ("calibration_files"
// in the configuration folder) and the temporary folder ("temp") beside it:
// lists and names calibration files and reads small text files whole.
// GUI thread only.

#include <vector>

#include <QObject>
#include <QString>

namespace zov3_qml_cpp {

class file_controller : public QObject {
    Q_OBJECT

public:
    // Creates both folders (one level) when they do not exist; a failure
    // shows later, when a download cannot open its file.
    explicit file_controller(QObject* parent,
                             const QString& configuration_folder = default_configuration_folder());

    // The base names of the non-empty "*.cal" files, every ".cal" removed
    // ("1.cal.cal" lists as "1"), in the directory iterator's order.
    std::vector<QString> list_files() const;

    // Where the calibration file of serial number `name` is stored; empty for
    // a name that would leave the calibration folder ("../x", "a/b").
    QString file_path(const QString& name) const;

    // The whole text, lines joined without separators; empty when the file
    // cannot be opened.
    static QString read_file(const QString& path);

    const QString directory;
    const QString extension = QStringLiteral("cal");
    const QString temporary_directory;

    static QString default_configuration_folder();
};

} // namespace zov3_qml_cpp
