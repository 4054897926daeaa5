// Speaker-model names in stored documents: written by name, resolved through
// the installed profile or the speaker model's own tables.

#include <gtest/gtest.h>

#include "device/profile/name_json.h"
#include "tests/support/device/test_profile.h"

namespace zov {
namespace {

// Resolves one extra profile name of its own.
class renaming_profile : public testing::test_profile {
public:
    renaming_profile() : test_profile(1, "RENAMING", "Renaming") {}
    const speaker_profile* lookup_speaker_profile(std::string_view name) const override {
        return name == "Evening" ? basic_speaker_profile::profile_2()
                                 : test_profile::lookup_speaker_profile(name);
    }
};

TEST(name_json, names_round_trip_through_the_speaker_model) {
    EXPECT_EQ(name_to_json(basic_speaker_profile::profile_3()), "Profile 3");
    EXPECT_EQ(speaker_profile_from_json("Profile 3"), basic_speaker_profile::profile_3());
    EXPECT_EQ(speaker_from_json(name_to_json(basic_speaker::center())), basic_speaker::center());
    EXPECT_EQ(speaker_combination_from_json("Heights 2"), basic_speaker_combination::heights_2());
    EXPECT_EQ(measurement_position_from_json("Position 7")->index(), 7);
    EXPECT_THROW(speaker_profile_from_json("Profile 9"), target_profile_serializer::lookup_error);
    EXPECT_THROW(speaker_profile_from_json(3), nlohmann::json::type_error);
}

TEST(name_json, the_installed_profile_resolves_names_while_set) {
    const renaming_profile profile;
    EXPECT_THROW(speaker_profile_from_json("Evening"), target_profile_serializer::lookup_error);
    set_installed_serializer(&profile);
    EXPECT_EQ(installed_serializer(), &profile);
    {
        // A reader holding the lock resolves names on the same thread.
        const auto lock = serializer_lock();
        EXPECT_EQ(speaker_profile_from_json("Evening"), basic_speaker_profile::profile_2());
    }
    EXPECT_EQ(speaker_profile_from_json("Profile 1"), basic_speaker_profile::profile_1());
    set_installed_serializer(nullptr);
    EXPECT_THROW(speaker_profile_from_json("Evening"), target_profile_serializer::lookup_error);
}

} // namespace
} // namespace zov
