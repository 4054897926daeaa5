/*
 * Puts a language into force in three places: the default QLocale, Qt's own texts and the
 * program's texts. load() without an argument takes the language from the settings and hands it to
 * the other overload, which does the work. Each translator is loaded first and installed on the
 * application after that; a file that is missing is logged and the rest still goes ahead. The
 * tables of string_helper are told last, once both translators have been dealt with.
 */
#include "qml_cpp/shell/translation_controller.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "file_management/app_settings_controller.h"
#include "qml_cpp/base/string_helper.h"

// Q_INIT_RESOURCE must be used outside any namespace.
static void init_translation_resources() {
    // The macro declares an external function in the scope where it stands; inside a namespace
    // that declaration would name a function nobody defines, and linking would fail.
    Q_INIT_RESOURCE(zov_translations);
}

namespace zov3_qml_cpp {

translation_controller::translation_controller(QCoreApplication* application,
                                               zov::app_settings_controller* settings)
    : QObject(application), application_(application), settings_(settings),
      translator_(new QTranslator(application)), qt_translator_(std::make_unique<QTranslator>()) {
    // Done before any load(), which looks for the program's texts in the resource tree.
    init_translation_resources();
}

// The translators live as long as the controller; each uninstalls itself.
translation_controller::~translation_controller() {
    // Deleted here although it is the application's child: the QObject destructor takes it off its
    // parent's list, so it is not deleted twice.
    delete translator_;
}

QString translation_controller::locale_name(const QString& code) {
    // The stored code "jv" names Japanese; the others are ISO codes.
    static const char* const names[][2] = {{"zh", "zh_CN"}, {"es", "es_ES"}, {"de", "de_DE"},
                                           {"fr", "fr_FR"}, {"it", "it_IT"}, {"jv", "ja_JP"}};
    for (const auto& [language, locale] : names)
        if (code == QLatin1String(language))
            return QLatin1String(locale);
    // Reached by "en", by an empty code and by a longer form such as "de_DE", since the loop
    // compares whole codes.
    return QStringLiteral("en_US");
}

void translation_controller::load() {
    load(settings_->load().language_code);
}

void translation_controller::load(zov::language language) {
    // A string_view need not end in a null character, so its size goes along with the pointer.
    const std::string_view stored = zov::language_code(language);
    const QString code = QString::fromUtf8(stored.data(), static_cast<int>(stored.size()));
    const QLocale locale(locale_name(code));
    // A QLocale made without arguments from here on is this one; the numbers and the date of the
    // PDF report rely on it.
    QLocale::setDefault(locale);

    const QString qt_folder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
    // For "de" Qt looks in qt_folder for names such as "qt_de_DE.qm" and then shorter ones such as
    // "qt_de.qm".
    if (!qt_translator_->load(locale, QStringLiteral("qt"), QStringLiteral("_"), qt_folder)) {
        qWarning() << "Warning: qt translation file not found" << code << qt_folder;
    } else if (application_->installTranslator(qt_translator_.get())) {
        qDebug() << "Success: qt languages loaded" << code << qt_folder;
    } else {
        qWarning() << "Failure: qt language not loaded" << code << qt_folder;
    }

    // The stored code goes into the name, not the locale: Japanese is looked for as "zov3_jv".
    // QTranslator tries the name with ".qm" added by itself.
    const QString resource = QStringLiteral(":/translations/zov3_") + code;
    if (!translator_->load(resource)) {
        qWarning() << "Warning: translation file (.qm) not found: " << resource;
    } else if (application_->installTranslator(translator_)) {
        qDebug() << "Success: custom language loaded" << code;
    } else {
        qWarning() << "Failure: custom language not loaded" << code;
    }
    // The name tables follow the language now installed.
    string_helper::language_changed();
}

} // namespace zov3_qml_cpp
