// The calculation step as a user meets it: the view over the real screen,
// calculating a measured demonstration document on the owner's pool.

#include <algorithm>

#include <QQuickItem>
#include <gtest/gtest.h>

#include "core/progress_stage.h"
#include "qml_cpp/screens/qcalculate_screen.h"
#include "tests/support/lib/demo_document.h"
#include "tests/support/qt/view_rig.h"
#include "tests/support/ui/qml_setup.h"
#include "tests/support/ui/test_owner.h"

namespace zov3_qml_cpp {
namespace {

using zov::testing::view_rig;

// The demonstration document measured and customized, its correction not
// yet calculated; fitted with a few sections so a sanitizer build stays quick.
struct pending_document {
    pending_document() {
        document = zov::integration::calculated_demo_document();
        settings = *document.settings;
        settings.max_filters = 3;
        document.settings = &settings;
        zov::integration::reopen_calculation(document);
    }
    zov::measurement_settings settings;
    zov::persisted_file document;
};

class Calculate : public ::testing::Test {
protected:
    static void SetUpTestSuite() { zov::testing::prepare_views(); }

    void enter() {
        ASSERT_TRUE(rig.load(QStringLiteral("qrc:/views/zov/customization/Calculate.qml"),
                             {{QStringLiteral("screen"), QVariant::fromValue<QObject*>(&screen)}}));
        owner.show(RUN_ZOV_STATE::CALCULATING);
    }
    bool shown(const char* name) const {
        QQuickItem* item = rig.find(QString::fromLatin1(name));
        return item && item->isVisible();
    }
    bool calculated() const {
        const auto& progress = open.document.profile_progress;
        return !progress.empty() && !open.document.rate_filters.empty() &&
               std::all_of(progress.begin(), progress.end(),
                           [](const auto& entry) { return entry.second == zov::progress_stage::done; });
    }

    pending_document open;
    zov::testing::test_owner owner;
    qcalculate_screen screen{owner, [this]() -> zov::persisted_file& { return open.document; }};
    view_rig rig;
};

TEST_F(Calculate, EnteringCalculatesAndMovesOnWithoutAClick) {
    enter();
    EXPECT_TRUE(screen.busy());
    EXPECT_TRUE(shown("calculatingIndicator"));
    EXPECT_TRUE(shown("calculatingText"));
    EXPECT_FALSE(screen.continue_button()->enabled());
    EXPECT_TRUE(screen.cancel_button()->enabled());
    rig.screenshot(QStringLiteral("calculate_working"));
    ASSERT_TRUE(view_rig::wait_until([&] { return !owner.moves.isEmpty(); }, std::chrono::minutes(2)));
    EXPECT_EQ(owner.moves, QStringList{QStringLiteral("next")});
    EXPECT_TRUE(calculated());
    EXPECT_FALSE(screen.busy());
}

// Back is the measured curves of the document, never the launch page, which would drop it.
const QString back_to_the_curves = QStringLiteral("RUN_ZOV_STATE.MEASUREMENT_REVIEW");

// One press leaves at once; the calculation ends unheard on its own copy.
TEST_F(Calculate, CancelLeavesAtOnceWithTheDocumentAsItWas) {
    const zov::persisted_file before = open.document;
    enter();
    ASSERT_TRUE(rig.click(QStringLiteral("cancel")));
    ASSERT_TRUE(view_rig::wait_until([&] { return !owner.moves.isEmpty(); }));
    EXPECT_EQ(owner.moves, QStringList{back_to_the_curves});
    EXPECT_NE(owner.current(), &screen);
    EXPECT_FALSE(screen.busy());
    EXPECT_TRUE(open.document == before);
}

TEST_F(Calculate, AFailingCalculationLeavesTheDocumentAndPausesWithAPrompt) {
    // Measured curves gone while the stages say they are there.
    open.document.measurements.clear();
    const zov::persisted_file before = open.document;
    enter();
    ASSERT_TRUE(view_rig::wait_until([&] { return owner.prompt().active(); }, std::chrono::minutes(2)));
    EXPECT_EQ(screen.work_state(), qsub_screen::paused);
    EXPECT_FALSE(screen.busy());
    EXPECT_TRUE(screen.continue_button()->enabled());
    EXPECT_TRUE(open.document == before);
    EXPECT_TRUE(owner.moves.isEmpty());
    // The program's own words; the library's text is only logged.
    EXPECT_EQ(owner.prompt().title(), QStringLiteral("Calculation Failed"));
    EXPECT_TRUE(owner.prompt().message().contains(QStringLiteral("Your document is kept")));
}

TEST_F(Calculate, AfterAFailureOkThenCancelLeavesTheStepWithTheDocument) {
    open.document.measurements.clear();
    const zov::persisted_file before = open.document;
    enter();
    ASSERT_TRUE(view_rig::wait_until([&] { return owner.prompt().active(); }, std::chrono::minutes(2)));
    rig.screenshot(QStringLiteral("calculate_failed"));
    owner.prompt().primary_button()->invoke_action();
    view_rig::settle();
    EXPECT_TRUE(screen.cancel_button()->enabled());
    // Nothing runs: one press leaves, without a "cancelling" that nothing would end.
    ASSERT_TRUE(rig.click(QStringLiteral("cancel")));
    EXPECT_FALSE(screen.busy());
    ASSERT_TRUE(view_rig::wait_until([&] { return !owner.moves.isEmpty(); }));
    EXPECT_EQ(owner.moves, QStringList{back_to_the_curves});
    EXPECT_TRUE(open.document == before);
}

TEST_F(Calculate, AfterAFailureAnyLeaveIsTakenAtOnce) {
    // Home, Quit and the window's close all ask the screen to be left.
    open.document.measurements.clear();
    enter();
    for (const APP_STATE target : {APP_STATE::LAUNCH, APP_STATE::CLOSING}) {
        owner.moves.clear();
        if (owner.current() != &screen)
            owner.show(RUN_ZOV_STATE::CALCULATING);
        ASSERT_TRUE(view_rig::wait_until([&] { return owner.prompt().active(); }, std::chrono::minutes(2)));
        owner.prompt().close();
        owner.set_current_state(target, {});
        ASSERT_EQ(owner.moves.size(), 1);
        EXPECT_FALSE(owner.moves.front().endsWith(QStringLiteral("(refused)")));
        EXPECT_NE(owner.current(), &screen);
    }
}

TEST_F(Calculate, ACancelBeforeAFailureLeavesAndTheFailureIsNotReported) {
    open.document.measurements.clear();
    enter();
    // Pressed before the job's end can reach the GUI thread.
    screen.cancel_button()->invoke_action();
    EXPECT_EQ(screen.work_state(), qsub_screen::cancelling);
    ASSERT_TRUE(view_rig::wait_until([&] { return !owner.moves.isEmpty(); }));
    EXPECT_EQ(owner.moves, QStringList{back_to_the_curves});
    view_rig::settle();
    EXPECT_FALSE(owner.prompt().active()) << owner.prompt().title().toStdString();
}

TEST_F(Calculate, HelpShowsOnePrompt) {
    enter();
    screen.show_help();
    EXPECT_EQ(owner.prompt().title(), QStringLiteral("Calculation Help"));
    EXPECT_TRUE(owner.prompt().message().startsWith(QStringLiteral("Calculate is the step")));
    ASSERT_TRUE(view_rig::wait_until([&] { return !owner.moves.isEmpty(); }, std::chrono::minutes(2)));
}

} // namespace
} // namespace zov3_qml_cpp
