// A step's apply on the worker pool while the GUI thread keeps reading the
// open document: the job works on its own copy, which replaces the document
// on the GUI thread only when it is done.

#include <gtest/gtest.h>

#include "core/speaker_profile.h"
#include "qml_cpp/binders/bind_results.h"
#include "qml_cpp/screens/qcustomization_screen.h"
#include "tests/support/qt/view_rig.h"
#include "tests/support/ui/test_owner.h"

ZOV_DEFINE_LOGGER(apply_threads_log, "customization_apply_threads_test");

namespace zov3_qml_cpp {
namespace {

using zov::testing::view_rig;

// A step without pages whose working copy is the document's distance units.
class units_step : public qcustomization_screen {
public:
    units_step(back_end_base& owner, document_access document)
        : qcustomization_screen(owner, RUN_ZOV_STATE::LEVELS, std::move(document), apply_threads_log) {}

    zov::distance_units units = zov::distance_units::metric;

protected:
    void bind(const zov::persisted_file& document, zov::calculations::calculator_base_args&) override {
        units = document.distance_units;
        adopt_pages<QSettingsGraph>(graph_settings_bind_result{});
    }
    bool unchanged(const zov::persisted_file& document) const override {
        return units == document.distance_units;
    }
    apply_step make_apply() const override {
        return
            [units = units](zov::persisted_file& document, const zov::calculations::calculator_base_args&) {
                document.distance_units = units;
                for (int i = 0; i < 200; ++i)
                    document.levels[zov::basic_speaker_profile::profile_1()].reference_level.db_offset += 0.5;
            };
    }
};

TEST(CustomizationApplyThreads, ContinueAndADeferredLeaveApplyOnACopyWhileTheGuiReadsTheDocument) {
    zov::testing::test_owner owner;
    zov::persisted_file document;
    units_step step(owner, [&document]() -> zov::persisted_file& { return document; });
    const auto offset = [&document] {
        const zov::levels_t* levels = document.levels.try_get(zov::basic_speaker_profile::profile_1());
        return levels ? levels->reference_level.db_offset : 0.0;
    };
    for (int round = 1; round <= 5; ++round) {
        owner.moves.clear();
        owner.show(RUN_ZOV_STATE::LEVELS);
        // No pages: the step is ready at once.
        ASSERT_EQ(step.work_state(), qsub_screen::paused);
        step.continue_button()->invoke_action();
        ASSERT_TRUE(view_rig::wait_until([&] { return offset() >= 0.0 && !owner.moves.isEmpty(); }));
        EXPECT_EQ(owner.moves, (QStringList{"next"}));
        EXPECT_EQ(offset(), 200.0 * round - 100.0);

        owner.moves.clear();
        owner.show(RUN_ZOV_STATE::LEVELS);
        step.units = round % 2 ? zov::distance_units::imperial : zov::distance_units::metric;
        owner.set_current_run_zov_state(RUN_ZOV_STATE::REVIEW, nullptr);
        ASSERT_TRUE(view_rig::wait_until([&] { return offset() > 0.0 && owner.current() == nullptr; }));
        EXPECT_EQ(document.distance_units, step.units);
        EXPECT_EQ(offset(), 200.0 * round);
    }
}

} // namespace
} // namespace zov3_qml_cpp
