// A whole session in demonstration mode: the library finds the simulated
// devices, the processor is connected, queried, corrected, saved and erased.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "file_management/file_manager.h"
#include "tests/integration/engine_session.h"
#include "tests/support/core/temp_folder.h"

namespace zov::integration {
namespace {

TEST(demo_session, the_processor_is_found_connected_corrected_saved_and_erased) {
    engine_session session(true, simulated_devices_only());
    // Every simulated device whose model the library supports is reported, the processor among them.
    std::vector<std::string> others;
    // Discovery reports a device under its profile's model name, which may differ from its id.
    for (const char* id : {"WV SUB10", "DV SUB12", "DV SUB10S", "VLT jc", "QLNIA100", "VLT NANO"})
        if (const target_profile* profile = session.lib->registry().find(id))
            others.emplace_back(profile->model_name());
    EXPECT_FALSE(others.empty());
    const auto processor = session.discover("HUX pb", others);
    ASSERT_TRUE(processor);
    EXPECT_TRUE(processor->is_state_3());
    for (const std::string& model : others)
        EXPECT_EQ(session.events.count("found " + model), 1u) << model;

    ASSERT_TRUE(session.connect(processor));
    EXPECT_EQ(session.holder->profile->model_name(), "HUX pb");
    EXPECT_TRUE(session.holder->is_demo);
    ASSERT_TRUE(session.query_context());
    EXPECT_EQ(session.document.measurement_metadata.model_name, "HUX pb");
    EXPECT_FALSE(session.document.measurement_metadata.measurement_context->measurement_plan().empty());
    EXPECT_FALSE(session.correction_valid());

    ASSERT_TRUE(session.measure(demonstration_microphone()));
    EXPECT_EQ(session.events.count("measure completed"), session.document.speaker_profiles().size());
    for (const auto& [profile, speakers] : session.document.measurements) {
        EXPECT_EQ(session.document.profile_progress.at(profile), profile_stage::customizing_mappings);
        for (const auto& [who, positions] : speakers)
            EXPECT_EQ(positions.size(), 5u) << profile->name() << " " << who->name();
    }
    session.calculate();
    for (const auto& [profile, stage] : session.document.profile_progress)
        EXPECT_EQ(stage, profile_stage::done) << profile->name();
    EXPECT_FALSE(session.document.rate_filters.empty());
    EXPECT_EQ(non_finite_values(session.document), std::vector<std::string>{});
    ASSERT_TRUE(session.upload("Evening"));
    EXPECT_TRUE(session.correction_valid());

    // Saved, reopened and equal.
    testing::temp_folder folder{"engine-files"};
    worker_threadpool pool{2, std::chrono::milliseconds(50)};
    file_manager files(folder.path(), pool);
    const std::string path = folder.prefix() + "Evening.zov3";
    ASSERT_TRUE(files.save_file(session.document, path));
    const auto reopened = files.open_file(path);
    ASSERT_TRUE(reopened);
    // The file keeps the measurement date in whole milliseconds.
    file saved = session.document;
    saved.measurement_metadata.measurement_date -= saved.measurement_metadata.measurement_date % 10000;
    EXPECT_TRUE(static_cast<const file&>(*reopened) == saved);
    ASSERT_FALSE(files.recent_files().empty());
    EXPECT_EQ(files.recent_files().front().file_path, path);

    ASSERT_TRUE(session.erase());
    EXPECT_FALSE(session.correction_valid());
    // A second connection finds the correction gone.
    session.disconnect();
    ASSERT_TRUE(session.connect(processor));
    EXPECT_FALSE(session.correction_valid());
    EXPECT_EQ(session.events.count("upload completed"), 1u);
    EXPECT_EQ(session.events.count("erase completed"), 1u);
}

} // namespace
} // namespace zov::integration
