// The named device properties of the generation-3 models: which names exist,
// what each is bound to, and the exact texts the grouped queries send.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/connection/connection_helper.h"
#include "device/properties/basic_property_impl.h"
#include "device/properties/command_property.h"
#include "device/properties/property_names.h"
#include "profiles/vlt_gen3/vlt_gen3_base.h"
#include "profiles/vlt_gen3/vlt_gen3_properties.h"
#include "tests/support/device/scripted_connection.h"

namespace zov::gen3_priv {
namespace {

using namespace std::string_literals;
namespace pn = property_names;

// A missing property and one of another kind both give an empty text, because the cast turns
// either into null. A test then fails on the comparison and shows the mnemonic it expected.
std::string mnemonic_of(const std::shared_ptr<target_property>& p) {
    auto* impl = dynamic_cast<basic_property_impl*>(p.get());
    return impl ? impl->mnemonic : std::string();
}

// A constant has nothing to ask the device, so check_value() gives no command and the value can be
// read at once. Reading it with std::get also checks the type, since a value of another type
// throws.
template <class T> T constant(int32_t type, std::string_view name) {
    const auto p = make_gen3_property(type, name);
    EXPECT_EQ(p->check_value(), nullptr) << name;
    return std::get<T>(p->value());
}

TEST(vlt_gen3_properties, the_profile_advertises_136_names_in_order) {
    const auto names = gen3_models::hux_pb.property_names();
    // The count is 12 general names, 30 inputs with 4 names each and 4 speaker-profile names: 12 +
    // 120 + 4 = 136. The first input name is therefore at index 12 and the last, i29sp, at 12 +
    // 120 - 1 = 131. The size must hold before the fixed indexes below can be used.
    ASSERT_EQ(names.size(), 136u);
    const std::vector<std::string_view> head = {"zov_eq",
                                                "zov_val",
                                                "firmware_version",
                                                "supports_zov_mobile",
                                                "product_variant",
                                                "power",
                                                "standby_ip_control",
                                                "max_input",
                                                "input",
                                                "volume",
                                                "mute",
                                                "brightness",
                                                "i0n",
                                                "i0dv",
                                                "i0dvl",
                                                "i0sp",
                                                "i1n"};
    EXPECT_EQ(std::vector<std::string_view>(names.begin(), names.begin() + 17), head);
    EXPECT_EQ(names[131], "i29sp");
    EXPECT_EQ(std::vector<std::string_view>(names.end() - 4, names.end()),
              (std::vector<std::string_view>{"sp0n", "sp1n", "sp2n", "sp3n"}));
    // The list is the same for the different models, so each advertised name has to be built on a
    // full model, a compact one and the two-channel one alike, and has to carry the name it was
    // asked for.
    for (const int32_t type : {0, 3, 5, 6})
        for (const auto name : names) {
            const auto p = make_gen3_property(type, name);
            ASSERT_NE(p, nullptr) << type << " " << name;
            EXPECT_EQ(p->name(), name);
        }
}

TEST(vlt_gen3_properties, unadvertised_names_are_built_and_foreign_ones_are_not) {
    const auto advertised = gen3_property_names();
    // These names are missing from the advertised list but can still be built, so a name's absence
    // from the list does not mean that it is unknown.
    for (const auto name : {"i29zoveq", "lt_sub", "z2input", "z2volume", "sim setup", "fts_token"}) {
        EXPECT_EQ(std::find(advertised.begin(), advertised.end(), name), advertised.end());
        EXPECT_NE(make_gen3_property(3, std::string(name)), nullptr) << name;
    }
    // Names count from 0 and the device counts from 1: i29 becomes IS30, i4 becomes IS5 and sp3
    // becomes profile 4 in SSSP40.
    EXPECT_EQ(mnemonic_of(make_gen3_property(3, "i29zoveq")), "IS30ZOV");
    EXPECT_EQ(mnemonic_of(make_gen3_property(3, "i4n")), "IS5IN");
    EXPECT_EQ(mnemonic_of(make_gen3_property(3, "sp3n")), "SSSP40");
    // sp4n and i30n are one past the last index. The s suffix keeps the zero byte in "power\0",
    // giving a text of length 6 that must not match "power". A plain literal would end at that
    // byte and find the property.
    for (const std::string& name : {"sp4n"s, "i30n"s, "check_passcode"s, "passcode"s, "power\0"s, ""s})
        EXPECT_EQ(make_gen3_property(3, name), nullptr) << name;
}

TEST(vlt_gen3_properties, two_level_names_reach_one_device_level) {
    // lt_sub and lt_ch1 are two names for one device level, so setting one also changes what the
    // other reads.
    EXPECT_EQ(mnemonic_of(make_gen3_property(3, pn::lt_sub)), "Z1LEV1");
    EXPECT_EQ(mnemonic_of(make_gen3_property(3, pn::lt_ch1)), "Z1LEV1");
    EXPECT_EQ(mnemonic_of(make_gen3_property(3, pn::lt_fronts)), "Z1LEV5");
    EXPECT_EQ(mnemonic_of(make_gen3_property(3, pn::lt_lfe)), "Z1LEVD");
}

TEST(vlt_gen3_properties, compact_models_read_names_hex_encoded_and_cannot_set_them) {
    for (const auto name :
         {pn::friendly_name, pn::input_property(0, pn::input_field::name), pn::speaker_profile_property(2)}) {
        // A null command from set_value() means that there is nothing to send. Types 5 and 6 give
        // null for the friendly name, an input name and a profile name, while type 2 gives a
        // command.
        EXPECT_EQ(make_gen3_property(5, name)->set_value("x"s), nullptr) << name;
        EXPECT_EQ(make_gen3_property(6, name)->set_value("x"s), nullptr) << name;
        EXPECT_NE(make_gen3_property(2, name)->set_value("x"s), nullptr) << name;
    }
    auto name = make_gen3_property(5, pn::friendly_name);
    auto* impl = dynamic_cast<basic_property_impl*>(name.get());
    // The reply is the mnemonic GCDN followed by two hex digits for each character: 4C is "L", 69
    // is "i", and the 22 digits make the 11 characters of "Living Room".
    ASSERT_TRUE(impl->update_from_reply("GCDN4C6976696E6720526F6F6D"));
    EXPECT_EQ(std::get<std::string>(name->value()), "Living Room");
}

TEST(vlt_gen3_properties, constants_follow_the_model_type) {
    EXPECT_EQ(constant<int>(3, pn::product_variant), 4);
    EXPECT_EQ(constant<int>(6, pn::product_variant), 5);
    EXPECT_EQ(constant<int>(3, pn::num_zones), 2);
    EXPECT_EQ(constant<int>(0, pn::num_zones), 1);
    EXPECT_EQ(constant<int>(6, pn::num_channels), 2);
    EXPECT_TRUE(constant<bool>(5, pn::is_5_1));
    EXPECT_FALSE(constant<bool>(4, pn::is_5_1));
    EXPECT_FALSE(constant<bool>(4, pn::supports_zov_mobile));
    // One name can be a constant on one model and a device query on another: type 5 holds a fixed
    // 0, type 0 asks with Z1SMD. A caller therefore cannot tell from the name whether a query will
    // be sent.
    EXPECT_EQ(constant<int>(5, pn::menu_state), 0);
    EXPECT_EQ(mnemonic_of(make_gen3_property(0, pn::menu_state)), "Z1SMD");
    EXPECT_EQ(constant<version_t>(5, pn::supports_first_time_setup_as_of_version), version_t(1, 3, 0));
    EXPECT_EQ(constant<version_t>(2, pn::supports_first_time_setup_as_of_version), version_t(2, 4, 0));
    // The mode numbers are not contiguous, 6 is left out, so they cannot be used as a count. Type
    // 6 below has an empty list instead of lacking the property.
    EXPECT_EQ(constant<std::vector<int>>(5, pn::audio_mode_options),
              (std::vector<int>{0, 1, 2, 3, 4, 5, 7, 8, 9}));
    EXPECT_EQ(constant<std::vector<std::string>>(5, pn::audio_mode_names).at(1), "Automatic");
    EXPECT_EQ(constant<std::vector<std::string>>(0, pn::audio_mode_names).at(5), "DTS Virtual:X");
    EXPECT_TRUE(constant<std::vector<int>>(6, pn::audio_mode_options).empty());
    EXPECT_EQ(constant<std::vector<std::string>>(1, pn::supported_services),
              (std::vector<std::string>{"Spotify", "GoogleCast", "Airplay"}));

    // Writable constants keep what the application sets; fixed ones ignore it.
    auto brightness = make_gen3_property(3, pn::brightness);
    // Setting either kind of constant returns null because nothing goes to the device. The
    // difference shows only when the value is read back: brightness becomes 3, while the product
    // variant stays 4 after being set to 9.
    EXPECT_EQ(brightness->set_value(3), nullptr);
    EXPECT_EQ(std::get<int>(brightness->value()), 3);
    auto variant = make_gen3_property(3, pn::product_variant);
    EXPECT_EQ(variant->set_value(9), nullptr);
    EXPECT_EQ(std::get<int>(variant->value()), 4);
}

// The connection records what is sent and answers from a small script, which lets the tests check
// both the texts and the waiting. A text outside the script gets no answer.
struct gen3_property_wire : ::testing::Test {
    std::shared_ptr<testing::scripted_connection> conn =
        std::make_shared<testing::scripted_connection>([](std::string_view sent) -> std::vector<std::string> {
            // The last character is the closing semicolon. It is cut off so that the texts below
            // can be compared without it.
            const std::string text(sent.substr(0, sent.size() - 1));
            // The answer is built from the query by swapping the question mark for a 1: "Z1POW?"
            // gives "Z1POW1;". This is the reply the zone updates wait for.
            if (text == "Z1POW?" || text == "Z2POW?")
                return {text.substr(0, text.size() - 1) + "1;"};
            if (text == "FTGH?")
                return {"FTGH1;"};
            if (text == "FTGH1")
                return {"FTGH1;"}; // the set's echo, which the query must not take for its reply
            return {};
        });
    connection_helper helper{conn};

    bool run(const std::unique_ptr<command_generator>& gen) {
        // The pushed settings apply as long as the guard lives, so it needs a name and must stay
        // in scope until the commands have run.
        auto guard = helper.push_settings({nullptr, false, false});
        return helper.execute_commands(gen.get());
    }
};

TEST_F(gen3_property_wire, zone_updates_send_their_grouped_queries) {
    ASSERT_TRUE(run(make_gen3_property(3, pn::z1_update_settings)->set_value(true)));
    // Each text is followed by the query that waits for its answers.
    ASSERT_EQ(conn->sent.size(), 34u);
    std::vector<std::string> texts;
    // The sent texts alternate between a group of queries and the power query that confirms it,
    // hence the step of two. The 34 entries are 17 groups with one confirmation apiece.
    for (size_t i = 0; i < conn->sent.size(); i += 2) {
        texts.push_back(conn->sent[i]);
        EXPECT_EQ(conn->sent[i + 1], "Z1POW?;");
    }
    EXPECT_EQ(texts[0], "ICN?;");
    // Thirty inputs are asked in groups of five, which fill the texts 1 to 6; the last of them
    // asks inputs 26 to 30.
    EXPECT_EQ(texts[1], "IS1IN?;IS2IN?;IS3IN?;IS4IN?;IS5IN?;");
    EXPECT_EQ(texts[6], "IS26IN?;IS27IN?;IS28IN?;IS29IN?;IS30IN?;");
    EXPECT_EQ(texts[12], "Z1TON0?;Z1TON1?;Z1LEV1?;Z1LEV5?;");
    EXPECT_EQ(texts[16], "Z1POW?;");

    // The connection keeps its record over several runs, so it is cleared before the count for
    // zone 2.
    conn->sent.clear();
    ASSERT_TRUE(run(make_gen3_property(4, pn::z2_update_settings)->set_value(true)));
    EXPECT_EQ(conn->sent.size(), 26u); // 13 texts, each answered through Z2POW
    EXPECT_EQ(conn->sent[14], "Z2VOL?;");

    // Type 0 has one zone, yet the zone 2 property still exists. It has no queries and is
    // confirmed through ICN, because there is no zone 2 power state to ask.
    auto single_zone =
        std::dynamic_pointer_cast<query_property>(make_gen3_property(0, pn::z2_update_settings));
    ASSERT_NE(single_zone, nullptr);
    EXPECT_TRUE(single_zone->commands.empty());
    EXPECT_EQ(single_zone->confirm_mnemonic, "ICN");
}

TEST_F(gen3_property_wire, google_home_is_set_without_an_echo_and_read_back) {
    auto home = make_gen3_property(5, pn::fts_googlehome);
    ASSERT_TRUE(run(home->set_value(true)));
    // The set's echo and the reply to the query are the same text, "FTGH1;". The set is sent first
    // and the query second, and the property takes its value from that read-back.
    EXPECT_EQ(conn->sent, (std::vector<std::string>{"FTGH1;", "FTGH?;"}));
    EXPECT_TRUE(std::get<bool>(home->value()));
}

TEST_F(gen3_property_wire, remote_keys_send_their_mnemonic) {
    // A remote key has no value, so it is set with an empty monostate and sends a single fixed
    // text.
    ASSERT_TRUE(run(make_gen3_property(3, pn::sim_setup)->set_value(std::monostate{})));
    EXPECT_EQ(conn->sent, (std::vector<std::string>{"Z1SIM0012;"}));
}

} // namespace
} // namespace zov::gen3_priv
