// The steps that edit part of the open document, as a user meets them: the
// pages of a calculated two-profile document drawn once all are valid, the
// change applied on Continue (also when nothing changed), a leave through the
// header that applies a changed copy first, and a failing apply that leaves
// the step paused with a prompt.

#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

#include "core/speaker.h"
#include "core/speaker_profile.h"
#include "qml_cpp/controls/property_interface_controls.h"
#include "qml_cpp/screens/customization_equality.h"
#include "qml_cpp/screens/qconfiguration_screen.h"
#include "qml_cpp/screens/qlevels_screen.h"
#include "qml_cpp/screens/qspeaker_enables_screen.h"
#include "qml_cpp/screens/qspeaker_profiles_screen.h"
#include "qml_cpp/screens/qtargets_screen.h"
#include "tests/support/core/pool_gate.h"
#include "tests/support/lib/demo_document.h"
#include "tests/support/qt/view_rig.h"
#include "tests/support/ui/qml_setup.h"
#include "tests/support/ui/test_owner.h"

ZOV_DEFINE_LOGGER(steps_log, "customization_steps_test");

namespace zov3_qml_cpp {
namespace {

using zov::testing::view_rig;

// The calculated demonstration document with a second profile, "Music",
// that uses the first profile's measurements; both calculated.
const zov::persisted_file& two_profile_document() {
    // Built on the first call and kept for the whole run, so the calculation is paid for once. It
    // is const and shared, so a test that edits must work on its own copy.
    static const zov::persisted_file document = [] {
        zov::persisted_file d = zov::integration::calculated_demo_document();
        // args below keeps the address of this pool, so the pool has to outlive both calls that
        // take args.
        zov::worker_threadpool pool{2, std::chrono::milliseconds(200)};
        const zov::calculations::calculator_base_args args{&pool, &steps_log, nullptr, nullptr};
        // Picks a profile that differs from the one already there: when the first is profile_1 the
        // second is profile_2, otherwise it is profile_1. The same pointer twice would overwrite
        // the first profile's entries instead of adding a profile.
        const zov::speaker_profile* first = d.profile_progress.items.front().first;
        const zov::speaker_profile* second = first == zov::basic_speaker_profile::profile_1()
                                                 ? zov::basic_speaker_profile::profile_2()
                                                 : zov::basic_speaker_profile::profile_1();
        zov::speaker_mapping mapping = d.speaker_mapping;
        mapping.profile_enables.insert_or_assign(second, true);
        mapping.profile_names.insert_or_assign(second, "Music");
        // The key is the profile that borrows and the value is the one it borrows from. The
        // borrowing tests check this entry before they rely on it.
        mapping.source_measurements.insert_or_assign(second, first);
        mapping.spkr_enables.insert_or_assign(second, mapping.spkr_enables.at(first));
        // The mapping goes into the document before calculate runs, because the second profile has
        // to be known by then to get results of its own.
        d.set_speaker_profiles(args, mapping);
        d.calculate(args);
        // Makes the starting profile explicit, so tests that read current_profile begin on the one
        // with its own measurements.
        d.current_profile = first;
        return d;
    }();
    return document;
}

using make_screen = std::unique_ptr<qcustomization_screen> (*)(back_end_base&,
                                                               qcustomization_screen::document_access);
// Turns a screen type into a plain function pointer of type make_screen. This lets a step_case
// hold the choice of screen as data, while callers see just the common base class.
template <class Screen>
std::unique_ptr<qcustomization_screen> make(back_end_base& owner, qcustomization_screen::document_access d) {
    return std::make_unique<Screen>(owner, std::move(d));
}

// One row of the step table. The strings are literals, so copying a row into a test parameter
// leaves its pointers valid. The name also ends up in the test's name and in the screenshot file
// names, so it must be unique and made of letters, digits and underscores.
struct step_case {
    const char* name;
    make_screen build;
    RUN_ZOV_STATE state;
    const char* view;
    const char* title;
};

// The state must be the one under which the owner shows this screen, or the wait in enter runs
// out. The title is compared with the text of the view's own title item.
const step_case configuration{"configuration", make<qconfiguration_screen>, RUN_ZOV_STATE::CONFIGURATION,
                              "qrc:/views/zov/Configuration.qml", "Configuration"};
const step_case speaker_profiles{"speaker_profiles", make<qspeaker_profiles_screen>,
                                 RUN_ZOV_STATE::SPEAKER_PROFILES,
                                 "qrc:/views/zov/customization/SpeakerProfile.qml", "Speaker Profile"};
const step_case speaker_enables{"speaker_enables", make<qspeaker_enables_screen>,
                                RUN_ZOV_STATE::SPEAKER_ENABLES,
                                "qrc:/views/zov/customization/SpeakerEnables.qml", "Speaker Selection"};
const step_case levels{"levels", make<qlevels_screen>, RUN_ZOV_STATE::LEVELS,
                       "qrc:/views/zov/customization/Levels.qml", "Levels"};
const step_case targets{"targets", make<qtargets_screen>, RUN_ZOV_STATE::TARGETS,
                        "qrc:/views/zov/customization/Targets.qml", "Targets"};

// Holds one step's owner, document, view and screen for the length of a test. Tests start from
// equal documents, whatever an earlier test applied to its copy.
class CustomizationStepsTest : public ::testing::Test {
protected:
    // Runs once before the first test of a suite. The derived fixtures are suites of their own and
    // inherit it, so the preparation is asked for more than once in a full run.
    static void SetUpTestSuite() { zov::testing::prepare_views(); }

    CustomizationStepsTest() : document(two_profile_document()) {}

    // Builds the step's screen, loads its view over it and enters the step.
    qcustomization_screen& enter(const step_case& step) {
        // The accessor returns the fixture's member by reference, so a change a test makes to
        // document after entering is seen by the screen, and an applied change can be read back
        // from document.
        screen_ = step.build(owner, [this]() -> zov::persisted_file& { return document; });
        // A small QML object in place of the real back end, with a zoom that starts at 100 and
        // moves in steps of 10. The component may go at the end of this function; the object it
        // creates is kept in back_end.
        QQmlComponent stand_in(&rig.engine());
        stand_in.setData("import QtQml 2.15\nQtObject { property int grid_zoom: 100\n"
                         "function increase_grid_zoom() { grid_zoom += 10 }\n"
                         "function decrease_grid_zoom() { grid_zoom -= 10 } }",
                         QUrl());
        back_end.reset(stand_in.create());
        // Set before the view is loaded, so the name already resolves while the view is being
        // created.
        rig.set_context_property(QStringLiteral("back_end_singleton"), back_end.get());
        EXPECT_TRUE(rig.load(QString::fromUtf8(step.view),
                             {{QStringLiteral("screen"), QVariant::fromValue<QObject*>(screen_.get())}}));
        // Shown after the load, since a step can stay busy until its views report that they are
        // set up. The configuration step does so: it reaches paused after its last room is ready.
        owner.show(step.state);
        // The twenty seconds are an upper limit; the wait ends as soon as the step is paused.
        // These checks are EXPECT because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(view_rig::wait_until([&] { return screen_->work_state() == qsub_screen::paused; },
                                         std::chrono::seconds(20)));
        view_rig::settle();
        return *screen_;
    }

    // Looks at the item in the loaded view, whereas continue_enabled asks the screen's button.
    // Together they cover both sides, and this one needs a view loaded through enter.
    bool pages_enabled() const { return rig.find(QStringLiteral("pages"))->isEnabled(); }
    bool continue_enabled() const { return screen_->continue_button()->enabled(); }

    // Members are destroyed from the bottom up. The screen goes first, while the owner and
    // document it refers to still exist, and the rig goes before back_end, which its context
    // property points to. Keep this order when adding members.
    zov::testing::test_owner owner;
    zov::persisted_file document;
    std::unique_ptr<QObject> back_end;
    view_rig rig{QSize(1400, 800)};
    std::unique_ptr<qcustomization_screen> screen_;
};

class EveryStep : public CustomizationStepsTest, public ::testing::WithParamInterface<step_case> {};

// Checks three moments in turn: the idle step, the step while its apply job is held back, and the
// step after the move.
TEST_P(EveryStep, ShowsItsPagesThenContinueAppliesAnUnchangedCopyAndMovesOn) {
    const step_case& step = GetParam();
    qcustomization_screen& screen = enter(step);
    ASSERT_NE(screen.settings(), nullptr);
    EXPECT_GT(screen.settings()->rowCount(), 0);
    EXPECT_EQ(rig.find(QStringLiteral("title"))->property("text").toString(), QString::fromUtf8(step.title));
    EXPECT_TRUE(pages_enabled());
    EXPECT_TRUE(continue_enabled());
    view_rig::settle();
    rig.screenshot(QString::fromUtf8(step.name));

    {
        // The pool is held, so the apply job cannot end before the view is looked at.
        const zov::testing::pool_gate gate(owner.pool());
        ASSERT_TRUE(rig.click(QStringLiteral("continue")));
        EXPECT_TRUE(screen.busy());
        EXPECT_FALSE(pages_enabled());
        EXPECT_FALSE(continue_enabled());
        rig.screenshot(QString::fromUtf8(step.name) + QStringLiteral("_applying"));
    }
    // The gate ended with the block above, so the job can finish now. Inside that block this wait
    // would time out.
    ASSERT_TRUE(view_rig::wait_until([&] { return !owner.moves.isEmpty(); }, std::chrono::seconds(20)));
    // The whole list is compared, so a second move or a different target would fail as well.
    EXPECT_EQ(owner.moves, (QStringList{"next"}));
    EXPECT_EQ(screen.work_state(), qsub_screen::completed);
}

// "Music" takes the first profile's measurements: its steps show the speakers of those.
class StepOfABorrowingProfile : public EveryStep {};

// The profile is switched before the step is entered, so the pages are built for the borrowing
// profile from the start.
TEST_P(StepOfABorrowingProfile, ShowsThePagesOfTheMeasurementsItTakesAndMovesOn) {
    // The second profile was added last, so it is at the back. The two checks below confirm that
    // it borrows and has no combined curves of its own, which means the pages have to come from
    // the source profile.
    const zov::speaker_profile* music = document.profile_progress.items.back().first;
    ASSERT_NE(document.speaker_mapping.source_measurements.at(music), music);
    ASSERT_FALSE(document.combined_curves.contains(music));
    document.current_profile = music;
    qcustomization_screen& screen = enter(GetParam());
    EXPECT_FALSE(owner.prompt().active()) << owner.prompt().message().toStdString();
    ASSERT_NE(screen.settings(), nullptr);
    EXPECT_GT(screen.settings()->rowCount(), 1);
    rig.screenshot(QString::fromUtf8(GetParam().name) + QStringLiteral("_borrowing_profile"));
    ASSERT_TRUE(rig.click(QStringLiteral("continue")));
    ASSERT_TRUE(view_rig::wait_until([&] { return !owner.moves.isEmpty(); }, std::chrono::seconds(20)));
    EXPECT_EQ(owner.moves, (QStringList{"next"}));
    EXPECT_FALSE(owner.prompt().active()) << owner.prompt().message().toStdString();
}

// Own measurements or another profile's: an unchanged selection recalculates nothing.
TEST_F(CustomizationStepsTest, AnUnchangedSelectionKeepsTheResultsOfEveryProfile) {
    enter(speaker_enables);
    ASSERT_TRUE(rig.click(QStringLiteral("continue")));
    ASSERT_TRUE(view_rig::wait_until([&] { return !owner.moves.isEmpty(); }, std::chrono::seconds(20)));
    // Guards the loop below, which would pass without checking anything if the map were empty.
    ASSERT_EQ(document.profile_progress.size(), 2u);
    for (const auto& [profile, stage] : document.profile_progress)
        EXPECT_EQ(stage, zov::progress_stage::done) << profile->name();
}

TEST_F(CustomizationStepsTest, AHeaderJumpLeavesAtOnceUnchangedAndAppliesAChangedLevelFirst) {
    // One screen goes through three visits here: a leave without changes, a leave that has to
    // apply first, and a plain Continue. The moves are cleared between visits so that each list
    // shows one visit.
    qcustomization_screen& screen = enter(levels);
    const zov::speaker_profile* profile = document.current_profile;
    const double before = document.levels.at(profile).reference_level.db_offset;

    // Unchanged: the step is left at once, and no job runs.
    owner.set_current_run_zov_state(RUN_ZOV_STATE::REVIEW, nullptr);
    EXPECT_EQ(owner.current(), nullptr);
    // The fixture still owns the screen after the leave, so it can be asked here and shown again
    // below.
    EXPECT_FALSE(screen.busy());
    EXPECT_EQ(owner.moves, (QStringList{"RUN_ZOV_STATE.REVIEW"}));

    // Changed: the user raises the level by 5 dB, then jumps away.
    owner.moves.clear();
    owner.show(RUN_ZOV_STATE::LEVELS);
    ASSERT_TRUE(view_rig::wait_until([&] { return screen.work_state() == qsub_screen::paused; }));
    // The static_cast is unchecked and holds because the levels step keeps its pages in a vector
    // of this type. The first setting on the first page is the reference level; the qobject_cast
    // gives null if another kind of control stands there, and the test stops.
    auto* page = static_cast<qt_vector<QSettingsGraph>*>(screen.settings())->items().front().get();
    auto* level = qobject_cast<QPISlider*>(page->settings_list().items().front().get());
    ASSERT_NE(level, nullptr);
    level->set_value(before + 5.0);
    owner.set_current_run_zov_state(RUN_ZOV_STATE::REVIEW, nullptr);
    // The apply runs first; the step stays, its pages and Continue disabled.
    EXPECT_EQ(owner.current(), &screen);
    // Nothing waits between the jump and these checks, so the GUI thread has had no chance to take
    // in the end of the job. That is why the document still holds the old level below.
    EXPECT_TRUE(screen.busy());
    EXPECT_FALSE(pages_enabled());
    EXPECT_FALSE(continue_enabled());
    EXPECT_EQ(document.levels.at(profile).reference_level.db_offset, before);
    ASSERT_TRUE(view_rig::wait_until([&] { return owner.current() == nullptr; }, std::chrono::seconds(20)));
    EXPECT_EQ(document.levels.at(profile).reference_level.db_offset, before + 5.0);
    // The jump that was held back goes ahead with its own target once the apply is done, so the
    // list holds REVIEW and not "next".
    EXPECT_EQ(owner.moves, (QStringList{"RUN_ZOV_STATE.REVIEW"}));

    // A later visit's Continue moves on; the old leave is not replayed.
    owner.moves.clear();
    owner.show(RUN_ZOV_STATE::LEVELS);
    ASSERT_TRUE(view_rig::wait_until([&] { return screen.work_state() == qsub_screen::paused; }));
    ASSERT_TRUE(rig.click(QStringLiteral("continue")));
    ASSERT_TRUE(view_rig::wait_until([&] { return !owner.moves.isEmpty(); }, std::chrono::seconds(20)));
    EXPECT_EQ(owner.moves, (QStringList{"next"}));
}

TEST_F(CustomizationStepsTest, ASaveTakesTheChangesOnACopyAndALeaveThatStaysLetsLaterEditsApply) {
    qcustomization_screen& screen = enter(levels);
    const zov::speaker_profile* profile = document.current_profile;
    const double before = document.levels.at(profile).reference_level.db_offset;
    std::shared_ptr<const zov::persisted_file> shown;
    // The document arrives later through this callback, so a non-null shown doubles as the signal
    // that the wait below looks for.
    const auto take = [&](std::shared_ptr<const zov::persisted_file> d) { shown = std::move(d); };
    // Nothing changed: the open document is what is shown.
    EXPECT_FALSE(screen.shown_document(take));

    auto* page = static_cast<qt_vector<QSettingsGraph>*>(screen.settings())->items().front().get();
    auto* level = qobject_cast<QPISlider*>(page->settings_list().items().front().get());
    ASSERT_NE(level, nullptr);
    level->set_value(before + 5.0);
    ASSERT_TRUE(screen.shown_document(take));
    ASSERT_TRUE(view_rig::wait_until([&] { return shown != nullptr; }, std::chrono::seconds(20)));
    EXPECT_EQ(shown->levels.at(profile).reference_level.db_offset, before + 5.0);
    // The step and the document it is bound to stay as they were.
    EXPECT_EQ(document.levels.at(profile).reference_level.db_offset, before);
    EXPECT_EQ(screen.work_state(), qsub_screen::paused);
    EXPECT_TRUE(owner.moves.isEmpty());

    // A command that applies first but then stays on the step (its save dialog was dismissed).
    bool ran = false;
    // A true result means the step has taken over the leave: it applies the changes first and then
    // runs the command. This command does not move anywhere, so the step has to become usable
    // again afterwards.
    ASSERT_TRUE(screen.intercept_leave([&] { ran = true; }));
    ASSERT_TRUE(view_rig::wait_until([&] { return ran; }, std::chrono::seconds(20)));
    EXPECT_EQ(document.levels.at(profile).reference_level.db_offset, before + 5.0);
    // The user edits again: the next leave applies that too.
    ASSERT_TRUE(view_rig::wait_until([&] { return screen.work_state() == qsub_screen::paused; }));
    // This is the same control as before the apply, so the step must keep its pages when it
    // returns to paused. The document goes from before + 5 to before + 2 here, which shows that
    // the second edit is applied too.
    level->set_value(before + 2.0);
    owner.set_current_run_zov_state(RUN_ZOV_STATE::REVIEW, nullptr);
    ASSERT_TRUE(view_rig::wait_until([&] { return owner.current() == nullptr; }, std::chrono::seconds(20)));
    EXPECT_EQ(document.levels.at(profile).reference_level.db_offset, before + 2.0);
}

TEST_F(CustomizationStepsTest, AFailingApplyLeavesTheStepPausedWithAPromptAndContinueRetries) {
    // The step is entered before the stray profile is added, so its working enables are taken
    // without that profile and the two no longer match when the job runs.
    qcustomization_screen& screen = enter(speaker_enables);
    // A profile the working enables do not know: the apply job stops.
    document.profile_progress.insert_or_assign(zov::basic_speaker_profile::profile_3(),
                                               zov::progress_stage::customizing_enables);
    ASSERT_TRUE(rig.click(QStringLiteral("continue")));
    ASSERT_TRUE(view_rig::wait_until([&] { return owner.prompt().active(); }, std::chrono::seconds(20)));
    EXPECT_EQ(owner.prompt().title(), QStringLiteral("Error"));
    EXPECT_EQ(screen.work_state(), qsub_screen::paused);
    EXPECT_TRUE(pages_enabled());
    EXPECT_TRUE(continue_enabled());
    EXPECT_TRUE(owner.moves.isEmpty());
    // Without the stray profile, Continue applies and moves on.
    owner.prompt().primary_button()->invoke_action();
    // The screen reaches the document through the accessor, so the repair counts for the next
    // press without entering the step again.
    document.profile_progress.erase(zov::basic_speaker_profile::profile_3());
    ASSERT_TRUE(rig.click(QStringLiteral("continue")));
    ASSERT_TRUE(view_rig::wait_until([&] { return !owner.moves.isEmpty(); }, std::chrono::seconds(20)));
    EXPECT_EQ(owner.moves, (QStringList{"next"}));
}

TEST_F(CustomizationStepsTest, TheZoomKeysAndButtonsChangeTheGridZoom) {
    enter(targets);
    rig.key(Qt::Key_Plus);
    EXPECT_EQ(back_end->property("grid_zoom").toInt(), 110);
    rig.key(Qt::Key_Minus);
    rig.key(Qt::Key_Minus);
    EXPECT_EQ(back_end->property("grid_zoom").toInt(), 90);
    ASSERT_TRUE(rig.click(QStringLiteral("zoomIn")));
    EXPECT_EQ(back_end->property("grid_zoom").toInt(), 100);
    ASSERT_TRUE(rig.click(QStringLiteral("zoomOut")));
    EXPECT_EQ(back_end->property("grid_zoom").toInt(), 90);
}

// Without a view: the rooms report readiness by hand.
TEST_F(CustomizationStepsTest, TheRoomsAreDrawnOnceAfterTheLastRoomIsSetUp) {
    qconfiguration_screen screen(owner, [this]() -> zov::persisted_file& { return document; });
    owner.show(RUN_ZOV_STATE::CONFIGURATION);
    const auto& pages = static_cast<qt_vector<qsettings_room_3d>*>(screen.settings())->items();
    // With at least two rooms there is a moment when some are ready and the last is not, which is
    // the state this test is about.
    ASSERT_GE(pages.size(), 2u);
    qt_3d_room* last = pages.back()->room();
    EXPECT_TRUE(screen.busy());
    // Stops one short of the end: with two pages just index 0 is set up, and the last room is left
    // for the step below.
    for (std::size_t i = 0; i + 1 < pages.size(); ++i)
        pages[i]->room()->setup(true);
    // One room view is not ready yet: nothing drawn, Continue disabled.
    EXPECT_TRUE(screen.busy());
    EXPECT_FALSE(screen.continue_button()->enabled());
    EXPECT_TRUE(pages.front()->room()->speakers().isEmpty());
    // The last report draws the rooms and pauses the step within this call, which is why no wait
    // follows.
    last->setup(true);
    EXPECT_EQ(screen.work_state(), qsub_screen::paused);
    EXPECT_TRUE(screen.continue_button()->enabled());
    EXPECT_FALSE(pages.front()->room()->speakers().isEmpty());
    // A room view made again does not draw them again.
    pages.front()->room()->set_speakers({});
    // Ready, gone and ready again is what a room view made anew reports. The speakers were emptied
    // just before, so a second drawing would show up as a list that is filled again.
    last->setup(false);
    last->setup(true);
    EXPECT_TRUE(pages.front()->room()->speakers().isEmpty());
    EXPECT_EQ(screen.work_state(), qsub_screen::paused);
    // This screen is a local and is destroyed before the fixture's owner, so the step is ended
    // here first.
    screen.deactivate();
}

TEST_F(CustomizationStepsTest, EachStepHasItsHelp) {
    // The screens are built but not entered: help has to work without a view or a running step.
    qconfiguration_screen configuration_step(owner, [this]() -> zov::persisted_file& { return document; });
    qspeaker_profiles_screen profiles_step(owner, [this]() -> zov::persisted_file& { return document; });
    qspeaker_enables_screen enables_step(owner, [this]() -> zov::persisted_file& { return document; });
    qlevels_screen levels_step(owner, [this]() -> zov::persisted_file& { return document; });
    qtargets_screen targets_step(owner, [this]() -> zov::persisted_file& { return document; });
    const std::pair<qscreen_base*, const char*> cases[] = {
        {&configuration_step, "Configuration Help"},
        {&profiles_step, "Speaker Profile(s) Help"},
        {&enables_step, "Speaker Selection Help"},
        {&levels_step, "Speaker Levels Help"},
        {&targets_step, "Target Help"},
    };
    for (const auto& [screen, title] : cases) {
        screen->show_help();
        EXPECT_EQ(owner.prompt().title(), QString::fromUtf8(title));
        EXPECT_TRUE(owner.prompt().primary_button()->visible()) << title;
        EXPECT_FALSE(owner.prompt().secondary_button()->visible()) << title;
        // Closes the prompt, so the next screen's help opens on an idle one.
        owner.prompt().primary_button()->invoke_action();
    }
}

// The comparison is a function, so each case builds its own values when the loop reaches it, and
// the text names the case if it fails. Some of them capture locals of the test by reference and
// must be run inside it.
struct equality_case {
    const char* what;
    bool equal;
    std::function<bool()> compare;
};

TEST(CustomizationEquality, NumbersWithinTheToleranceListsInOrderPointersExactly) {
    const zov::speaker* const left = zov::basic_speaker::front_left();
    const zov::speaker* const right = zov::basic_speaker::front_right();
    // Gives each listed speaker the same entry, so two results can differ just in the reference
    // level, in which speakers they hold and in the order these were inserted.
    const auto levels_with = [](double reference, std::initializer_list<const zov::speaker*> order) {
        zov::levels_t levels;
        levels.reference_level = {reference, 0.5};
        for (const zov::speaker* s : order)
            levels.speaker_level.insert_or_assign(s, zov::level_entry{70.0, -1.0});
        return levels;
    };
    const equality_case cases[] = {
        {"doubles 1e-15 apart", true, [] { return equality::same(75.0, 75.0 + 1e-15); }},
        {"doubles 1e-12 apart", false, [] { return equality::same(75.0, 75.0 + 1e-12); }},
        {"frequencies", false, [] { return equality::same(zov::freq_t{80}, zov::freq_t{81}); }},
        {"levels 1e-15 apart", true,
         [&] {
             return equality::same(levels_with(75.0, {left, right}),
                                   levels_with(75.0 + 1e-15, {left, right}));
         }},
        {"levels 1e-12 apart", false,
         [&] { return equality::same(levels_with(75.0, {left}), levels_with(75.0 + 1e-12, {left})); }},
        {"speakers in another order", false,
         [&] {
             // Both sides hold the same speakers with the same values, so the order alone makes
             // them unequal.
             return equality::same(levels_with(75.0, {left, right}), levels_with(75.0, {right, left}));
         }},
        {"one speaker fewer", false,
         [&] {
             return equality::same(levels_with(75.0, {left, right}), levels_with(75.0, {left}));
         }},
        {"another profile pointer", false,
         [] {
             // Under the same key one side borrows from profile_1 and the other uses profile_2
             // itself. Profiles are told apart by their pointer, with no tolerance.
             zov::speaker_mapping a, b;
             a.source_measurements.insert_or_assign(zov::basic_speaker_profile::profile_2(),
                                                    zov::basic_speaker_profile::profile_1());
             b.source_measurements.insert_or_assign(zov::basic_speaker_profile::profile_2(),
                                                    zov::basic_speaker_profile::profile_2());
             return equality::same(a, b);
         }},
        {"another name", false,
         [] {
             zov::speaker_mapping a, b;
             a.profile_names.insert_or_assign(zov::basic_speaker_profile::profile_1(), "Movies");
             b.profile_names.insert_or_assign(zov::basic_speaker_profile::profile_1(), "Music");
             return equality::same(a, b);
         }},
        {"another slope", false,
         [] {
             // The room gains differ by an amount that the last case accepts as equal, so the
             // unequal result here comes from the slope, flat on one side and small on the other.
             // The null key is simply the same key on both sides.
             zov::customization_info a, b;
             a.room_curve.room_gain_level = 1.5;
             b.room_curve.room_gain_level = 1.5 + 1e-15;
             zov::speaker_info_t slope{zov::freq_t{80}, zov::speaker_info_t::flat, 0.7, zov::freq_t{500}};
             a.speaker_combination_infos.insert_or_assign(nullptr, slope);
             slope.high_pass_order_ordinal = zov::speaker_info_t::small;
             b.speaker_combination_infos.insert_or_assign(nullptr, slope);
             return equality::same(a, b);
         }},
        {"room curve 1e-15 apart", true,
         [] {
             // Doubles near 1.5 lie about 2.2e-16 apart, so adding 1e-15 gives a different number,
             // and the two sides are equal thanks to the tolerance alone.
             zov::customization_info a, b;
             a.room_curve.room_gain_level = 1.5;
             b.room_curve.room_gain_level = 1.5 + 1e-15;
             return equality::same(a, b);
         }},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.compare(), c.equal) << c.what;
}

// Names each run after its step, so a failure ends in "levels" and not in an index.
std::string step_name(const ::testing::TestParamInfo<step_case>& info) {
    return info.param.name;
}

// Just these two steps run with the borrowing profile. The fixture derives from EveryStep but is a
// suite of its own, so the tests written for EveryStep are not repeated here.
INSTANTIATE_TEST_SUITE_P(Steps, StepOfABorrowingProfile, ::testing::Values(levels, targets), step_name);

// A new step is covered by adding its step_case to this list; the shared prefix is fine because
// the suites have different names.
INSTANTIATE_TEST_SUITE_P(Steps, EveryStep,
                         ::testing::Values(configuration, speaker_profiles, speaker_enables, levels, targets),
                         step_name);

} // namespace
} // namespace zov3_qml_cpp
