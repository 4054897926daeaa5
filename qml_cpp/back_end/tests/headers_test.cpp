// The wizard's headers: which elements each step shows as current and as
// reachable for the stored progress, and the header view as a user meets it
// over the real back end, where choosing an element moves the wizard.

#include <gtest/gtest.h>

#include <QAbstractListModel>
#include <QQuickItem>
#include <QTemporaryDir>

#include "core/speaker.h"
#include "core/speaker_profile.h"
#include "device/profile/measurement_settings.h"
#include "file_management/app_settings_controller.h"
#include "qml_cpp/back_end/back_end.h"
#include "qml_cpp/data/qheaders.h"
#include "tests/support/device/test_profile.h"
#include "tests/support/qt/view_rig.h"
#include "tests/support/ui/qml_setup.h"

namespace zov3_qml_cpp {
namespace {

using R = RUN_ZOV_STATE;
using zov::testing::view_rig;

// Checks qheaders twice: built directly on a prepared document, and drawn by Header.qml over a
// real back end. prepare() fills a document with two profiles and their progress, and flags() and
// texts() turn a header list into something a test can compare. The direct tests read the lists or
// invoke an element and record the callback. The HeaderView tests share one back end and one view
// per test, set the mode and the step before loading the header, and wait for the current screen
// to finish its work between clicks.
const zov::speaker_profile* first() {
    return zov::basic_speaker_profile::profile_1();
}
const zov::speaker_profile* second() {
    return zov::basic_speaker_profile::profile_2();
}

// A plan of two profiles named "Movies" and "Music"; `stages` are their progress, in order.
void prepare(zov::persisted_file& document, std::vector<int> stages) {
    // Filled completely before it is moved into the metadata below; afterwards this pointer is
    // empty.
    auto context = std::make_unique<zov::testing::test_measurement_context>();
    context->enabled.insert_or_assign(first(),
                                      std::vector<const zov::speaker*>{zov::basic_speaker::front_left()});
    context->enabled.insert_or_assign(second(),
                                      std::vector<const zov::speaker*>{zov::basic_speaker::front_left()});
    context->positions.set(1);
    document.measurement_metadata = zov::measurement_metadata("TEST", std::move(context));
    document.speaker_mapping.profile_names.insert_or_assign(first(), "Movies");
    document.speaker_mapping.profile_names.insert_or_assign(second(), "Music");
    const zov::speaker_profile* profiles[] = {first(), second()};
    // A shorter list leaves the remaining profiles without a progress entry, and {} leaves both
    // without one. More than two stages would run past the array. {5, 2} puts first() at stage 5
    // and second() at stage 2.
    for (std::size_t i = 0; i < stages.size(); ++i)
        document.profile_progress.insert_or_assign(profiles[i], static_cast<zov::progress_stage>(stages[i]));
    // A test that needs second() as the current profile sets it after this call.
    document.current_profile = first();
    // As a connected device gives it: the customization steps bind against it.
    static const zov::measurement_settings settings = [] {
        auto s = zov::common_measurement_settings(0, 1.0, 250.0);
        s.speakers = {zov::basic_speaker::front_left()};
        s.speaker_profiles = {first(), second()};
        return s;
    }();
    // The document keeps only the address, so the settings are static and outlive every document
    // prepared here.
    document.settings = &settings;
}

// Each element as "A" (active), "C" (completed), "AC" or "-", joined by blanks.
QString flags(const QVariantList& list) {
    // The dash keeps an element's place when it is neither active nor completed, so "C - A" still
    // reads as three elements. An empty list gives an empty string. Each entry must hold a
    // qheader_element, as the cast is used without a check.
    QStringList out;
    for (const QVariant& v : list) {
        const auto* e = qobject_cast<qheader_element*>(v.value<QObject*>());
        const QString f = QString(e->active() ? "A" : "") + (e->completed() ? "C" : "");
        out << (f.isEmpty() ? QStringLiteral("-") : f);
    }
    return out.join(' ');
}

QStringList texts(const QVariantList& list) {
    QStringList out;
    for (const QVariant& v : list)
        out << qobject_cast<qheader_element*>(v.value<QObject*>())->text();
    return out;
}

// One row of the table: the step and the stored stages, then the expected flags() of the five
// header lists. An empty string means that the list has no elements at this step.
struct header_case {
    R step;
    std::vector<int> stages;
    const char* main;
    const char* measure;
    const char* customization;
    const char* profiles;
    const char* measurements;
};

TEST(Headers, EveryStepShowsTheCurrentAndReachableElementsOfTheStoredProgress) {
    // first() is the current profile in each row. The last two main elements need both profiles at
    // stage 2 or more: {2, 1} gives "C AC - -" and {3, 2} gives "C AC C C". The customization row
    // follows the current profile alone: at SPEAKER_ENABLES stage 3 opens two elements, and at
    // LEVELS stage 5 opens four although second() is at 2. An element can be current without being
    // completed, as Target is at stage 4.
    const header_case cases[] = {
        {R::CONFIGURATION, {}, "AC - - -", "", "", "", ""},
        {R::CONFIGURATION, {0, 0}, "AC - - -", "", "", "", ""},
        {R::MICROPHONE_SELECTION, {}, "C A - -", "AC - -", "", "", ""},
        {R::MEASUREMENT, {}, "C A - -", "C AC -", "", "", "AC C"},
        {R::MEASUREMENT, {1, 0}, "C A - -", "C AC -", "", "", "AC C"},
        {R::MEASUREMENT, {1, 1}, "C AC - -", "C AC -", "", "", "AC C"},
        {R::MEASUREMENT, {2, 2}, "C AC C C", "C A C", "", "", "AC C"},
        {R::MEASUREMENT_REVIEW, {2, 1}, "C AC - -", "C - A", "", "", "AC C"},
        {R::MEASUREMENT_REVIEW, {3, 2}, "C AC C C", "C - AC", "", "", "AC C"},
        {R::SPEAKER_PROFILES, {2, 2}, "C C AC C", "", "AC - - -", "", ""},
        {R::SPEAKER_ENABLES, {3, 2}, "C C AC C", "", "C AC - -", "", ""},
        {R::LEVELS, {5, 2}, "C C AC C", "", "C C AC C", "AC C", ""},
        {R::TARGETS, {4, 4}, "C C AC C", "", "C C C A", "AC C", ""},
        {R::REVIEW, {7, 7}, "C C C AC", "", "", "AC C", ""},
        {R::CALCULATING, {6, 6}, "C C C C", "", "", "", ""},
        {R::UPLOAD, {7, 7}, "C C C C", "", "", "", ""},
    };
    for (const header_case& c : cases) {
        // A new document per row, so that no progress carries over from the row before.
        zov::persisted_file document;
        prepare(document, c.stages);
        // create() hands over a plain pointer, which the test owns. The callback is empty because
        // no element is chosen here.
        std::unique_ptr<qheaders> headers(qheaders::create(document, nullptr, c.step, {}));
        // Names the failing row, for example "LEVELS with 2 stages".
        const std::string where = QMetaEnum::fromType<R>().valueToKey(c.step) + std::string(" with ") +
                                  std::to_string(c.stages.size()) + " stages";
        EXPECT_EQ(flags(headers->main_header()), c.main) << where;
        EXPECT_EQ(flags(headers->measure_header()), c.measure) << where;
        EXPECT_EQ(flags(headers->customization_header()), c.customization) << where;
        EXPECT_EQ(flags(headers->profile_header()), c.profiles) << where;
        EXPECT_EQ(flags(headers->measurement_header()), c.measurements) << where;
    }

    zov::persisted_file document;
    prepare(document, {5, 2});
    // With second() current, the active mark must move to the second profile element: "C AC" below
    // instead of the "AC C" of the table.
    document.current_profile = second();
    std::unique_ptr<qheaders> levels(qheaders::create(document, nullptr, R::LEVELS, {}));
    EXPECT_EQ(texts(levels->main_header()),
              (QStringList{"Configuration", "Measure", "Advanced ZOV Settings", "Summary & Upload"}));
    EXPECT_EQ(texts(levels->customization_header()),
              (QStringList{"Profiles", "Selection", "Levels", "Target"}));
    EXPECT_EQ(texts(levels->profile_header()), (QStringList{"Movies", "Music"}));
    EXPECT_EQ(flags(levels->profile_header()), "C AC");
    std::unique_ptr<qheaders> measuring(qheaders::create(document, nullptr, R::MEASUREMENT, {}));
    EXPECT_EQ(texts(measuring->measure_header()),
              (QStringList{"Select Microphone", "Measure Your System", "Review Measurements"}));
    EXPECT_EQ(texts(measuring->measurement_header()).size(), 2);
    // A profile the user never named keeps its own name.
    document.speaker_mapping.profile_names.erase(second());
    // Built anew after the name is erased, so the text comes from the changed document.
    std::unique_ptr<qheaders> unnamed(qheaders::create(document, nullptr, R::TARGETS, {}));
    EXPECT_EQ(texts(unnamed->profile_header()).at(1).toStdString(), std::string(second()->name()));
}

TEST(Headers, ChoosingAnElementRequestsItsStepAndProfileAfterTheClick) {
    zov::persisted_file document;
    prepare(document, {5, 2});
    // Declared before the headers, since their callback refers to it and must not outlive it.
    std::vector<std::pair<R, const zov::speaker_profile*>> requests;
    std::unique_ptr<qheaders> headers(
        qheaders::create(document, nullptr, R::LEVELS, [&](R step, const zov::speaker_profile* profile) {
            requests.emplace_back(step, profile);
        }));
    // Invokes the element directly, without a view or a mouse click.
    const auto choose = [](const QVariantList& list, int i) {
        qobject_cast<qheader_element*>(list.at(i).value<QObject*>())->invoke_action();
    };
    choose(headers->customization_header(), 3);
    // The request is queued, not made inside the click: nothing may arrive before the event loop
    // runs in settle().
    EXPECT_TRUE(requests.empty());
    view_rig::settle();
    choose(headers->profile_header(), 1);
    choose(headers->main_header(), 0);
    view_rig::settle();
    // The requests arrive in the order of the clicks. A step element of the customization row
    // passes no profile, a profile element keeps the step LEVELS and passes its own profile, and
    // the first main element passes first().
    EXPECT_EQ(requests, (std::vector<std::pair<R, const zov::speaker_profile*>>{
                            {R::TARGETS, nullptr}, {R::LEVELS, second()}, {R::CONFIGURATION, first()}}));
}

// Gives each test its own configuration folder, back end and view, with the document already at
// stages {5, 2}.
class HeaderView : public ::testing::Test {
protected:
    static void SetUpTestSuite() { zov::testing::prepare_views(); }

    HeaderView() {
        back_end_model_impl::options options;
        options.configuration_folder = folder.path().toStdString();
        owner = std::make_unique<back_end>(std::move(options));
        // Fills the back end's own document in place, before a step is set or a view loaded.
        prepare(owner->document(), {5, 2});
        rig.set_context_property(QStringLiteral("back_end_singleton"), owner.get());
    }

    // As if the program had started in `mode`.
    void set_mode(zov::app_mode mode) {
        // Stored and running mode are separate values. Saving alone would change only the next
        // start, so the value in effect is set as well.
        owner->settings().load().is_professional_app_mode = mode;
        owner->settings().save();
        owner->settings().in_effect.is_professional_app_mode = mode;
    }

    // Members are destroyed in reverse order: the view goes first, then the back end it refers to,
    // then the folder that holds the back end's files.
    QTemporaryDir folder;
    std::unique_ptr<back_end> owner;
    view_rig rig{QSize(1280, 160)};
};

TEST_F(HeaderView, TheAdvancedHeaderMovesTheWizardAndTheBasicOneShowsTheTitle) {
    auto settled = [&] {
        view_rig::settle();
        // No current screen counts as settled too. Queued events run first, so that work they
        // start is seen as busy here.
        return view_rig::wait_until(
            [&] { return !owner->current_screen() || !owner->current_screen()->busy(); },
            std::chrono::seconds(60));
    };
    set_mode(zov::app_mode::professional);
    // At LEVELS the customization and profile rows have elements and the measure row has none,
    // which the checks after loading rely on.
    owner->set_current_run_zov_state(R::LEVELS);
    ASSERT_TRUE(rig.load(QStringLiteral("qrc:/views/components/headers/Header.qml"),
                         {{QStringLiteral("title"), QStringLiteral("Levels")}}));
    ASSERT_NE(rig.find(QStringLiteral("headerAdvanced")), nullptr);
    EXPECT_EQ(rig.find(QStringLiteral("headerMeasure")), nullptr);
    ASSERT_NE(rig.find(QStringLiteral("headerProfiles")), nullptr);
    // Reachable and unreachable elements as the user sees them.
    EXPECT_TRUE(rig.find(QStringLiteral("Summary & Upload"))->isEnabled());
    // Measure can be reached at this step but is not the current element, so only its "current"
    // property is false.
    EXPECT_FALSE(rig.find(QStringLiteral("Measure"))->property("current").toBool());
    EXPECT_TRUE(rig.find(QStringLiteral("Levels"))->property("current").toBool());
    rig.screenshot(QStringLiteral("header_advanced_levels"));

    ASSERT_TRUE(settled());
    ASSERT_TRUE(rig.click(QStringLiteral("Target")));
    ASSERT_TRUE(
        view_rig::wait_until([&] { return owner->run_zov_state() == R::TARGETS; }, std::chrono::seconds(60)));
    // The Target element asks for a step without a profile, so the profile stays as it was.
    EXPECT_EQ(owner->document().current_profile, first());
    // The step takes header clicks once its pages are drawn.
    ASSERT_TRUE(settled());
    ASSERT_TRUE(rig.click(QStringLiteral("Music")));
    ASSERT_TRUE(view_rig::wait_until([&] { return owner->document().current_profile == second(); },
                                     std::chrono::seconds(60)));
    // Choosing a profile changes only the profile; the wizard stays at the step.
    EXPECT_EQ(owner->run_zov_state(), R::TARGETS);
    ASSERT_TRUE(settled());
    rig.screenshot(QStringLiteral("header_advanced_targets_music"));
    ASSERT_TRUE(rig.click(QStringLiteral("Advanced ZOV Settings")));
    ASSERT_TRUE(view_rig::wait_until([&] { return owner->run_zov_state() == R::SPEAKER_PROFILES; },
                                     std::chrono::seconds(60)));
    // The main element goes to the first customization step and also returns from Music to the
    // first profile.
    EXPECT_EQ(owner->document().current_profile, first());
    view_rig::settle();
    // One profile row only where profiles are chosen.
    EXPECT_EQ(rig.find(QStringLiteral("headerProfiles")), nullptr);

    // The wizard mode shows the basic header with the view's title.
    set_mode(zov::app_mode::wizard);
    // Header.qml is not loaded again: the header already on show has to change its form.
    owner->set_current_run_zov_state(R::LEVELS);
    ASSERT_TRUE(view_rig::wait_until([&] { return rig.find(QStringLiteral("headerBasic")) != nullptr; }));
    EXPECT_EQ(rig.find(QStringLiteral("headerAdvanced")), nullptr);
    // The title was handed over when the view was loaded, and the advanced header did not need it.
    EXPECT_EQ(rig.find(QStringLiteral("headerTitle"))->property("text").toString(), QStringLiteral("Levels"));
    rig.screenshot(QStringLiteral("header_basic_levels"));
}

// Preferences says its changes take effect after a restart: the mode chosen there leaves the
// running wizard's header as it is, and the next start runs in it.
TEST_F(HeaderView, AModeChosenInPreferencesWaitsForTheNextStart) {
    // Starts in the mode opposite to the one chosen below, so that a change taking effect too
    // early would show.
    set_mode(zov::app_mode::professional);
    owner->set_current_run_zov_state(R::LEVELS);
    ASSERT_TRUE(rig.load(QStringLiteral("qrc:/views/components/headers/Header.qml"),
                         {{QStringLiteral("title"), QStringLiteral("Levels")}}));
    ASSERT_NE(rig.find(QStringLiteral("headerAdvanced")), nullptr);

    // "ZOV Mode" set to Auto Mode, then Preferences closed.
    QAbstractListModel* rows = owner->application_settings();
    ASSERT_NE(rows, nullptr);
    // The row's object is read through the first custom role, as a QML delegate would get it.
    auto* mode = rows->data(rows->index(0, 0), Qt::UserRole + 1).value<QObject*>();
    ASSERT_NE(mode, nullptr);
    // Makes sure row 0 really is the mode setting before its index is changed.
    ASSERT_EQ(mode->property("label").toString(), QStringLiteral("ZOV Mode"));
    ASSERT_TRUE(mode->setProperty("index", 0));
    owner->submit_application_settings();
    // The choice has reached the stored settings, so the checks below do not pass merely because
    // nothing was saved.
    ASSERT_EQ(owner->settings().load().is_professional_app_mode, zov::app_mode::wizard);

    // The screen of LEVELS has to finish its work before the next step is requested.
    ASSERT_TRUE(
        view_rig::wait_until([&] { return !owner->current_screen()->busy(); }, std::chrono::seconds(60)));
    // A step change gives the header the occasion to switch; it must stay advanced even then.
    owner->set_current_run_zov_state(R::TARGETS);
    ASSERT_TRUE(
        view_rig::wait_until([&] { return owner->run_zov_state() == R::TARGETS; }, std::chrono::seconds(60)));
    view_rig::settle();
    EXPECT_NE(rig.find(QStringLiteral("headerAdvanced")), nullptr);
    EXPECT_EQ(rig.find(QStringLiteral("headerBasic")), nullptr);
    EXPECT_FALSE(owner->is_wizard_mode());

    // A second controller on the same folder stands for the next start: it takes its mode in
    // effect from what was saved there.
    const zov::app_settings_controller next_start(folder.path().toStdString());
    EXPECT_EQ(next_start.in_effect.is_professional_app_mode, zov::app_mode::wizard);
}

} // namespace
} // namespace zov3_qml_cpp
