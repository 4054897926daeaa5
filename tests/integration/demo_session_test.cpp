// A whole session in demonstration mode: the library finds the simulated
// devices, the processor is connected, queried, corrected, saved and erased.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "file_management/file_manager.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/lib/engine_session.h"

namespace zov::integration {
namespace {

// "speaker position" of each plan entry up to position `last` (all with 0).
std::vector<std::string> plan_entries(const persisted_file& document, int last = 0) {
    // Profiles are left out of the string, so a speaker and position planned under two profiles
    // give two equal strings. Positions count from 1, which leaves 0 free to mean no limit; with
    // last = 2 the entries of positions 1 and 2 stay.
    std::vector<std::string> out;
    for (const measurement_info& m : document.measurement_metadata.measurement_context->measurement_plan())
        if (last == 0 || m.position->index() <= last)
            out.push_back(fmt::format("{} {}", m.speaker->name(), m.position->name()));
    // The plan and the document's maps need not share an order, so both helpers sort. Duplicates
    // stay, so a missing or extra curve shows in a comparison.
    std::sort(out.begin(), out.end());
    return out;
}

// "speaker position" of each curve the document holds.
std::vector<std::string> measured_entries(const persisted_file& document) {
    // One string per stored curve, in the format of plan_entries, so the two lists compare
    // directly.
    std::vector<std::string> out;
    for (const auto& [profile, speakers] : document.measurements)
        for (const auto& [who, positions] : speakers)
            for (const auto& [position, curve] : positions)
                out.push_back(fmt::format("{} {}", who->name(), position->name()));
    std::sort(out.begin(), out.end());
    return out;
}

// The document as its file keeps it: the measurement date in whole milliseconds.
file as_saved(const persisted_file& document) {
    // Copying into the base type drops what persisted_file adds and leaves the part that documents
    // are compared by.
    file saved = document;
    // Rounds down to a multiple of 10000, as 123456789 becomes 123450000; without it an exact
    // comparison could fail on digits the file does not keep.
    saved.measurement_metadata.measurement_date -= saved.measurement_metadata.measurement_date % 10000;
    return saved;
}

// The session's document saved under `name` and read back as the open-file
// screen reads it, not yet loaded. Empty on a failure.
std::optional<persisted_file> saved_and_read_back(engine_session& session, const std::string& name) {
    testing::temp_folder folder{"engine-files"};
    file_manager files(folder.path(), session.pool);
    const std::string path = folder.prefix() + name + ".zov3";
    // EXPECT rather than ASSERT, because gtest's ASSERT returns void and does not compile in a
    // function with a result. After a failed save the open is still tried.
    EXPECT_TRUE(files.save_file(session.document, path));
    return files.open_file(path);
}

// One session carries its state through the whole test: later steps rely on what earlier ones left
// in the document, on the device and in the event log, so their order matters.
TEST(demo_session, the_processor_is_found_connected_corrected_saved_and_erased) {
    engine_session session(true, simulated_devices_only());
    // Every simulated device whose model the library supports is reported, the processor among them.
    std::vector<std::string> others;
    // Discovery reports a device under its profile's model name, which may differ from its id.
    for (const char* id : {"WV SUB10", "DV SUB12", "DV SUB10S", "VLT jc", "QLNIA100", "VLT NANO"})
        if (const target_profile* profile = session.lib->registry().find(id))
            others.emplace_back(profile->model_name());
    // An empty list would let the loop over the found devices pass without checking a thing.
    EXPECT_FALSE(others.empty());
    // Discovery also waits for these others before it is stopped, so the counts below are taken
    // after their reports.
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
    EXPECT_EQ(measured_entries(session.document), plan_entries(session.document));
    // The two comparisons pin the plan's last position at 5: a limit of 5 drops no entry, a limit
    // of 4 drops some.
    EXPECT_EQ(plan_entries(session.document, 5), plan_entries(session.document));
    EXPECT_NE(plan_entries(session.document, 4), plan_entries(session.document));
    for (const auto& [profile, stage] : session.document.profile_progress)
        EXPECT_EQ(stage, profile_stage::customizing_mappings) << profile->name();
    session.calculate();
    for (const auto& [profile, stage] : session.document.profile_progress)
        EXPECT_EQ(stage, profile_stage::done) << profile->name();
    EXPECT_FALSE(session.document.rate_filters.empty());
    // Compared with an empty list rather than tested for emptiness, so that a failure prints the
    // entries found.
    EXPECT_EQ(non_finite_values(session.document), std::vector<std::string>{});
    ASSERT_TRUE(session.upload("Evening"));
    EXPECT_TRUE(session.correction_valid());
    // The plan's profiles alone carry customisations; without one the upload fails
    // before it sends anything, so the device keeps its valid correction.
    EXPECT_LT(session.document.target_customizations_map.size(),
              session.document.speaker_mapping.profile_names.size());
    const speaker_profile* planned = session.document.profile_progress.begin()->first;
    // A copy, not a reference, since the erase destroys the map's element. It is put back before
    // the document is saved.
    const customization_info kept = session.document.target_customizations_map.at(planned);
    session.document.target_customizations_map.erase(planned);
    EXPECT_FALSE(session.upload("Evening"));
    // Both attempts have ended, the first by completing and the second by failing, while "upload
    // completed" stays at 1 to the end of the test.
    EXPECT_EQ(session.events.count("upload ended"), 2u);
    EXPECT_TRUE(session.correction_valid());
    session.document.target_customizations_map.insert_or_assign(planned, kept);

    // Saved, reopened and equal.
    testing::temp_folder folder{"engine-files"};
    worker_threadpool pool{2, std::chrono::milliseconds(50)};
    file_manager files(folder.path(), pool);
    const std::string path = folder.prefix() + "Evening.zov3";
    ASSERT_TRUE(files.save_file(session.document, path));
    const auto reopened = files.open_file(path);
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(static_cast<const file&>(*reopened) == as_saved(session.document));
    ASSERT_FALSE(files.recent_files().empty());
    EXPECT_EQ(files.recent_files().front().file_path, path);

    ASSERT_TRUE(session.erase());
    EXPECT_FALSE(session.correction_valid());
    // A second connection finds the correction gone.
    session.disconnect();
    // Reuses the device found earlier, with no new discovery or context query; the check works
    // with the context the document still holds.
    ASSERT_TRUE(session.connect(processor));
    EXPECT_FALSE(session.correction_valid());
    EXPECT_EQ(session.events.count("upload completed"), 1u);
    EXPECT_EQ(session.events.count("erase completed"), 1u);
}

TEST(demo_session, a_measurement_canceled_at_the_third_position_keeps_the_first_two_in_a_file_that_reopens) {
    engine_session session(true, simulated_devices_only());
    ASSERT_TRUE(session.open("HUX pb"));

    // The predicate cancels at the first entry of position 3, when positions 1 and 2 are finished
    // for the planned speakers.
    EXPECT_FALSE(session.measure(demonstration_microphone(),
                                 [](const measurement_info& m) { return m.position->index() == 3; }));
    EXPECT_EQ(session.events.count("measure canceled"), 1u);
    EXPECT_EQ(session.events.count("measure completed"), 0u);
    // What was measured before the cancel stays in the document, and nothing of position 3 has got
    // in.
    EXPECT_EQ(measured_entries(session.document), plan_entries(session.document, 2));
    for (const auto& [profile, stage] : session.document.profile_progress)
        EXPECT_EQ(stage, profile_stage::measuring) << profile->name();
    EXPECT_EQ(non_finite_values(session.document), std::vector<std::string>{});

    auto reopened = saved_and_read_back(session, "Unfinished");
    ASSERT_TRUE(reopened);
    // Compared before load_file, while the document is still as the file gave it.
    EXPECT_TRUE(static_cast<const file&>(*reopened) == as_saved(session.document));
    ASSERT_TRUE(reopened->load_file(session.pool, nullptr));
    for (const auto& [profile, stage] : reopened->profile_progress)
        EXPECT_EQ(stage, profile_stage::measuring) << profile->name();

    // Measuring the reopened document goes on at the third position.
    session.document = std::move(*reopened);
    // The log still holds the first run's prompts for positions 1 and 2, so the check starts after
    // the events seen up to here.
    const size_t seen = session.events.all().size();
    ASSERT_TRUE(session.measure(demonstration_microphone()));
    EXPECT_EQ(measured_entries(session.document), plan_entries(session.document));
    const auto events = session.events.all();
    for (size_t i = seen; i < events.size(); ++i) {
        const bool early = events[i].starts_with("prompt ") &&
                           (events[i].ends_with("Position 1") || events[i].ends_with("Position 2"));
        EXPECT_FALSE(early) << events[i];
    }
    // Without this the loop above would pass even if the second run had prompted for nothing.
    EXPECT_TRUE(std::any_of(events.begin() + static_cast<std::ptrdiff_t>(seen), events.end(),
                            [](const std::string& e) { return e.ends_with("Position 3"); }));
}

// A copy of the document's context with every enabled toggle of `combinations`
// switched off, as the configuration screen's user does; null when none was on.
std::unique_ptr<measurement_context> without(const persisted_file& document,
                                             const std::vector<const speaker_combination*>& combinations) {
    // Works on a clone, so the document's own context keeps its toggles until the result is
    // applied.
    auto context = document.measurement_metadata.measurement_context->clone();
    auto settings = context->customize();
    bool any = false;
    const auto off = [&](const measurement_context::customize_results::binding_list& bindings) {
        for (const auto& binding : bindings) {
            auto* toggle = dynamic_cast<basic_bool_type_erased_binding*>(binding.get());
            // Bindings that are not toggles are skipped, and so are toggles already off, so the
            // flag marks a real change.
            if (toggle == nullptr || !toggle->value.get())
                continue;
            for (const speaker_combination* c : combinations) {
                if (toggle->name.get() == c->name()) {
                    toggle->value.set(false);
                    any = true;
                }
            }
        }
    };
    // Toggles can sit in the general list or under a profile, so both are searched.
    off(settings.bindings);
    for (const auto& [profile, bindings] : settings.profile_bindings)
        off(bindings);
    // Null instead of an unchanged copy lets the tests stop when switching off had no effect.
    return any ? std::move(context) : nullptr;
}

TEST(demo_session, a_reopened_document_without_delays_takes_a_configuration_that_drops_a_speaker) {
    engine_session session(true, simulated_devices_only());
    ASSERT_TRUE(session.open("VLT jc"));
    ASSERT_FALSE(session.document.measure_delays_ms);
    const calculations::calculator_base_args args{&session.pool, nullptr, session.document.settings, nullptr};
    // Fronts and centre only, which keeps the reopening's full calculation short.
    using comb = basic_speaker_combination;
    auto fronts_and_centre = without(session.document, {comb::surrounds(), comb::backs(), comb::heights_1(),
                                                        comb::heights_2(), comb::subwoofers()});
    ASSERT_TRUE(fronts_and_centre);
    session.document.apply_configuration(args, std::move(fronts_and_centre));
    ASSERT_TRUE(session.measure(demonstration_microphone()));
    session.calculate(quick_fit_sections);
    ASSERT_EQ(session.document.current_stage(), profile_stage::done);

    auto reopened = saved_and_read_back(session, "Without delays");
    ASSERT_TRUE(reopened);
    ASSERT_TRUE(reopened->load_file(session.pool, nullptr));
    // The case under test: a finished document that holds no delays, which the new configuration
    // must cope with.
    EXPECT_TRUE(reopened->delays_ms.empty());
    ASSERT_EQ(reopened->current_stage(), profile_stage::done);
    session.document = std::move(*reopened);

    // The configuration screen offers the same context without the centre.
    const auto context = without(session.document, {comb::centers()});
    ASSERT_TRUE(context);
    const auto plan = context->measurement_plan();
    // Compares pointers, which relies on a profile or speaker being the same object in the plan
    // and in the document.
    const auto planned = [&plan](const speaker_profile* profile, const speaker* who) {
        return std::any_of(plan.begin(), plan.end(), [&](const measurement_info& m) {
            return m.profile == profile && m.speaker == who;
        });
    };
    // Applied twice: the second time it is the document's own configuration.
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        // The context is handed over to the document, so each round gets its own clone.
        ASSERT_NO_THROW(session.document.apply_configuration(args, context->clone()));
        ASSERT_FALSE(session.document.profile_progress.empty());
        // The stage falls back to calculate and not to measuring: the curves on hand already cover
        // the smaller configuration.
        for (const auto& [profile, stage] : session.document.profile_progress)
            EXPECT_EQ(stage, profile_stage::calculate) << profile->name();
    }

    session.calculate(quick_fit_sections);
    ASSERT_EQ(session.document.current_stage(), profile_stage::done);
    ASSERT_FALSE(session.document.rate_filters.empty());
    // A filter left over from the centre would have no entry in the new plan and fail here.
    for (const auto& [profile, filters] : session.document.rate_filters)
        for (const auto& [who, rates] : filters)
            EXPECT_TRUE(planned(profile, who)) << profile->name() << " " << who->name();
    EXPECT_EQ(non_finite_values(session.document), std::vector<std::string>{});
}

} // namespace
} // namespace zov::integration
