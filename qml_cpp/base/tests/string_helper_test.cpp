/*
 * Checks how setting labels, speaker names, configurations, positions, order values and numbers
 * become display text. Without a translator a known text comes back in English; an unknown label,
 * speaker, combination or position comes back between exclamation marks and a warning is logged.
 * Built texts are remembered until language_changed(), and the default locale belongs to the whole
 * process, so a test that alters either has to put it back for the tests after it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include "core/measurement_position.h"
#include "core/speaker.h"
#include "core/speaker_combination.h"
#include "qml_cpp/base/string_helper.h"
#include "tests/support/qt/qt_message_log.h"

namespace {

using namespace zov3_qml_cpp::string_helper;

// One input with its expected output, both UTF-8, so that a table can drive a single loop.
struct row {
    const char* in;
    const char* out;
};

TEST(StringHelper, SettingLabelsNumbersPrefixAndUnknownTexts) {
    // A <NOTR> prefix is cut off and the rest returned as it is, so the bare prefix gives an empty
    // text, while an empty input counts as unknown and gives "!!". "Channel 1 Distance" has the
    // channel replaced by its speaker, and "Height 2 (amp sel)" loses its suffix.
    const row rows[] = {
        {"Name", "Name"}, // known label, no translator installed
        {"Number of positions", "Number of positions"},
        {"Height 2 (amp sel)", "Height 2"},
        {"Channel 1 Distance", "Front Left Distance"},
        {"<NOTR>Living room", "Living room"},
        {"<NOTR>42", "42"},
        {"<NOTR>", ""},
        {"12", "12"},
        {"-3", "-3"},
        {"0", "!0!"}, // zero is not passed through
        {"Subwoofer 2", "!Subwoofer 2!"},
        {"name", "!name!"}, // keys are case-sensitive
        {"", "!!"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(translate(r.in), QString::fromUtf8(r.out)) << r.in;
}

TEST(StringHelper, AMissingLabelIsLoggedAsAWarningWithTheText) {
    zov::testing::qt_message_log log;
    EXPECT_EQ(translate("Bogus Label"), QStringLiteral("!Bogus Label!"));
    EXPECT_TRUE(
        log.contains(QtWarningMsg, QStringLiteral("WARNING: translation string not found: Bogus Label")));
}

TEST(StringHelper, SpeakerNamesKeepProductNamesAndMarkUnknownOnes) {
    EXPECT_EQ(speaker_text(*zov::basic_speaker::quessa_r4()), QStringLiteral("Quessa R4"));
    EXPECT_EQ(speaker_text(*zov::basic_speaker::front_left()), QStringLiteral("Front Left"));
    EXPECT_EQ(speaker_text(*zov::basic_speaker::generic_speaker()), QStringLiteral("Speaker"));

    zov::testing::qt_message_log log;
    // The combination is a known one, borrowed from center, so only the name is unknown. The
    // marked result shows that a known combination does not make up for that.
    const zov::basic_speaker front_center("Front Center", zov::basic_speaker::center()->combination());
    EXPECT_EQ(speaker_text(front_center), QStringLiteral("!Front Center!"));
    EXPECT_TRUE(log.contains(QtWarningMsg,
                             QStringLiteral("WARNING: speaker translation string not found: Front Center")));

    EXPECT_EQ(speaker_combination_text(*zov::basic_speaker::front_left()->combination()),
              QStringLiteral("Fronts"));
    // The log created above is still collecting; this warning has its own wording for
    // combinations.
    const zov::basic_speaker_combination odd("Odd Ones", false);
    EXPECT_EQ(speaker_combination_text(odd), QStringLiteral("!Odd Ones!"));
    EXPECT_TRUE(log.contains(
        QtWarningMsg, QStringLiteral("WARNING: speaker combination translation string not found: Odd Ones")));
}

TEST(StringHelper, ConfigurationsPassUnknownTextsThroughWithoutWarning) {
    zov::testing::qt_message_log log;
    EXPECT_EQ(configuration_text("<NOTR>My Room"), QStringLiteral("My Room"));
    // This text is a known one, which the result cannot show without a translator; the bracketing
    // test below does.
    EXPECT_EQ(configuration_text("Measurement B"), QStringLiteral("Measurement B"));
    EXPECT_EQ(configuration_text("Cinema"), QStringLiteral("Cinema"));
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST(StringHelper, PositionsTranslateTheWordAndKeepTheNumber) {
    // The first argument is one less than the number in the name, 9 for "Position 10"; the number
    // shown is the one in the name.
    const zov::basic_measurement_position tenth(9, "Position 10");
    EXPECT_EQ(position_text(tenth), QStringLiteral("Position 10"));
    EXPECT_EQ(position_text(*zov::basic_measurement_position::position(1)), QStringLiteral("Position 1"));

    zov::testing::qt_message_log log;
    // A usable index does not help: with 0 but a name that is not a position's, the text is marked
    // as unknown.
    const zov::basic_measurement_position odd(0, "Seat 1");
    EXPECT_EQ(position_text(odd), QStringLiteral("!Seat 1!"));
    EXPECT_TRUE(
        log.contains(QtWarningMsg, QStringLiteral("WARNING: position translation string not found: Seat 1")));
}

// Speaker values run one ahead of their label because Small takes 0 and Flat takes 1: 2 is "1st"
// and 7 is "6th". Subwoofers have no Small, so 3 is "3rd". Values beyond either end, such as 8, 17
// or -1, give an empty text without exclamation marks.
TEST(StringHelper, OrderLabelsCoverTheirRangesOnly) {
    using sp = zov::speaker_info_t::order_t;
    using sw = zov::subwoofer_info_t::order_t;
    EXPECT_EQ(speaker_order_text(sp(0)), QStringLiteral("Small"));
    EXPECT_EQ(speaker_order_text(sp(1)), QStringLiteral("Flat"));
    EXPECT_EQ(speaker_order_text(sp(2)), QStringLiteral("1st"));
    EXPECT_EQ(speaker_order_text(sp(7)), QStringLiteral("6th"));
    EXPECT_EQ(speaker_order_text(sp(8)), QString());
    EXPECT_EQ(subwoofer_order_text(sw(0)), QStringLiteral("Flat"));
    EXPECT_EQ(subwoofer_order_text(sw(3)), QStringLiteral("3rd"));
    EXPECT_EQ(subwoofer_order_text(sw(16)), QStringLiteral("16th"));
    EXPECT_EQ(subwoofer_order_text(sw(17)), QString());
    EXPECT_EQ(subwoofer_order_text(sw(-1)), QString());
}

TEST(StringHelper, NumbersTakeTheLocalesDecimalSeparator) {
    // Copies the current default so that the last line can restore it. The checks between are
    // non-fatal, so a failing one does not skip the restore.
    const QLocale before;
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    // Only a point between digits is exchanged: "3.20 m" keeps its last zero as "3,20 m", the
    // point in "Rev. 2" stays, and "20000" gets no group separator.
    const row rows[] = {
        {"-3.5 dB", "-3,5 dB"}, {"3.20 m", "3,20 m"}, {"20000", "20000"}, {"Rev. 2", "Rev. 2"}};
    for (const auto& r : rows)
        EXPECT_EQ(with_decimal_separator(QString::fromUtf8(r.in)), QString::fromUtf8(r.out)) << r.in;
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    EXPECT_EQ(with_decimal_separator(QStringLiteral("-3.5 dB")), QStringLiteral("-3.5 dB"));
    QLocale::setDefault(before);
}

// Brackets every text it is asked for.
class bracketing_translator : public QTranslator {
public:
    // Context, disambiguation and plural count are ignored, so the brackets in a result show
    // exactly which source text was looked up.
    QString translate(const char*, const char* source, const char*, int) const override {
        return QLatin1Char('[') + QString::fromUtf8(source) + QLatin1Char(']');
    }
    // No translation file is loaded, so the base class would report an empty translator, for which
    // installTranslator returns false.
    bool isEmpty() const override { return false; }
};

TEST(StringHelper, TablesKeepTheirLanguageUntilTheLanguageChanges) {
    using sp = zov::speaker_info_t::order_t;
    const zov::speaker& front_left = *zov::basic_speaker::front_left();
    EXPECT_EQ(speaker_text(front_left), QStringLiteral("Front Left")); // built without a translator
    bracketing_translator brackets;
    QCoreApplication::installTranslator(&brackets);
    // Installing a translator is not enough: the text built by the first call is still handed out.
    EXPECT_EQ(speaker_text(front_left), QStringLiteral("Front Left"));

    language_changed();
    EXPECT_EQ(speaker_text(front_left), QStringLiteral("[Front Left]"));
    EXPECT_EQ(speaker_combination_text(*front_left.combination()), QStringLiteral("[Fronts]"));
    // A single pair of brackets shows that the channel is replaced first and the finished label is
    // then looked up as a whole.
    EXPECT_EQ(translate("Channel 1 Distance"), QStringLiteral("[Front Left Distance]"));
    EXPECT_EQ(configuration_text("Measurement B"), QStringLiteral("[Measurement B]"));
    EXPECT_EQ(speaker_order_text(sp(2)), QStringLiteral("[1st]"));
    // A product name is no setting label, so translate() marks it, while speaker_text() knows it
    // and leaves it untranslated, without brackets.
    EXPECT_EQ(translate("Quessa R4"), QStringLiteral("!Quessa R4!"));
    EXPECT_EQ(speaker_text(*zov::basic_speaker::quessa_r4()), QStringLiteral("Quessa R4"));

    // Both calls are needed: removing the translator alone would leave the bracketed texts in
    // place for later tests.
    QCoreApplication::removeTranslator(&brackets);
    language_changed();
    EXPECT_EQ(speaker_text(front_left), QStringLiteral("Front Left"));
    EXPECT_EQ(speaker_order_text(sp(2)), QStringLiteral("1st"));
}

} // namespace
