#pragma once
// Installs the translations of the language stored in the settings: Qt's own
// (from Qt's translations folder) and the program's (":/translations/zov3_"
// plus the language code), and makes that language's locale the default.
// Lives from start-up to shut-down, after the QML engine. GUI thread only.

#include <memory>

#include <QObject>
#include <QString>

class QCoreApplication;
class QTranslator;

#include "file_management/app_settings.h"

namespace zov {
class app_settings_controller;
}

namespace zov3_qml_cpp {

class translation_controller : public QObject {
    Q_OBJECT

public:
    // `settings` may be null where only load(language) is used.
    translation_controller(QCoreApplication* application, zov::app_settings_controller* settings);
    ~translation_controller() override;

    // Loading again replaces the content of the installed translators. A
    // missing file leaves the previous translation in force and is only logged.
    void load();
    // The same for a language given, where no settings controller may write the file.
    void load(zov::language language);

    // The locale of a language code: "de" → "de_DE"; "jv" (Japanese) → "ja_JP";
    // any other code → "en_US".
    static QString locale_name(const QString& code);

private:
    QCoreApplication* application_;
    zov::app_settings_controller* settings_;
    QTranslator* translator_;                    // the program's; child of the application
    std::unique_ptr<QTranslator> qt_translator_; // Qt's own
};

} // namespace zov3_qml_cpp
