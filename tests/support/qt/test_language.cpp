/*
 * Switches translator, default locale and the program's name tables together for the life of an
 * object, and finds text that escaped the pseudo-language. That check strips marked parts,
 * supplied names and numbers in turn, then looks for any letter left.
 */
#include "tests/support/qt/test_language.h"

#include <algorithm>

#include <QCoreApplication>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "qml_cpp/base/string_helper.h"

namespace zov::testing {

installed_language::installed_language(const char* code, const char* locale) : previous_(QLocale()) {
    const QString file = QStringLiteral(ZOV_TRANSLATIONS_BUILD_DIR "/zov3_%1.qm").arg(QLatin1String(code));
    if (translator_.load(file))
        QCoreApplication::installTranslator(&translator_);
    else
        ADD_FAILURE() << "cannot load " << file.toStdString();
    QLocale::setDefault(QLocale(QLatin1String(locale)));
    // Comes last, once both the translator and the locale are in place.
    zov3_qml_cpp::string_helper::language_changed();
}

installed_language::~installed_language() {
    QCoreApplication::removeTranslator(&translator_);
    QLocale::setDefault(previous_);
    zov3_qml_cpp::string_helper::language_changed();
}

QString untranslated_part(const QString& text, const QStringList& supplied) {
    static const QRegularExpression marked(QStringLiteral("\u27e6[^\u27e6\u27e7]*\u27e7"));
    QString rest = text;
    // The pattern matches only innermost marks, so nesting takes several passes: "⟦a ⟦b⟧ c⟧" loses
    // ⟦b⟧ first and the rest next. Each match shrinks to one space, so an unchanged size means
    // none was left.
    for (int before = -1; before != rest.size();) {
        before = rest.size();
        rest.replace(marked, QStringLiteral(" "));
    }
    // Longer texts first, so a name is not cut by a shorter one inside it.
    QStringList names = supplied;
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    // Only whole words go: "Tank" leaves "Tanker" alone. Names of one character are skipped.
    for (const QString& name : names)
        if (name.trimmed().size() > 1)
            rest.replace(
                QRegularExpression(
                    QStringLiteral("(?<!\\w)%1(?!\\w)").arg(QRegularExpression::escape(name.trimmed())),
                    QRegularExpression::UseUnicodePropertiesOption),
                QStringLiteral(" "));
    // Numbers with the k of thousands ("20k") or a unit symbol ("0,00 m", "3 ft") are numbers.
    static const QRegularExpression number(
        QStringLiteral("(?<!\\w)\\d+(?:[.,]\\d+)?\\s?(?:k|m|cm|mm|ft|in|dB|Hz|kHz|ms)?(?!\\w)"));
    // "20k" is removed, while "20kg" stays because a letter follows the k.
    rest.replace(number, QStringLiteral(" "));
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    return rest.contains(letter) ? rest.simplified() : QString();
}

} // namespace zov::testing
