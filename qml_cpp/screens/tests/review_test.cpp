// The review step as a user meets it: the calculated demonstration document
// of the simulated generation-3 processor, one page per corrected speaker,
// the "Upload Available" offer once per run in both application modes, the
// curve viewer and the PDF export windows, and the rule that shows the
// automatic phase adjustment only where the device can run it for an
// enabled subwoofer.

// First: the engine's headers use a name Qt's headers define as a macro.
#include "tests/support/lib/demo_document.h"
#include "tests/support/lib/engine_session.h"

#include <cmath>

#include <QFile>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/speaker.h"
#include "core/speaker_combination.h"
#include "file_management/app_settings_controller.h"
#include "qml_cpp/base/string_helper.h"
#include "qml_cpp/binders/review_binder.h"
#include "qml_cpp/screens/qreview_screen.h"
#include "qml_cpp/shell/window_controller.h"
#include "tests/support/procs/proc_fixtures.h"
#include "tests/support/procs/room_phase.h"
#include "tests/support/qt/view_rig.h"
#include "tests/support/ui/qml_setup.h"
#include "tests/support/ui/test_owner.h"

namespace zov3_qml_cpp {
namespace {

using zov::testing::view_rig;

// Each test gets its own calculated document, so it can change settings, mappings or corrections
// without affecting the others.
class Review : public ::testing::Test {
protected:
    static void SetUpTestSuite() { zov::testing::prepare_views(); }

    Review() : document(zov::integration::calculated_demo_document()) {}

    // Builds the screen and its view with the prompt once; every call enters the step.
    void enter() {
        if (!screen) {
            // The document and the mode are passed as functions and the connection by address. A
            // test can therefore change any of them between visits without building a new screen.
            review_links links{[this]() -> zov::persisted_file& { return document; }, &connection,
                               windows.window_curve_viewer(), windows.window_export_pdf(),
                               [this] { return wizard; }};
            screen = std::make_unique<qreview_screen>(owner, std::move(links));
            QFile view(folder.filePath(QStringLiteral("review.qml")));
            ASSERT_TRUE(view.open(QIODevice::WriteOnly));
            // The wrapper puts the review and the prompt in one scene, so tests can click the
            // buttons of both. Prompt is declared after Review and is therefore drawn above it.
            view.write(R"(
import QtQuick 2.15
import "qrc:/views/zov/summary"
import "qrc:/views/widgets"
Item {
    property var screen
    property var prompt
    Review { anchors.fill: parent; screen: parent.screen }
    Prompt { model: parent.prompt }
}
)");
            // Closing flushes the text to disk; the engine reads the file by its URL below.
            view.close();
            // The views look up a global named back_end_singleton. This small object supplies the
            // two properties set here, a fixed zoom and the window controller.
            QQmlComponent stand_in(&rig.engine());
            stand_in.setData("import QtQml 2.15\nQtObject { property int grid_zoom: 100; property var "
                             "window_controller: null }",
                             QUrl());
            back_end_stand_in.reset(stand_in.create());
            back_end_stand_in->setProperty("window_controller", QVariant::fromValue<QObject*>(&windows));
            // Set before the load, so that bindings find the name the first time they are
            // evaluated.
            rig.set_context_property(QStringLiteral("back_end_singleton"), back_end_stand_in.get());
            ASSERT_TRUE(
                rig.load(QUrl::fromLocalFile(view.fileName()).toString(),
                         {{QStringLiteral("screen"), QVariant::fromValue<QObject*>(screen.get())},
                          {QStringLiteral("prompt"), QVariant::fromValue<QObject*>(&owner.prompt())}}));
        }
        // Runs on repeated calls too: the screen and view are kept, and only the step is entered
        // again.
        owner.show(RUN_ZOV_STATE::REVIEW);
        view_rig::settle();
    }
    // The step entered, its offer closed, and the curve viewer opened by its button.
    void open_the_curve_viewer() {
        enter();
        // The offer lies over the review, so it has to go before the button beneath can be
        // clicked.
        owner.prompt().close();
        view_rig::settle();
        ASSERT_TRUE(rig.click(QStringLiteral("curveViewer")));
        ASSERT_TRUE(
            view_rig::wait_until([&] { return rig.find(QStringLiteral("curveViewerGraph")) != nullptr; }));
    }
    // The cast is unchecked and relies on the screen's model being a vector of graphs. The page
    // stays owned by that model, and settings() is null once the step is left, so do not keep the
    // pointer across a move.
    QSettingsGraph* page(int row) const {
        return static_cast<qt_vector<QSettingsGraph>*>(screen->settings())->items().at(row).get();
    }
    // Checks that the prompt is active as well, so a title left from a closed prompt does not
    // count.
    bool prompt_shows(const QString& title) {
        return owner.prompt().active() && owner.prompt().title() == title;
    }
    // The speakers of the current profile that have a correction, in the device's order.
    QStringList corrected_speakers() const {
        QStringList names;
        const auto& corrections = document.filter_curves.at(document.current_profile);
        // Walks the device's list and not the corrections, because the order of the names matters
        // to callers.
        for (const zov::speaker* who : document.settings->speakers)
            if (corrections.try_get(who))
                names << QString::fromLatin1(who->name().data(), int(who->name().size()));
        return names;
    }
    // The button counts as offered only when it is both visible and enabled.
    bool phase_button_shown() const {
        return screen->phase_adjust_button()->visible() && screen->phase_adjust_button()->enabled();
    }

    QTemporaryDir folder;
    zov::testing::test_owner owner;
    zov::persisted_file document;
    std::shared_ptr<zov::connection_holder> connection;
    bool wizard = true;
    // Settings are kept in the temporary folder, so a run does not depend on those of an earlier
    // one.
    zov::app_settings_controller settings{folder.path().toStdString()};
    window_controller windows{nullptr, &owner.prompt(), {}, &settings, nullptr};
    std::unique_ptr<qreview_screen> screen;
    std::unique_ptr<QObject> back_end_stand_in;
    view_rig rig{QSize(1600, 900)};
};

TEST_F(Review, ShowsEveryCorrectedSpeakerAndOffersTheUploadOnlyOnTheFirstVisit) {
    enter();
    ASSERT_TRUE(prompt_shows(QStringLiteral("Upload Available")));
    EXPECT_TRUE(owner.prompt().message().contains(QStringLiteral("Select 'Review' to use curve viewer")));
    EXPECT_EQ(owner.prompt().primary_button()->text(), QStringLiteral("Upload Now"));
    EXPECT_EQ(owner.prompt().secondary_button()->text(), QStringLiteral("Review"));
    // The wizard mode has two choices only; the third button belongs to the professional mode.
    EXPECT_FALSE(owner.prompt().tertiary_button()->visible());
    rig.screenshot(QStringLiteral("review_upload_available"));

    // "Review" only closes the prompt.
    ASSERT_TRUE(rig.click(QStringLiteral("promptSecondary")));
    view_rig::settle();
    EXPECT_FALSE(owner.prompt().active());
    EXPECT_TRUE(owner.moves.isEmpty());

    const QStringList speakers = corrected_speakers();
    ASSERT_FALSE(speakers.isEmpty());
    ASSERT_EQ(screen->settings()->rowCount(), speakers.size());
    EXPECT_EQ(screen->legend()->names(), (QStringList{"Measurement", "Target", "EQ Curve"}));
    // Every page is drawn once its chart exists, under the profile's ceiling.
    ASSERT_TRUE(view_rig::wait_until([&] {
        // Three plots, as many as the legend has names, and one more on the secondary axis.
        return page(0)->graph()->plot_count() == 3u && page(0)->graph()->secondary_plot_count() == 1u;
    }));
    const auto& reference = document.levels.at(document.current_profile).reference_level;
    // The ceiling is a multiple of ten, more than 10 and at most 20 above the level. A sum of 75
    // gives 7.5 + 1.5 = 9, so 90; 72 gives 8.7, which rounds to 9 and also ends at 90.
    EXPECT_EQ(page(0)->graph()->home_y_range().second,
              10.0 * std::lround((reference.db_spl + reference.db_offset) * 0.1 + 1.5));
    EXPECT_EQ(screen->continue_button()->text(), QStringLiteral("Upload to Your Device"));
    // No device that can adjust the phase is connected.
    EXPECT_EQ(rig.find(QStringLiteral("phaseAdjust")), nullptr);
    rig.screenshot(QStringLiteral("review"));

    // Back from the upload: bound again, no second offer.
    owner.show(RUN_ZOV_STATE::UPLOAD);
    // Leaving the step drops the pages, so the checks after the next entry see newly bound ones.
    EXPECT_EQ(screen->settings(), nullptr);
    enter();
    EXPECT_FALSE(owner.prompt().active());
    EXPECT_EQ(screen->settings()->rowCount(), speakers.size());
    EXPECT_EQ(screen->legend()->names().size(), 3);
}

TEST_F(Review, UploadNowTakesTheContinuePathToTheUpload) {
    enter();
    ASSERT_TRUE(prompt_shows(QStringLiteral("Upload Available")));
    ASSERT_TRUE(rig.click(QStringLiteral("promptPrimary")));
    // The move is awaited, not expected right after the click.
    ASSERT_TRUE(view_rig::wait_until([&] { return !owner.moves.isEmpty(); }));
    EXPECT_EQ(owner.moves, (QStringList{"RUN_ZOV_STATE.UPLOAD"}));
}

TEST_F(Review, TheProfessionalOfferAlsoLeadsBackToTheSettings) {
    // Must be set before the first entry, since the offer is made there and only once.
    wizard = false;
    enter();
    ASSERT_TRUE(prompt_shows(QStringLiteral("Upload Available")));
    EXPECT_TRUE(owner.prompt().message().contains(QStringLiteral("Select 'Adjust Settings' to edit")));
    // The second button changes its meaning between the modes: here it leads back to the settings,
    // and "Review" moves to the third.
    EXPECT_EQ(owner.prompt().secondary_button()->text(), QStringLiteral("Adjust Settings"));
    EXPECT_EQ(owner.prompt().tertiary_button()->text(), QStringLiteral("Review"));
    rig.screenshot(QStringLiteral("review_upload_available_professional"));
    ASSERT_TRUE(rig.click(QStringLiteral("promptSecondary")));
    view_rig::settle();
    EXPECT_EQ(owner.moves, (QStringList{"RUN_ZOV_STATE.SPEAKER_PROFILES"}));
}

TEST_F(Review, TheCurveViewerAndThePdfExportOpenOverTheReview) {
    // A fatal failure inside a helper only returns from the helper; the macro makes it end this
    // test too.
    ASSERT_NO_FATAL_FAILURE(open_the_curve_viewer());
    EXPECT_TRUE(windows.window_curve_viewer()->shown());
    // The viewer reads its own copy of the document.
    ASSERT_NE(windows.window_curve_viewer()->settings().document, nullptr);
    // Another address but equal content shows a true copy, so the viewer does not depend on the
    // review's document staying unchanged.
    EXPECT_NE(windows.window_curve_viewer()->settings().document, &document);
    EXPECT_TRUE(*windows.window_curve_viewer()->settings().document == document);
    view_rig::settle();
    rig.screenshot(QStringLiteral("review_curve_viewer"));
    ASSERT_TRUE(rig.click(QStringLiteral("curveViewerDone")));
    ASSERT_TRUE(
        view_rig::wait_until([&] { return rig.find(QStringLiteral("curveViewerGraph")) == nullptr; }));
    EXPECT_FALSE(windows.window_curve_viewer()->shown());

    ASSERT_TRUE(rig.click(QStringLiteral("exportToPdf")));
    ASSERT_TRUE(view_rig::wait_until([&] { return rig.find(QStringLiteral("exportPdfTitle")) != nullptr; }));
    EXPECT_TRUE(windows.window_export_pdf()->shown());
    // The job works on its own copy of the document.
    ASSERT_NE(windows.window_export_pdf()->job(), nullptr);
    rig.screenshot(QStringLiteral("review_export_pdf"));
    ASSERT_TRUE(rig.click(QStringLiteral("exportCancel")));
    ASSERT_TRUE(view_rig::wait_until([&] { return !windows.window_export_pdf()->shown(); }));
    // Both windows open over the step, so using and closing them must not count as leaving it.
    EXPECT_TRUE(owner.moves.isEmpty());
}

TEST_F(Review, LeavingClosesItsWindowsAndTheNextVisitOpensNone) {
    ASSERT_NO_FATAL_FAILURE(open_the_curve_viewer());
    // Both as the review's buttons open them (the viewer's window keeps the other from a click).
    screen->export_to_pdf_button()->invoke_action();
    view_rig::settle();
    // Without this, the later check that the window closed would pass even if it had never opened.
    ASSERT_TRUE(windows.window_export_pdf()->shown());

    owner.show(RUN_ZOV_STATE::UPLOAD);
    view_rig::settle();
    EXPECT_FALSE(windows.window_curve_viewer()->shown());
    // Closing must also release the viewer's document, and below the export job, not just hide the
    // windows.
    EXPECT_EQ(windows.window_curve_viewer()->settings().document, nullptr);
    EXPECT_FALSE(windows.window_export_pdf()->shown());
    EXPECT_EQ(windows.window_export_pdf()->job(), nullptr);

    enter();
    EXPECT_FALSE(rig.find(QStringLiteral("curveViewerGraph")));
    EXPECT_FALSE(rig.find(QStringLiteral("exportPdfTitle")));
    rig.screenshot(QStringLiteral("review_visited_again"));
}

TEST_F(Review, ThePhaseAdjustmentIsOfferedOnlyForADeviceThatRunsItWithAnEnabledSubwoofer) {
    zov::testing::virtual_room room;
    zov::testing::inline_dispatcher dispatcher;
    zov::testing::phase_room_profile with_manager(room, true, true);
    zov::testing::phase_room_profile without_manager(room, true, false);
    // A copy, so the flag can be cleared without touching the device's own settings. The original
    // pointer is kept in device_settings for the other rows.
    zov::measurement_settings no_phase_filter = *document.settings;
    no_phase_filter.has_phase_filter = false;
    const zov::measurement_settings* device_settings = document.settings;

    struct row {
        const char* what;
        const zov::target_profile* profile;
        bool phase_filter;
        bool subwoofer_enabled;
        bool shown;
    };
    // The first row meets every condition; each other row breaks exactly one, so a wrong result
    // points at the condition that was ignored.
    const row rows[] = {
        {"a device that runs it", &with_manager, true, true, true},
        {"no connection", nullptr, true, true, false},
        {"a profile without the adjustment", &without_manager, true, true, false},
        {"settings without a phase filter", &with_manager, false, true, false},
        {"no enabled subwoofer", &with_manager, true, false, false},
    };
    // The demonstration document corrects the fronts only: its subwoofer joins them.
    const zov::speaker_combination* subwoofer = nullptr;
    for (const zov::speaker_combination* combination : document.settings->speaker_combinations)
        if (combination->is_sub())
            subwoofer = combination;
    ASSERT_NE(subwoofer, nullptr);
    // Adds the subwoofer if the profile lacks it and enables it if it was there but off.
    document.speaker_mapping.spkr_enables.at(document.current_profile).insert_or_assign(subwoofer, true);
    // Taken after the subwoofer was enabled. Each row starts from this copy, because a row may
    // switch subwoofers off.
    const zov::speaker_mapping mapping = document.speaker_mapping;
    for (const row& r : rows) {
        connection = r.profile ? room.make_holder(&dispatcher, r.profile) : nullptr;
        document.settings = r.phase_filter ? device_settings : &no_phase_filter;
        document.speaker_mapping = mapping;
        // Switches the subwoofers off in all profiles, so none that is still enabled elsewhere can
        // affect the result.
        if (!r.subwoofer_enabled)
            for (auto& [profile, enables] : document.speaker_mapping.spkr_enables)
                for (auto& [combination, enabled] : enables)
                    if (combination->is_sub())
                        enabled = false;
        // The row's changes come first, as the entry is what makes the screen look at them.
        enter();
        EXPECT_EQ(phase_button_shown(), r.shown) << r.what;
        EXPECT_EQ(rig.find(QStringLiteral("phaseAdjust")) != nullptr, r.shown) << r.what;
        if (r.shown)
            rig.screenshot(QStringLiteral("review_phase_adjust_offered"));
        owner.prompt().close();
        // Leaves the step so that the next row enters it anew.
        owner.show(RUN_ZOV_STATE::UPLOAD);
    }
    // Needed for the click below and for afterwards: the document outlives no_phase_filter, so it
    // must not keep pointing at that local copy.
    document.settings = device_settings;
    document.speaker_mapping = mapping;
    connection = room.make_holder(&dispatcher, &with_manager);
    enter();
    ASSERT_TRUE(rig.click(QStringLiteral("phaseAdjust")));
    EXPECT_EQ(owner.moves, (QStringList{"RUN_ZOV_STATE.PHASE_ADJUST"}));
    owner.show(RUN_ZOV_STATE::UPLOAD);
    // The holder was made from the local room, dispatcher and profile, while connection belongs to
    // the fixture. It is released here, before those locals are destroyed.
    connection.reset();
}

TEST(ReviewBinder, PagesFollowTheDeviceOrderAndOnlyCorrectedSpeakersGetOne) {
    zov::persisted_file document = zov::integration::calculated_demo_document();
    auto args = zov::integration::document_args(document);
    // A reference into the map: it becomes invalid when the profile's entry is erased further down
    // and must not be used after that.
    auto& corrections = document.filter_curves.at(document.current_profile);
    // One correction is dropped below, so at least two are needed for a page to remain.
    ASSERT_GE(corrections.size(), 2u);
    // Drop the first corrected speaker: it gets no page.
    const zov::speaker* dropped = nullptr;
    for (const zov::speaker* who : document.settings->speakers)
        if (corrections.try_get(who)) {
            dropped = who;
            break;
        }
    corrections.erase(dropped);
    qgraph_legend legend(nullptr);
    QObject parent;
    auto result = bind_review(args, &parent, document, legend);
    QStringList titles, expected;
    for (const auto& page : result.settings)
        titles << page->graph()->title();
    // Built from the corrections after the drop. Comparing whole lists checks the order, the
    // number of pages and the absence of the dropped speaker together.
    for (const zov::speaker* who : document.settings->speakers)
        if (corrections.try_get(who))
            expected << string_helper::speaker_text(*who);
    EXPECT_EQ(titles, expected);
    EXPECT_EQ(result.keep_alive, nullptr);

    // Without corrections no page, the legend still lists the three curves.
    document.filter_curves.erase(document.current_profile);
    // A new legend, so that names added by the first call cannot satisfy the check.
    qgraph_legend empty_legend(nullptr);
    EXPECT_TRUE(bind_review(args, &parent, document, empty_legend).settings.empty());
    EXPECT_EQ(empty_legend.names(), (QStringList{"Measurement", "Target", "EQ Curve"}));

    // A profile without levels is refused.
    document.levels.erase(document.current_profile);
    // The corrections are already gone and that alone was accepted above, so the exception comes
    // from the missing levels.
    EXPECT_THROW(bind_review(args, &parent, document, empty_legend), std::out_of_range);
}

} // namespace
} // namespace zov3_qml_cpp
