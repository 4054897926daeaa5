// The firmware-only profile: nothing measured, uploaded or erased, only the
// firmware version read, nothing ever offered, and exclusive control around a
// file update.

#include "profiles/fw_only.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/version_t.h"
#include "device/firmware/base_firmware_manager.h"
#include "tests/support/profiles/vlt_gen3_road_support.h"

namespace zov {
namespace {

using namespace std::chrono_literals;
using texts = std::vector<std::string>;

const fw_only& profile = fw_only_models::dwk_fw1;

// Null and empty differ here: what the profile cannot do returns null, while the power-on and
// keep-alive lists exist with no commands in them, so a caller can run those two without a check.
TEST(fw_only, only_the_firmware_version_is_offered_and_nothing_is_measured) {
    EXPECT_EQ(profile.property_names(), (std::vector<std::string_view>{"firmware_version"}));
    EXPECT_EQ(profile.lookup_property("zov_eq"), nullptr);
    // The context comes from another profile and is a filled one, so the null result does not
    // depend on missing input.
    EXPECT_TRUE(profile.save_measurement_context(gen3_test::upload_document(3).context).is_null());
    EXPECT_EQ(profile.load_measurement_context(nlohmann::json::object()), nullptr);
    auto [gen, context] = profile.pre_measurement_commands();
    EXPECT_EQ(gen, nullptr);
    EXPECT_EQ(context, nullptr);
    EXPECT_EQ(profile.pre_quick_measurement_commands().first, nullptr);
    EXPECT_EQ(profile.upload_commands("x", nullptr, {}, {}, {}, {}, {}, {}, {}, {}), nullptr);
    EXPECT_EQ(profile.erase_commands(), nullptr);
    EXPECT_EQ(profile.power_on_commands()->size(), 0u);
    EXPECT_EQ(profile.keep_alive_commands()->size(), 0u);
    EXPECT_EQ(profile.get_pairing_manager(), nullptr);
    EXPECT_EQ(profile.make_self_update_fw_manager(), nullptr);

    const measurement_settings& s = *profile.measurement_settings();
    EXPECT_FALSE(s.supports_measurement || s.option_flag_1 || s.has_phase_filter);
    // One sum stands for three checks: it is 0 when sweep length, sample rate and filter count are
    // all 0.
    EXPECT_EQ(s.sweep_length + s.sample_rate + static_cast<unsigned>(s.max_filters), 0u);
    EXPECT_TRUE(s.speakers.empty() && s.speaker_profiles.empty());
}

TEST(fw_only, no_version_is_ever_offered_an_update) {
    firmware_manager& manager = *profile.fw_manager();
    // The bundled version is 0.0.0 and no version is lower, so even the lowest installed one finds
    // nothing newer. Only 0.0.0 itself counts as bundled.
    for (const version_t v : {version_t(0, 0, 0), version_t(0, 0, 1), version_t(9, 99, 9999)}) {
        SCOPED_TRACE(v.to_string());
        EXPECT_FALSE(manager.update_offer(property_value{v}).newer);
        EXPECT_EQ(manager.is_bundled_version(property_value{v}), v == version_t(0, 0, 0));
    }
    EXPECT_FALSE(manager.has_minimum_version_check());
}

TEST(fw_only, an_update_takes_control_for_fifteen_seconds_and_releases_it_after) {
    auto [start, stop, context] = profile.fw_manager()->make_update();
    // The three parts are dereferenced below, so the test has to stop here if one is null.
    ASSERT_TRUE(start && stop && context);
    EXPECT_EQ(gen3_test::wire_texts(*start), (texts{"CTRL1;"}));
    EXPECT_EQ(gen3_test::wire_texts(*stop), (texts{"CTRL0;"}));
    // Reading the texts above must leave the generator able to start again, since next() is
    // expected to give the first command. Only taking control gets the long timeout, the release
    // uses the default.
    EXPECT_EQ(start->next()->setter().timeout, 15000ms);
    EXPECT_EQ(stop->next()->setter().timeout, default_command_timeout);
    EXPECT_NE(dynamic_cast<base_firmware_update_context*>(context.get()), nullptr);
    // With false as the first argument the profile's own control commands release, just like the
    // stop part of the update.
    EXPECT_EQ(gen3_test::descriptions(*profile.control_commands(false, true, nullptr)),
              (texts{"Releasing exclusive control..."}));
}

} // namespace
} // namespace zov
