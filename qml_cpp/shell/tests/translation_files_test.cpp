// The compiled translations as the program loads them: every text the
// sources hold (lupdate's list from this build) is in every committed file and
// has a translation in every language's resource, with its placeholders and
// as many paragraphs as the English text.

#include <algorithm>
#include <string>
#include <vector>

#include <QRegularExpression>
#include <QString>
#include <QTranslator>
#include <gtest/gtest.h>

#include "tests/support/qt/ts_file.h"

namespace zov3_qml_cpp {
namespace {

using zov::testing::read_ts;

// "%1", "%L2", "%n" as a sorted list, so their order may change.
std::vector<QString> placeholders(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("%L?(\\d+|n)"));
    std::vector<QString> out;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        out.push_back(it.next().captured(0));
    std::sort(out.begin(), out.end());
    return out;
}

// The paragraphs of a text: its parts between blank lines (carriage returns count as line ends).
int paragraphs(const QString& text) {
    static const QRegularExpression blank_line(QStringLiteral("\\r?\\n[ \\t\\r]*\\n"));
    int count = 0;
    for (const QString& part : text.split(blank_line))
        count += part.trimmed().isEmpty() ? 0 : 1;
    return count;
}

// A source that names its text instead of holding it ("<Phase adjust complete message>").
bool is_placeholder(const QString& source) {
    return source.startsWith(QLatin1Char('<')) && source.endsWith(QLatin1Char('>'));
}

const char* const languages[] = {"de", "en", "es", "fr", "it", "jv", "zh"};

class translation_files : public ::testing::TestWithParam<const char*> {};

TEST_P(translation_files, every_source_text_is_committed_and_translated_with_its_placeholders) {
    const QString code = QLatin1String(GetParam());
    // lupdate's list of this build's sources; the English file holds every text.
    const auto sources = read_ts(QStringLiteral(ZOV_TRANSLATIONS_BUILD_DIR "/zov3_en.ts"));
    ASSERT_GT(sources.size(), 500u);
    const auto committed = read_ts(QStringLiteral(ZOV_SOURCE_DIR "/translations/zov3_%1.ts").arg(code));

    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral(":/translations/zov3_%1.qm").arg(code)));
    int missing = 0, untranslated = 0;
    for (const auto& [key, ignored] : sources) {
        const std::string where = key.context.toStdString() + " / \"" + key.source.toStdString() + "\"";
        if (!committed.count(key) && ++missing <= 10)
            ADD_FAILURE() << "not in translations/zov3_" << GetParam() << ".ts: " << where;
        const QString shown =
            translator.translate(key.context.toUtf8().constData(), key.source.toUtf8().constData());
        if (shown.isEmpty()) {
            if (++untranslated <= 10)
                ADD_FAILURE() << "no translation in zov3_" << GetParam() << ".qm: " << where;
            continue;
        }
        EXPECT_EQ(placeholders(shown), placeholders(key.source))
            << where << " → \"" << shown.toStdString() << "\"";
    }
    EXPECT_EQ(missing, 0) << "texts missing from the committed file: run lupdate";
    EXPECT_EQ(untranslated, 0) << "untranslated texts";
}

TEST_P(translation_files, every_text_shows_as_many_paragraphs_as_the_english_one) {
    const QString code = QLatin1String(GetParam());
    const auto sources = read_ts(QStringLiteral(ZOV_TRANSLATIONS_BUILD_DIR "/zov3_en.ts"));
    ASSERT_GT(sources.size(), 500u);
    QTranslator english, translator;
    ASSERT_TRUE(english.load(QStringLiteral(":/translations/zov3_en.qm")));
    ASSERT_TRUE(translator.load(QStringLiteral(":/translations/zov3_%1.qm").arg(code)));
    int differing = 0;
    for (const auto& [key, ignored] : sources) {
        const QByteArray context = key.context.toUtf8(), source = key.source.toUtf8();
        // English shows the source itself, unless the source only names its text.
        const QString reference = code == QLatin1String("en") && !is_placeholder(key.source)
                                      ? key.source
                                      : english.translate(context.constData(), source.constData());
        const QString shown = translator.translate(context.constData(), source.constData());
        if (reference.isEmpty() || shown.isEmpty())
            continue; // the check above names it
        if (paragraphs(shown) != paragraphs(reference) && ++differing <= 10)
            ADD_FAILURE() << key.context.toStdString() << " / \"" << key.source.left(60).toStdString()
                          << "\": " << paragraphs(shown) << " paragraphs in zov3_" << GetParam() << ".qm, "
                          << paragraphs(reference) << " in English:\n"
                          << shown.toStdString();
    }
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(languages, translation_files, ::testing::ValuesIn(languages),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace zov3_qml_cpp
