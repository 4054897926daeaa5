// Every caption and choice the generation-3 settings show reads as text, not
// as a "!label!" placeholder.

#include <gtest/gtest.h>

#include "profiles/vlt_gen3/vlt_gen3_selections.h"
#include "qml_cpp/base/string_helper.h"
#include "tests/support/qt/qt_message_log.h"

namespace zov3_qml_cpp {
namespace {

using namespace zov::gen3_priv;

// Gathers failures in missing instead of asserting, so one run reports the whole set of
// untranslated texts and not just the first. The texts come from the traits, so a choice added to
// a labels array is checked without touching this test.
template <class E> void expect_translated(QStringList& missing) {
    using traits = selection_traits<E>;
    const auto check = [&](const char* text) {
        if (string_helper::translate(text).startsWith(QLatin1Char('!')))
            missing << QString::fromLatin1(text);
    };
    check(traits::caption);
    for (const char* label : traits::labels)
        check(label);
}

TEST(Gen3Labels, EverySelectionCaptionAndChoiceHasATranslation) {
    // Created before the first lookup, so that whatever the lookups write to the Qt log is held
    // for the last check.
    zov::testing::qt_message_log log;
    QStringList missing;
    expect_translated<FrontAmpSelection_kb>(missing);
    expect_translated<SurroundAmpSelection_kb>(missing);
    expect_translated<BackAmpSelection_kb>(missing);
    expect_translated<FrontAmpSelection_kc>(missing);
    expect_translated<SurroundAmpSelection_kc>(missing);
    expect_translated<BackAmpSelection_kc>(missing);
    expect_translated<Height1AmpSelection_kc>(missing);
    expect_translated<Height2AmpSelection_kc>(missing);
    expect_translated<Sound3DHeightSelection_1H>(missing);
    expect_translated<Sound3DHeightSelection_1H_NANO>(missing);
    expect_translated<Sound3DHeight1Selection>(missing);
    expect_translated<Sound3DHeight2Selection>(missing);
    expect_translated<Sound3DHeight3Selection>(missing);
    expect_translated<SubwoofersCount>(missing);
    // These texts are listed by hand because they come from no selection type above; a new one has
    // to be added here to be checked.
    for (const char* label : {"Name", "Enabled", "Number of positions", "Units", "Metric", "Imperial"})
        if (string_helper::translate(label).startsWith(QLatin1Char('!')))
            missing << QString::fromLatin1(label);
    // An empty list passes; otherwise the failure message names each text, joined by commas.
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(log.messages().isEmpty());
}

} // namespace
} // namespace zov3_qml_cpp
