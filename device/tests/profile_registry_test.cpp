/*
 * Checks how a profile registry is put together from a mode and three blocks of profiles, and how
 * profiles are then found by model id. The mode selects a configuration record, which decides what
 * gets listed; the list keeps duplicates while the id map holds one profile per id. The last two
 * tests use the process-wide registry, which is shared state: they swap the installed blocks,
 * reset the singleton so that it is built anew, and put both back at the end.
 */
#include "device/profile/target_profile_manager.h"

#include <gtest/gtest.h>

#include <array>

#include "core/brand.h"
#include "tests/support/core/log_capture.h"
#include "tests/support/device/test_profile.h"

namespace zov {
namespace {

using testing::test_profile;

const test_profile velt_a(VELTRANE, "VLT A", "A");
const test_profile dal_b(DALVREN, "DAL B", "B");
const test_profile velt_c(VELTRANE, "VLT C", "C");
// Shares brand and id with dal_b but not the name or address, so tests can tell which of the two
// was found.
const test_profile dal_b_again(DALVREN, "DAL B", "B (newer)");
const test_profile cor_d(CORVITH, "COR D", "D");

const std::array<const target_profile*, 1> block_a{&velt_a};
// velt_a is also in block_a, so a mode that read both blocks would list it twice.
const std::array<const target_profile*, 3> block_b{&velt_a, &dal_b, &velt_c};
const std::array<const target_profile*, 2> block_c{&dal_b_again, &cor_d};
const profile_blocks blocks{block_a, block_b, block_c};

// Keeps the registry's order and its duplicates, so comparisons check both.
std::vector<std::string_view> ids(const target_profile_manager& m) {
    std::vector<std::string_view> out;
    for (const target_profile* p : m.all_profiles)
        out.push_back(p->model_id());
    return out;
}

TEST(profile_set_config_test, ModesAndTheirRecords) {
    struct row {
        int mode, variant, set;
        std::vector<int> finders;
    };
    // Finder kinds are compared in order, not as a set. The unknown mode -1 gets the same record
    // as mode 0 but still reports itself as -1.
    const row rows[] = {{0, 0, 0, {0, 3, 1, 2}}, {1, 2, 1, {1, 0}},       {2, 1, 1, {1, 0}},
                        {3, 0, 2, {2, 0}},       {4, 0, 0, {0, 3, 1, 2}}, {-1, 0, 0, {0, 3, 1, 2}}};
    for (const row& r : rows) {
        const profile_set_config c(r.mode);
        EXPECT_EQ(c.mode, r.mode);
        EXPECT_EQ(c.profile_variant, r.variant) << r.mode;
        EXPECT_EQ(c.profile_set, r.set) << r.mode;
        EXPECT_EQ(c.finder_kinds, r.finders) << r.mode;
    }
}

TEST(profile_registry_test, BlocksAndBrandFilterFollowTheMode) {
    // Mode 0 lists the second block and then the third: VLT A appears once, so the first block is
    // not read.
    EXPECT_EQ(ids(target_profile_manager(0, blocks)),
              (std::vector<std::string_view>{"VLT A", "DAL B", "VLT C", "DAL B", "COR D"}));
    // Modes 1 and 2 use the same profile set and differ in variant, which here decides between one
    // profile and none.
    EXPECT_EQ(ids(target_profile_manager(1, blocks)), (std::vector<std::string_view>{"DAL B"}));
    EXPECT_EQ(ids(target_profile_manager(2, blocks)), (std::vector<std::string_view>{}));
    EXPECT_EQ(ids(target_profile_manager(3, blocks)), (std::vector<std::string_view>{"VLT A"}));
    EXPECT_EQ(ids(target_profile_manager(9, blocks)), ids(target_profile_manager(0, blocks)));
}

TEST(profile_registry_test, LaterDuplicateWinsTheMapAndBothAreListed) {
    const target_profile_manager m(0, blocks);
    EXPECT_EQ(m.find("DAL B"), &dal_b_again);
    // Five profiles are listed under four ids, as DAL B occurs twice.
    EXPECT_EQ(m.profiles_by_id.size(), 4u);
    EXPECT_EQ(m.all_profiles[1], &dal_b);
    EXPECT_EQ(m.all_profiles[3], &dal_b_again);
    EXPECT_EQ(m.find("DAL B")->model_name(), "B (newer)");
}

TEST(profile_registry_test, IdsAreCaseSensitiveAndExact) {
    const target_profile_manager m(0, blocks);
    EXPECT_EQ(m.find("VLT A"), &velt_a);
    // Each id differs from a real one by case, a trailing space, a missing part or everything.
    for (std::string_view id : {"vlt a", "VLT a", "VLT A ", "VLT", ""})
        EXPECT_EQ(m.find(id), nullptr) << id;
}

TEST(profile_registry_test, ProcessWideLookupUsesTheInstalledBlocks) {
    const profile_blocks before = installed_profile_blocks();
    set_profile_blocks(blocks);
    // Drops a registry that an earlier test may have built from other blocks, so the next lookup
    // builds one from these.
    testing_hooks::reset_singleton();
    EXPECT_EQ(target_profile_manager::lookup("COR D"), &cor_d);
    EXPECT_EQ(target_profile_manager::lookup("cor d"), nullptr);
    EXPECT_EQ(target_profile_manager::lookup("DAL B"), &dal_b_again);
    // A registry built from the mode alone takes the installed blocks too.
    EXPECT_EQ(target_profile_manager(0).all_profiles.size(), 5u);
    set_profile_blocks(before);
    testing_hooks::reset_singleton();
}

TEST(profile_registry_test, ALookupBeforeTheBlocksAreInstalledFailsLoudlyAndBuildsNothing) {
    const profile_blocks before = installed_profile_blocks();
    set_profile_blocks({});
    testing_hooks::reset_singleton();
    // The count is compared with its value at this point, since other tests in the process may
    // have built registries before.
    const int built = testing_hooks::singleton_constructions();
    {
        zov::testing::log_capture logs("PROFILE_REGISTRY");
        EXPECT_EQ(target_profile_manager::lookup("COR D"), nullptr);
        EXPECT_TRUE(logs.contains("profile lookup for 'COR D' before the profile blocks were installed"));
        EXPECT_EQ(testing_hooks::singleton_constructions(), built);
    }
    // Installed afterwards, the blocks are found: no registry stayed empty.
    set_profile_blocks(blocks);
    // No reset comes between the install and this lookup, so an empty registry kept from the
    // failed call would show up here as null.
    EXPECT_EQ(target_profile_manager::lookup("COR D"), &cor_d);
    set_profile_blocks(before);
    testing_hooks::reset_singleton();
}

} // namespace
} // namespace zov
