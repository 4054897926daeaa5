// Generation-3 device properties read and set through the connection helper
// against the simulated processor and the simulated compact receiver.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "device/connection/connection_helper.h"
#include "device/demo/demo_finder.h"
#include "device/demo/demo_receiver.h"
#include "device/properties/property_names.h"
#include "profiles/vlt_gen3/vlt_gen3_base.h"
#include "tests/support/core/log_capture.h"

namespace zov {
namespace {

using namespace std::string_literals;
namespace pn = property_names;
using device_shim::device_shim_vltjc;

// Ties a simulated device, a connection helper and a profile together so that property reads and
// writes travel the whole way from name to stored value. A read looks the property up by name,
// runs its check commands and returns the object holding the decoded value; a set runs the
// property's set commands. The device keeps what it was given, so a later read confirms an earlier
// set. The compact case also captures the logs and searches them for the token's text.
struct simulated {
    std::shared_ptr<device_shim::device_shim> device;
    connection_helper helper;
    const vlt_gen3_base& profile;

    // The helper's initialiser uses the device, so the device member has to stay declared before
    // it. The profile is kept by reference and must outlive this object.
    simulated(bool compact, const vlt_gen3_base& p)
        : device(std::make_shared<device_shim_vltjc>("", std::istringstream("{}"), true, compact)),
          helper(device_shim::shim_finder({device}).connect(device->descriptor(0), {})), profile(p) {}

    std::shared_ptr<target_property> read(std::string_view name) {
        auto p = profile.lookup_property(name);
        EXPECT_NE(p, nullptr) << name;
        EXPECT_TRUE(helper.execute_commands(p->check_value().get())) << name;
        return p;
    }

    bool set(const std::shared_ptr<target_property>& p, property_value v) {
        return helper.execute_commands(p->set_value(std::move(v)).get());
    }
};

TEST(vlt_gen3_properties_device, the_simulated_processor_reads_and_sets_its_settings) {
    simulated sim(false, gen3_models::hux_pb);
    EXPECT_EQ(std::get<version_t>(sim.read(pn::firmware_version)->value()), version_t(1, 103, 116));
    EXPECT_EQ(std::get<int>(sim.read(pn::input)->value()), 0); // the device's input 1
    EXPECT_EQ(std::get<double>(sim.read(pn::volume)->value()), -30.0);
    EXPECT_EQ(std::get<std::string>(sim.read(pn::input_property(1, pn::input_field::name))->value()),
              "Input 2");
    EXPECT_EQ(std::get<int>(sim.read(pn::max_input)->value()), 3);

    auto volume = sim.profile.lookup_property(pn::volume);
    ASSERT_TRUE(sim.set(volume, -20.5));
    EXPECT_EQ(std::get<double>(sim.read(pn::volume)->value()), -20.5);
    auto input = sim.profile.lookup_property(pn::input);
    ASSERT_TRUE(sim.set(input, 2));
    EXPECT_EQ(std::get<int>(sim.read(pn::input)->value()), 2);
    // Set through one name and read back through another: both reach the same stored trim, so 1.5
    // must come out of lt_ch1.
    auto trim = sim.profile.lookup_property(pn::lt_sub);
    ASSERT_TRUE(sim.set(trim, 1.5));
    EXPECT_EQ(std::get<double>(sim.read(pn::lt_ch1)->value()), 1.5);
    auto name = sim.profile.lookup_property(pn::input_property(0, pn::input_field::name));
    // A semicolon kept in the name could split the text into a name and the command Z1POW1. It is
    // dropped and the rest stays as plain text.
    ASSERT_TRUE(sim.set(name, "Blu-ray;Z1POW1"s));
    EXPECT_EQ(std::get<std::string>(sim.read(pn::input_property(0, pn::input_field::name))->value()),
              "Blu-rayZ1POW1");
    // Still off, so the Z1POW1 inside the name was not obeyed.
    EXPECT_FALSE(std::get<bool>(sim.read(pn::power)->value()));
    EXPECT_TRUE(sim.set(sim.profile.lookup_property(pn::z1_update_settings), true));
}

TEST(vlt_gen3_properties_device,
     the_simulated_compact_receiver_decodes_its_names_and_keeps_its_token_secret) {
    // The order matters: logs[0] below has to be the connection helper's log. The captures start
    // before the connection is made, so its first lines are searched too.
    const char* loggers[] = {"connection_helper", "PROPERTY", "PAYLOAD", "SHIM", "command"};
    std::vector<std::unique_ptr<testing::log_capture>> logs;
    for (const char* name : loggers)
        logs.push_back(std::make_unique<testing::log_capture>(name));

    simulated sim(true, gen3_models::vlt_nano);
    EXPECT_EQ(std::get<std::string>(sim.read(pn::friendly_name)->value()), "Demo_NANO");
    EXPECT_EQ(std::get<std::string>(sim.read(pn::input_property(2, pn::input_field::name))->value()),
              "Input 3");
    EXPECT_EQ(std::get<double>(sim.read(pn::lt_balance)->value()), 3.5);
    EXPECT_TRUE(std::get<bool>(sim.read(pn::fts_complete)->value()));
    EXPECT_EQ(std::get<std::string>(sim.read(pn::fts_token)->value()), "nanobay");
    auto google = sim.profile.lookup_property(pn::fts_googlehome);
    ASSERT_TRUE(sim.set(google, true));
    // No read comes in between: the set itself updates the value held by the property.
    EXPECT_TRUE(std::get<bool>(google->value()));
    // A property that cannot be set yields no generator, so there is nothing to pass to the
    // helper.
    EXPECT_EQ(sim.profile.lookup_property(pn::friendly_name)->set_value("New name"s), nullptr);

    size_t lines = 0;
    for (const auto& log : logs) {
        lines += log->lines().size();
        EXPECT_FALSE(log->contains("nanobay"));
    }
    // Without captured lines the search above would pass for lack of text.
    EXPECT_GT(lines, 0u);
    // The token's exchange is still logged, with asterisks in place of its characters.
    EXPECT_TRUE(logs[0]->contains("FTST****"));
}

} // namespace
} // namespace zov
