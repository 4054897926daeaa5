/*
 * Checks what a target profile offers before a concrete device adds anything. Identity is stored
 * as given, lookups turn exact names into shared model objects or throw lookup_error, and the
 * optional managers are null unless one is passed in. A firmware manager handed to the constructor
 * belongs to the profile from then on. The last test covers the initial measurement settings and
 * the choice of the highest sampling rate.
 */
#include "device/profile/base_target_profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/brand.h"
#include "device/firmware/base_firmware_manager.h"
#include "tests/support/device/test_profile.h"

namespace zov {
namespace {

using testing::test_profile;

TEST(brand_name, EveryBrandAndUnknownValues) {
    // The table covers both ends of the known range 0 to 3: -1 lies just below it and 4 just
    // above.
    const std::pair<int, std::string_view> cases[] = {{0, "All"},     {1, "Veltrane"}, {2, "Dalvren"},
                                                      {3, "Corvith"}, {4, "unknown"},  {-1, "unknown"},
                                                      {7, "unknown"}};
    for (const auto& [brand, name] : cases)
        EXPECT_EQ(brand_name_of(brand), name) << brand;
}

TEST(base_target_profile_test, IdentityAndBrandNameAreStored) {
    const test_profile dalvren(DALVREN, "SUB-12", "Sub 12");
    EXPECT_EQ(dalvren.model_id(), "SUB-12");
    EXPECT_EQ(dalvren.model_name(), "Sub 12");
    EXPECT_EQ(dalvren.brand(), 2);
    EXPECT_EQ(dalvren.brand_name(), "Dalvren");
    // An unknown brand number does not stop construction; only the name falls back.
    EXPECT_EQ(test_profile(7, "X", "X").brand_name(), "unknown");
}

TEST(base_target_profile_test, LookupsAreTheSpeakerModels) {
    const test_profile p(VELTRANE, "id", "name");
    EXPECT_EQ(p.lookup_speaker("Front Left"), basic_speaker::front_left());
    try {
        p.lookup_speaker("Front  Left");
        // ADD_FAILURE records the error and carries on, so the lookups further down still run;
        // FAIL would leave the test here.
        ADD_FAILURE() << "a doubled blank was found";
    } catch (const target_profile_serializer::lookup_error& e) {
        EXPECT_EQ(e.name, "Front  Left");
    }
    // Pointers are compared here, so the lookup has to return the very same shared object and not
    // an equal copy.
    EXPECT_EQ(p.lookup_speaker_profile("Profile 1"), basic_speaker_profile::profile_1());
    EXPECT_EQ(p.lookup_measurement_position("Position 3"), basic_measurement_position::position(3));
    EXPECT_EQ(p.lookup_speaker_combination("Fronts"), basic_speaker_combination::lookup("Fronts"));
    EXPECT_EQ(p.lookup_sampling_frequency(basic_sampling_frequency::fs_48k()->name()),
              basic_sampling_frequency::fs_48k());
    // Names are case-sensitive.
    EXPECT_THROW(p.lookup_speaker_profile("profile 1"), target_profile_serializer::lookup_error);
    EXPECT_THROW(p.lookup_measurement_position("Position 21"), target_profile_serializer::lookup_error);
    EXPECT_THROW(p.lookup_sampling_frequency(""), target_profile_serializer::lookup_error);
    EXPECT_THROW(p.lookup_speaker_combination("None"), target_profile_serializer::lookup_error);
}

TEST(base_target_profile_test, DefaultsOfTheBase) {
    const test_profile p(CORVITH, "id", "name");
    auto keep_alive = p.keep_alive_commands();
    // The keep-alive default is an empty generator, while the other defaults below are null. It
    // has to be an ASSERT because the pointer is dereferenced next.
    ASSERT_NE(keep_alive, nullptr);
    EXPECT_EQ(keep_alive->size(), 0u);
    EXPECT_FALSE(keep_alive->has_next());
    EXPECT_EQ(p.calibration_chirp_commands(), nullptr);
    EXPECT_EQ(p.make_self_update_fw_manager(), nullptr);
    EXPECT_EQ(p.get_auto_phase_manager(), nullptr);
    EXPECT_EQ(p.make_auto_level_manager(testing::test_measurement_context()), nullptr);
    EXPECT_EQ(p.fw_manager(), nullptr);
    EXPECT_EQ(p.get_pairing_manager(), nullptr);
}

// Records when it is destroyed.
struct recording_fw_manager : base_firmware_manager {
    explicit recording_fw_manager(bool* gone_)
        : base_firmware_manager(version_t(), "", version_t(), 0, 0, 128, nullptr), gone(gone_) {}
    // Writes through the pointer given at construction, so the flag has to outlive the manager.
    ~recording_fw_manager() override { *gone = true; }
    bool* gone;
};

TEST(base_target_profile_test, OwnsItsFirmwareManager) {
    bool gone = false;
    {
        auto manager = std::make_unique<recording_fw_manager>(&gone);
        // The raw pointer is taken before the move, because manager is null afterwards.
        const firmware_manager* held = manager.get();
        const test_profile p(std::move(manager), VELTRANE, "id", "name");
        EXPECT_EQ(p.fw_manager().get(), held);
        EXPECT_EQ(p.get_pairing_manager(), nullptr);
        EXPECT_FALSE(gone);
    }
    // Leaving the inner block destroyed the profile and with it the manager. The flag lives
    // outside that block, so it can still be written and read.
    EXPECT_TRUE(gone);
}

TEST(measurement_settings_test, InitialValuesAndHighestRate) {
    measurement_settings s;
    EXPECT_TRUE(s.supports_measurement);
    EXPECT_FALSE(s.option_flag_1 || s.has_phase_filter || s.phase_filter_has_frequency || s.measures_delays);
    EXPECT_EQ(s.max_profile_name_length, 8);
    EXPECT_EQ(s.level_mode, 0);
    EXPECT_TRUE(s.sampling_frequencies.empty() && s.speakers.empty() && s.distance_units.keys.empty());
    // With no rates listed there is no highest one, and the function throws instead of returning
    // null.
    EXPECT_THROW(highest_sampling_frequency(s), std::invalid_argument);

    const basic_sampling_frequency first48("48 kHz", 48000.0);
    const basic_sampling_frequency second48("48 kHz", 48000.0);
    // Two distinct objects share 48000 Hz, and the earlier one has to win, so a later rate
    // replaces the best only if it is strictly higher. The 44.1 kHz entry in front shows that the
    // first element is not simply returned.
    s.sampling_frequencies = {basic_sampling_frequency::fs_44k1(), &first48, &second48};
    EXPECT_EQ(highest_sampling_frequency(s), &first48);
    s.sampling_frequencies.push_back(basic_sampling_frequency::fs_96k());
    EXPECT_EQ(highest_sampling_frequency(s), basic_sampling_frequency::fs_96k());
}

} // namespace
} // namespace zov
