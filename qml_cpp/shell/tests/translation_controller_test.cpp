/*
 * Checks which locale and which texts are in force once a controller has loaded a language, by
 * asking Qt's lookup, the resources and the debug log. The fixture keeps its settings in a
 * temporary folder, stores a language code there, then builds the controller on those settings and
 * loads it. The default locale belongs to the whole process, so it is put back to en_US after each
 * test.
 */
#include "qml_cpp/shell/translation_controller.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

#include "core/file_writer.h"
#include "file_management/app_settings_controller.h"
#include "tests/support/qt/qt_message_log.h"

namespace zov3_qml_cpp {
namespace {

struct translation_fixture : ::testing::Test {
    QTemporaryDir folder;
    // Declared after the folder whose path it takes, and so destroyed before the folder is
    // removed.
    zov::app_settings_controller settings{folder.path().toStdString()};
    zov::testing::qt_message_log log;

    void load(int language) {
        settings.current.language_code = static_cast<zov::language>(language);
        settings.save();
        controller = std::make_unique<translation_controller>(QCoreApplication::instance(), &settings);
        controller->load();
    }

    ~translation_fixture() override {
        // The controller goes while the settings it was given still exist, and before the default
        // locale is put back.
        controller.reset();
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    }

    std::unique_ptr<translation_controller> controller;
};

TEST_F(translation_fixture, GermanLoadsQtsGermanAndTheProgramsGermanResource) {
    load(3);
    EXPECT_EQ(QLocale().name(), "de_DE");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
    EXPECT_TRUE(QFile::exists(":/translations/zov3_de.qm"));
    EXPECT_TRUE(log.contains(QtDebugMsg, "Success: qt languages loaded"));
    EXPECT_TRUE(log.contains(QtDebugMsg, "Success: custom language loaded \"de\""));
    // The text is a lookup key and has to match the source string letter for letter, its spelling
    // included.
    EXPECT_EQ(QCoreApplication::translate("zov3_qml_cpp::back_end_base", "Update Avalaible"),
              QString::fromUtf8("Update verfügbar"));
}

TEST_F(translation_fixture, JapaneseKeepsItsStoredCodeAndUsesTheJapaneseLocale) {
    load(6);
    EXPECT_EQ(QLocale().name(), "ja_JP");
    EXPECT_TRUE(log.contains(QtDebugMsg, "Success: custom language loaded \"jv\""));
    EXPECT_TRUE(log.contains(QtDebugMsg, "Success: qt languages loaded"));
}

TEST_F(translation_fixture, AnUnknownLanguageIsEnglish) {
    // The controller's first write of the settings goes off this thread.
    ASSERT_TRUE(zov::file_writer::shared().wait_for(std::chrono::seconds(30)));
    QFile file(QString::fromStdString(settings.path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    // The pattern has no space after the colon; it matches only if the settings are written that
    // way.
    text.replace("\"language_code\":0", "\"language_code\":42");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    controller = std::make_unique<translation_controller>(QCoreApplication::instance(), &settings);
    controller->load();
    EXPECT_EQ(QLocale().name(), "en_US");
    EXPECT_TRUE(log.contains(QtDebugMsg, "Success: custom language loaded \"en\""));
}

TEST_F(translation_fixture, TheEnglishResourceCarriesTheEnglishTexts) {
    // The controller makes the resources available.
    controller = std::make_unique<translation_controller>(QCoreApplication::instance(), &settings);
    // This translator is not installed, so the lookups below ask the English resource alone.
    QTranslator english;
    ASSERT_TRUE(english.load(":/translations/zov3_en"));
    // QTranslator returns a null string for a text it does not hold, so a result equal to the
    // source shows that the entry exists.
    EXPECT_EQ(english.translate("zov3_qml_cpp::back_end_base", "Update Avalaible"), "Update Avalaible");
    EXPECT_EQ(english.translate("zov3_qml_cpp::qprompt", "OK"), "OK");
    for (const char* code : {"de", "es", "fr", "it", "jv", "zh"})
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/translations/zov3_%1.qm").arg(code))) << code;
}

} // namespace
} // namespace zov3_qml_cpp
