// The speaker-setup queries of the generation-3 context: their order per
// model type, and a run against the simulated processor in memory and over
// loopback TCP.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "device/connection_helper.h"
#include "device/demo_finder.h"
#include "device/demo_receiver.h"
#include "pals/linux/network_device_connection.h"
#include "profiles/vlt_gen3/vlt_gen3_base.h"
#include "profiles/vlt_gen3/vlt_gen3_measurement_context.h"
#include "tests/support/demo_device_server.h"

namespace zov::gen3_priv {
namespace {

using namespace std::chrono_literals;
using device_shim::device_shim_vltjc;

const speaker_profile* const profile_1 = basic_speaker_profile::profile_1();

std::vector<std::string> wire_queries(std::vector<std::shared_ptr<command>> queries) {
    std::vector<std::string> texts;
    for (const auto& q : queries)
        texts.emplace_back(q->getter().text);
    return texts;
}

std::vector<std::string> per_profile(const std::vector<std::string>& formats, int profiles) {
    std::vector<std::string> out;
    for (int n = 1; n <= profiles; ++n)
        for (const std::string& f : formats)
            out.push_back(f.substr(0, 4) + std::to_string(n) + f.substr(4) + "?;");
    return out;
}

std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(vlt_gen3_queries, type_0_asks_31_queries_in_order) {
    vlt_gen3_measurement_context c(0);
    const auto texts = wire_queries(c.build_queries());
    const auto expected =
        concat(concat({"SS3DHL?;", "SS3DH1?;"},
                      per_profile({"LPSP5", "SSSP1", "SSSP8", "SSSP6", "SSSP7", "SSSP9", "SSSPA"}, 4)),
               {"GCDU?;"});
    EXPECT_EQ(texts.size(), 31u);
    EXPECT_EQ(texts, expected);
}

TEST(vlt_gen3_queries, type_2_asks_45_queries_in_order) {
    vlt_gen3_measurement_context c(2);
    const auto queries = c.build_queries();
    const auto expected = concat(
        concat({"SSAMF?;", "SSAMS?;", "SSAMB?;", "SSAMH1?;", "SSAMH2?;", "SS3DH1?;", "SS3DH2?;", "SS3DH3?;"},
               per_profile({"LPSP5", "SSSP1", "SSSP8", "SSSP6", "SSSP7", "SSSP9", "SSSPA", "SSSPB", "SSSPC"},
                           4)),
        {"GCDU?;"});
    EXPECT_EQ(queries.size(), 45u);
    EXPECT_EQ(wire_queries(queries), expected);
    EXPECT_EQ(queries[4]->description(), "height 2 selection");
    EXPECT_EQ(queries[8]->description(), "front left distance check");
    EXPECT_EQ(queries.back()->description(), "Units");
}

TEST(vlt_gen3_queries, other_types) {
    vlt_gen3_measurement_context nano(5);
    const auto n = wire_queries(nano.build_queries());
    EXPECT_EQ(n.size(), 1u + 4 * 7 + 1);
    EXPECT_EQ(n.front(), "SSAMS?;");
    EXPECT_EQ(std::count(n.begin(), n.end(), "SS3DH1?;"), 0);

    vlt_gen3_measurement_context amp(6);
    EXPECT_EQ(wire_queries(amp.build_queries()),
              (std::vector<std::string>{"LPSP11?;", "Z1SPT1?;", "Z1SPT2?;", "GCDU?;"}));

    vlt_gen3_measurement_context kb(1);
    const auto b = wire_queries(kb.build_queries());
    EXPECT_EQ(std::vector<std::string>(b.begin(), b.begin() + 5),
              (std::vector<std::string>{"SSAMF?;", "SSAMS?;", "SSAMB?;", "SS3DH1?;", "SS3DH2?;"}));
    EXPECT_EQ(b.size(), 5u + 4 * 8 + 1);
}

TEST(vlt_gen3_queries, building_them_sets_the_chirp_offset) {
    vlt_gen3_measurement_context c(3);
    c.set_chirp_level_offset(3.5);
    c.build_queries();
    EXPECT_EQ(c.chirp_level_offset(), -6.0);
}

TEST(vlt_gen3_queries, replies_are_parsed_into_the_context) {
    vlt_gen3_measurement_context c(1);
    auto queries = c.build_queries();
    const auto answer = [&](size_t i, std::string_view payload) {
        queries[i]->getter();
        const std::string mnemonic(queries[i]->getter().text.substr(0, queries[i]->getter().text.size() - 2));
        return queries[i]->verify_getter(mnemonic + std::string(payload));
    };
    EXPECT_EQ(answer(0, "3"), command::VGR::done);
    EXPECT_EQ(c.values.frontAmpSelection_kb, FrontAmpSelection_kb::height_2);
    EXPECT_EQ(answer(0, "4"), command::VGR::done); // "not set" is accepted from the device
    EXPECT_EQ(c.values.frontAmpSelection_kb, FrontAmpSelection_kb::not_set);
    EXPECT_EQ(answer(0, "5"), command::VGR::failed);
    EXPECT_EQ(answer(0, "G"), command::VGR::failed);
    EXPECT_EQ(c.values.frontAmpSelection_kb, FrontAmpSelection_kb::not_set);
    // Profile 1: LPSP15, SSSP11, SSSP18 ...
    EXPECT_EQ(answer(5, "42.5"), command::VGR::done);
    EXPECT_EQ(c.values.profiles.at(profile_1).front_left_distance, 42.5);
    EXPECT_EQ(answer(6, "2"), command::VGR::done);
    EXPECT_EQ(c.values.profiles.at(profile_1).subwoofers_count, SubwoofersCount::two);
    EXPECT_EQ(answer(7, "1F"), command::VGR::done);
    EXPECT_TRUE(c.values.profiles.at(profile_1).surrounds);
    EXPECT_EQ(answer(7, "0"), command::VGR::done);
    EXPECT_FALSE(c.values.profiles.at(profile_1).surrounds);
}

TEST(vlt_gen3_units, device_steps_become_the_chosen_unit) {
    vlt_gen3_measurement_context c(3);
    for (auto& [profile, layout] : c.values.profiles)
        layout.front_left_distance = 100;
    c.values.profiles.at(basic_speaker_profile::profile_2()).front_left_distance = 1000;
    c.values.profiles.at(basic_speaker_profile::profile_3()).front_left_distance = 0;

    vlt_gen3_measurement_context imperial(c);
    ASSERT_TRUE(c.apply_device_units("1"));
    EXPECT_EQ(c.values.units, 1);
    EXPECT_EQ(c.values.profiles.at(profile_1).front_left_distance, 500.0);
    EXPECT_EQ(c.values.profiles.at(basic_speaker_profile::profile_2()).front_left_distance, 900.0); // clamped
    EXPECT_EQ(c.values.profiles.at(basic_speaker_profile::profile_3()).front_left_distance, 0.0);

    ASSERT_TRUE(imperial.apply_device_units("0"));
    EXPECT_EQ(imperial.values.units, 0);
    EXPECT_EQ(imperial.values.profiles.at(profile_1).front_left_distance, 200.0);
}

TEST(vlt_gen3_units, a_unit_above_1_is_refused_and_nothing_changes) {
    for (const char* payload : {"2", "1x", "-1", "1.0"}) {
        vlt_gen3_measurement_context c(0);
        c.values.units = 0;
        c.values.profiles.at(profile_1).front_left_distance = 100;
        EXPECT_FALSE(c.apply_device_units(payload)) << payload;
        EXPECT_EQ(c.values.units, 0);
        EXPECT_EQ(c.values.profiles.at(profile_1).front_left_distance, 100.0);
    }
}

// What the simulated processor's default state reports.
void expect_processor_defaults(const vlt_gen3_measurement_context& c) {
    EXPECT_EQ(c.values.units, 1);
    EXPECT_EQ(c.chirp_level_offset(), -6.0);
    EXPECT_EQ(c.values.sound3DHeight1Selection, Sound3DHeight1Selection::front_in_ceiling);
    EXPECT_EQ(c.values.sound3DHeight2Selection, Sound3DHeight2Selection::middle_in_ceiling);
    EXPECT_EQ(c.values.sound3DHeight3Selection, Sound3DHeight3Selection::back_in_ceiling);
    EXPECT_EQ(c.values.frontAmpSelection_kc, FrontAmpSelection_kc::not_set); // type 3 has no assignments
    ASSERT_EQ(c.values.profiles.size(), 4u);
    for (const auto& [profile, l] : c.values.profiles) {
        SCOPED_TRACE(profile->name());
        EXPECT_EQ(l.subwoofers_count, SubwoofersCount::none);
        EXPECT_FALSE(l.wides || l.centers || l.surrounds || l.backs || l.heights_1 || l.heights_2 ||
                     l.heights_3);
        EXPECT_EQ(l.front_left_distance, 0.0);
    }
    const nlohmann::json j = c.to_json();
    const nlohmann::json& v = j.at("values");
    EXPECT_EQ(v.at("sound3DHeight1Selection"), "Front In-Ceiling");
    EXPECT_EQ(v.at("sound3DHeight2Selection"), "Middle In-Ceiling");
    EXPECT_EQ(v.at("sound3DHeight3Selection"), "Back In-Ceiling");
    for (const char* other :
         {"frontAmpSelection_kb", "surroundAmpSelection_kb", "backAmpSelection_kb", "frontAmpSelection_kc",
          "surroundAmpSelection_kc", "backAmpSelection_kc", "height1AmpSelection_kc",
          "height2AmpSelection_kc", "sound3DHeightSelection_1H", "sound3DHeightSelection_1H_nano"})
        EXPECT_FALSE(v.contains(other)) << other;
}

std::shared_ptr<device_shim::device_shim> simulated_processor() {
    return std::make_shared<device_shim_vltjc>("", std::istringstream("{}"), true, false);
}

std::unique_ptr<vlt_gen3_measurement_context> read_setup(connection_helper& helper) {
    const auto* profile = dynamic_cast<const vlt_gen3_base*>(&gen3_models::hux_pb);
    auto [queries, context] = profile->pre_measurement_commands();
    EXPECT_TRUE(helper.execute_commands(queries.get()));
    return std::unique_ptr<vlt_gen3_measurement_context>(
        dynamic_cast<vlt_gen3_measurement_context*>(context.release()));
}

TEST(vlt_gen3_device, reads_the_simulated_processor_in_memory) {
    auto device = simulated_processor();
    connection_helper helper(device_shim::shim_finder({device}).connect(device->descriptor(0), {}));
    const auto context = read_setup(helper);
    ASSERT_NE(context, nullptr);
    expect_processor_defaults(*context);
}

TEST(vlt_gen3_device, reads_the_simulated_processor_over_loopback_tcp) {
    testing::demo_device_server server(simulated_processor());
    mini_pals::discovery_and_connection::hdevice_descriptor_t where;
    where.path = "127.0.0.1";
    where.transport_key = server.control_port();
    {
        connection_helper helper(
            std::make_shared<mini_pals::discovery_and_connection::network_device_connection>(
                where, mini_pals::discovery_and_connection::device_connection_interruption_hook{}));
        const auto context = read_setup(helper);
        ASSERT_NE(context, nullptr);
        expect_processor_defaults(*context);
    }
    server.stop();
}

TEST(vlt_gen3_device, distances_are_converted_once_the_units_reply_arrives) {
    auto device = std::make_shared<device_shim_vltjc>(
        "", std::istringstream(R"({"LPSP15": "100", "GCDU": "0"})"), true, false);
    connection_helper helper(device_shim::shim_finder({device}).connect(device->descriptor(0), {}));
    const auto context = read_setup(helper);
    EXPECT_EQ(context->values.units, 0);
    EXPECT_EQ(context->values.profiles.at(profile_1).front_left_distance, 200.0);
}

TEST(vlt_gen3_device, a_units_reply_of_2_fails_the_queries_and_keeps_device_steps) {
    auto device = std::make_shared<device_shim_vltjc>(
        "", std::istringstream(R"({"LPSP15": "100", "GCDU": "2"})"), true, false);
    connection_helper helper(device_shim::shim_finder({device}).connect(device->descriptor(0), {}));
    vlt_gen3_measurement_context context(3);
    auto queries = context.build_queries();
    for (auto& q : queries)
        if (auto* b = dynamic_cast<basic_command*>(q.get()))
            b->timeout = 300ms;
    ref_command_generator generator(std::move(queries));
    EXPECT_FALSE(helper.execute_commands(&generator));
    EXPECT_EQ(context.values.units, 1);
    EXPECT_EQ(context.values.profiles.at(profile_1).front_left_distance, 100.0);
}

} // namespace
} // namespace zov::gen3_priv
