#pragma once
// The program's languages as the tests install them, and the check of the
// pseudo-language run.
//
//   installed_language german("de", "de_DE"); // the build's zov3_de.qm, German numbers and dates
//   installed_language pseudo("pseudo", "de_DE");
//   ...
//   EXPECT_TRUE(untranslated_part(shown, data).isEmpty());
//
// "pseudo" is a language the build makes for the tests: each text reads as its
// English source between the marks "⟦" and "⟧", so a visible text without
// them never went through a translator. Installing replaces the program's
// translator of an earlier installed_language, makes the locale the default
// and has the name tables translated again; the end restores English.
// GUI thread only.

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

namespace zov::testing {

class installed_language {
public:
    installed_language(const char* code, const char* locale);
    ~installed_language();
    installed_language(const installed_language&) = delete;
    installed_language& operator=(const installed_language&) = delete;

private:
    QTranslator translator_;
    QLocale previous_;
};

// What of `text` did not pass through the pseudo-language: the text without
// its marked parts (nested ones included) and without the whole words of
// `supplied` (the device's, the document's or a file's own texts, which are
// never translated), or empty when nothing but numbers (with the k of
// thousands or a unit symbol: "20k", "3,20 m"), spaces, punctuation and
// symbols is left.
QString untranslated_part(const QString& text, const QStringList& supplied = {});

} // namespace zov::testing
