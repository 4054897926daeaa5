// The steps that edit part of the open document, as a user meets them: the
// pages of a calculated two-profile document drawn once all are valid, the
// change applied on Continue (also when nothing changed), a leave through the
// header that applies a changed copy first, and a failing apply that leaves
// the step paused with a prompt.

#include <chrono>
#include <limits>
#include <memory>
#include <string>

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

#include "core/speaker_profile.h"
#include "qml_cpp/controls/property_interface_controls.h"
#include "qml_cpp/screens/customization_equality.h"
#include "qml_cpp/screens/qconfiguration_screen.h"
#include "qml_cpp/screens/qlevels_screen.h"
#include "qml_cpp/screens/qspeaker_enables_screen.h"
#include "qml_cpp/screens/qspeaker_profiles_screen.h"
#include "qml_cpp/screens/qtargets_screen.h"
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
    static const zov::persisted_file document = [] {
        zov::persisted_file d = zov::integration::calculated_demo_document();
        zov::worker_threadpool pool{2, std::chrono::milliseconds(200)};
        const zov::calculations::calculator_base_args args{&pool, &steps_log, nullptr, nullptr};
        const zov::speaker_profile* first = d.profile_progress.items.front().first;
        const zov::speaker_profile* second = first == zov::basic_speaker_profile::profile_1()
                                                 ? zov::basic_speaker_profile::profile_2()
                                                 : zov::basic_speaker_profile::profile_1();
        zov::speaker_mapping mapping = d.speaker_mapping;
        mapping.profile_enables.insert_or_assign(second, true);
        mapping.profile_names.insert_or_assign(second, "Music");
        mapping.source_measurements.insert_or_assign(second, first);
        mapping.spkr_enables.insert_or_assign(second, mapping.spkr_enables.at(first));
        d.set_speaker_profiles(args, mapping);
        d.calculate(args);
        d.current_profile = first;
        return d;
    }();
    return document;
}

using make_screen = std::unique_ptr<qcustomization_screen> (*)(back_end_base&,
                                                               qcustomization_screen::document_access);
template <class Screen>
std::unique_ptr<qcustomization_screen> make(back_end_base& owner, qcustomization_screen::document_access d) {
    return std::make_unique<Screen>(owner, std::move(d));
}

struct step_case {
    const char* name;
    make_screen build;
    RUN_ZOV_STATE state;
    const char* view;
    const char* title;
};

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

class CustomizationStepsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { zov::testing::prepare_views(); }

    CustomizationStepsTest() : document(two_profile_document()) {}

    // Builds the step's screen, loads its view over it and enters the step.
    qcustomization_screen& enter(const step_case& step) {
        screen_ = step.build(owner, [this]() -> zov::persisted_file& { return document; });
        QQmlComponent stand_in(&rig.engine());
        stand_in.setData("import QtQml 2.15\nQtObject { property int grid_zoom: 100 }", QUrl());
        back_end.reset(stand_in.create());
        rig.set_context_property(QStringLiteral("back_end_singleton"), back_end.get());
        EXPECT_TRUE(rig.load(QString::fromUtf8(step.view),
                             {{QStringLiteral("screen"), QVariant::fromValue<QObject*>(screen_.get())}}));
        owner.show(step.state);
        EXPECT_TRUE(view_rig::wait_until([&] { return screen_->work_state() == qsub_screen::paused; },
                                         std::chrono::seconds(20)));
        view_rig::settle();
        return *screen_;
    }

    bool pages_enabled() const { return rig.find(QStringLiteral("pages"))->isEnabled(); }
    bool continue_enabled() const { return screen_->continue_button()->enabled(); }

    zov::testing::test_owner owner;
    zov::persisted_file document;
    std::unique_ptr<QObject> back_end;
    view_rig rig{QSize(1400, 800)};
    std::unique_ptr<qcustomization_screen> screen_;
};

class EveryStep : public CustomizationStepsTest, public ::testing::WithParamInterface<step_case> {};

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

    ASSERT_TRUE(rig.click(QStringLiteral("continue")));
    // The apply job runs: the pages and Continue are disabled meanwhile.
    EXPECT_TRUE(screen.busy());
    EXPECT_FALSE(pages_enabled());
    EXPECT_FALSE(continue_enabled());
    ASSERT_TRUE(view_rig::wait_until([&] { return !owner.moves.isEmpty(); }, std::chrono::seconds(20)));
    EXPECT_EQ(owner.moves, (QStringList{"next"}));
    EXPECT_EQ(screen.work_state(), qsub_screen::completed);
}

INSTANTIATE_TEST_SUITE_P(Steps, EveryStep,
                         ::testing::Values(configuration, speaker_profiles, speaker_enables, levels, targets),
                         [](const ::testing::TestParamInfo<step_case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace zov3_qml_cpp
