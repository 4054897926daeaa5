// The named device properties of the generation-1 and generation-2 line:
// which names exist, what each is bound to and the texts they send.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/connection/connection_helper.h"
#include "device/properties/basic_property_impl.h"
#include "device/properties/property_names.h"
#include "profiles/vlt_gen2/vlt_gen2_base.h"
#include "tests/support/device/scripted_connection.h"

namespace zov {
namespace {

using namespace std::string_literals;
namespace pn = property_names;

// Tells device-bound properties from others: the result is empty when the property is null or not
// a basic_property_impl, so a failed lookup shows up as a text mismatch and not as a crash.
std::string mnemonic_of(const std::shared_ptr<target_property>& p) {
    auto* impl = dynamic_cast<basic_property_impl*>(p.get());
    return impl ? impl->mnemonic : std::string();
}

// Returns the text of the first command only, or an empty text when setting the value sends
// nothing. The text is copied because the generator ends with this function.
std::string set_text(const std::shared_ptr<target_property>& p, property_value v) {
    auto gen = p->set_value(std::move(v));
    return gen ? std::string(gen->next()->setter().text) : std::string();
}

TEST(vlt_gen2_properties, the_profile_advertises_13_names_and_builds_each) {
    const auto names = gen2_models::vlt_jc.property_names();
    // Compares the order of the names too, not just which ones exist.
    EXPECT_EQ(names,
              (std::vector<std::string_view>{"zov_eq", "zov_val", "firmware_version", "supports_zov_mobile",
                                             "product_variant", "power", "standby_ip_control", "max_input",
                                             "input", "pvolume", "volume", "mute", "brightness"}));
    for (const vlt_gen2_base* p : {&gen2_models::vlt_ja, &gen2_models::vlt_gc, &gen2_models::wv_air1})
        for (const auto name : names) {
            // Three models, one of each group, must build every advertised name, although many are
            // backed by a device query on one and by a constant on another.
            const auto property = p->lookup_property(name);
            ASSERT_NE(property, nullptr) << p->model_type() << " " << name;
            EXPECT_EQ(property->name(), name);
        }
}

TEST(vlt_gen2_properties, bindings_by_model_group) {
    const auto& receiver = gen2_models::vlt_jb;
    const auto& gen1 = gen2_models::vlt_gb;
    const auto& wireless = gen2_models::dv_air2;
    EXPECT_EQ(mnemonic_of(receiver.lookup_property("lt_backs")), "Z1LEV4");
    // The same name on a model without back speakers is a constant: there is no command to check
    // it, and its value is a fixed 0.0.
    const auto constant_backs = gen2_models::vlt_ja.lookup_property("lt_backs");
    EXPECT_EQ(constant_backs->check_value(), nullptr);
    EXPECT_EQ(std::get<double>(constant_backs->value()), 0.0);
    EXPECT_EQ(gen1.lookup_property("lt_heights1")->check_value(), nullptr);
    EXPECT_EQ(std::get<int>(wireless.lookup_property("max_input")->value()), 10);
    EXPECT_EQ(wireless.lookup_property("max_input")->check_value(), nullptr);
    EXPECT_EQ(mnemonic_of(receiver.lookup_property("max_input")), "ICN");
    // Input names count from zero while texts and device commands count from one: i3n is "Input 4"
    // or ILN04, and i29sp is SSP30.
    EXPECT_EQ(std::get<std::string>(wireless.lookup_property("i3n")->value()), "Input 4");
    EXPECT_EQ(mnemonic_of(receiver.lookup_property("i3n")), "ILN04");
    EXPECT_EQ(mnemonic_of(receiver.lookup_property("i29sp")), "SSP30");
    EXPECT_EQ(mnemonic_of(receiver.lookup_property("sp3n")), "SPN4");
    // sp3n is the last of its row, so the next index has no property and the lookup gives null.
    EXPECT_EQ(receiver.lookup_property("sp4n"), nullptr);
    EXPECT_EQ(receiver.lookup_property("check_passcode"), nullptr);
    EXPECT_EQ(receiver.lookup_property("i0zoveq"), nullptr);
    EXPECT_EQ(wireless.lookup_property("audio_mode_names"), nullptr);
    // The options are device codes with gaps, so a position in this list is not the code itself.
    EXPECT_EQ(std::get<std::vector<int>>(receiver.lookup_property("audio_mode_options")->value()),
              (std::vector<int>{0, 1, 2, 7, 14, 15}));
    EXPECT_EQ(std::get<std::vector<std::string>>(gen1.lookup_property("audio_mode_names")->value()).at(3),
              "PLIIx Movie");
    EXPECT_EQ(std::get<int>(wireless.lookup_property("product_variant")->value()), 2);
    EXPECT_TRUE(std::get<bool>(gen1.lookup_property("product_variant_vlt_gen1")->value()));
    EXPECT_EQ(std::get<int>(wireless.lookup_property("num zones")->value()), 1);

    // A writable constant keeps what the application sets and sends nothing.
    auto pvolume = receiver.lookup_property("pvolume");
    // Null here means that there is nothing to send, not that the value was refused; the next
    // check shows that it was stored.
    EXPECT_EQ(pvolume->set_value(-20.0), nullptr);
    EXPECT_EQ(std::get<double>(pvolume->value()), -20.0);
}

TEST(vlt_gen2_properties, inputs_count_from_one_on_the_device_and_trims_carry_a_sign_on_generation_2) {
    auto input = gen2_models::vlt_jc.lookup_property("input");
    ASSERT_TRUE(input->update_from_reply("Z1INP3"));
    // The reply 3 is stored as 2, and setting 2 sends 3 again, so the shift has to be applied in
    // both directions.
    EXPECT_EQ(std::get<int>(input->value()), 2);
    EXPECT_EQ(set_text(input, 2), "Z1INP3;");
    // The value type must match exactly: a double is not converted to the int that an input
    // expects.
    EXPECT_THROW(set_text(input, 2.0), std::bad_variant_access);

    struct row {
        const vlt_gen2_base* profile;
        double value;
        const char* sent;
    };
    // Only a positive trim differs between the generations: 3 is sent as +3 on generation 2 and as
    // plain 3 on generation 1. Negative values carry their minus on both, and zero has no sign.
    const row rows[] = {{&gen2_models::vlt_jc, 3.0, "Z1LEV0+3;"},
                        {&gen2_models::vlt_gc, 3.0, "Z1LEV03;"},
                        {&gen2_models::vlt_jc, -2.0, "Z1LEV0-2;"},
                        {&gen2_models::vlt_gc, -2.0, "Z1LEV0-2;"},
                        {&gen2_models::vlt_jc, 0.0, "Z1LEV00;"}};
    for (const row& r : rows)
        EXPECT_EQ(set_text(r.profile->lookup_property("lt_sub"), r.value), r.sent) << r.sent;
    EXPECT_EQ(set_text(gen2_models::vlt_jc.lookup_property("audio_mode"), 7), "Z1ALM07;");
    // The volume goes out in whole steps, so -31.6 is rounded to -32 and not cut to -31.
    EXPECT_EQ(set_text(gen2_models::vlt_jc.lookup_property("volume"), -31.6), "Z1VOL-32;");
}

// Runs properties against a scripted device. Commands without an entry in the script get no reply,
// so a test that succeeds in spite of them shows which answer the command really waits for.
struct gen2_property_wire : ::testing::Test {
    std::shared_ptr<testing::scripted_connection> conn =
        std::make_shared<testing::scripted_connection>([](std::string_view sent) -> std::vector<std::string> {
            // Drops the closing semicolon, so the script compares bare commands.
            const std::string text(sent.substr(0, sent.size() - 1));
            if (text == "Z1POW1")
                return {";"};
            if (text == "Z1POW?" || text == "Z2POW?")
                return {text.substr(0, 5) + "1;"};
            if (text == "IDS?")
                return {"IDS1.5.0;"};
            if (text == "Z2INP2")
                return {"Z2INP2;"}; // acknowledged by its echo, which the query must not take
            if (text == "Z2INP?")
                return {"Z2INP2;"};
            return {};
        });
    // Must be declared after conn, because members are initialised in this order and the helper
    // takes the connection.
    connection_helper helper{conn};

    bool run(const std::unique_ptr<command_generator>& gen) {
        // The guard has to live until the commands are done, as the pushed settings apply only
        // while it exists.
        auto guard = helper.push_settings({nullptr, false, false});
        return helper.execute_commands(gen.get());
    }
};

TEST_F(gen2_property_wire, the_firmware_version_powers_a_device_in_standby_on_first) {
    auto version = gen2_models::vlt_jc.lookup_property("firmware_version");
    ASSERT_TRUE(run(version->check_value()));
    // The order is the point: the version query goes out only after the power state has been
    // confirmed.
    EXPECT_EQ(conn->sent, (std::vector<std::string>{"Z1POW1;", "Z1POW?;", "IDS?;"}));
    EXPECT_EQ(std::get<version_t>(version->value()), version_t(1, 5, 0));
}

TEST_F(gen2_property_wire, zone_updates_send_their_grouped_queries) {
    ASSERT_TRUE(run(gen2_models::vlt_jc.lookup_property("z1_update_settings")->set_value(true)));
    std::vector<std::string> texts;
    // Sent texts alternate between a group of queries and the power query that confirms it, hence
    // the step of two. The script leaves the groups unanswered, so the update succeeds on the
    // power replies alone.
    for (size_t i = 0; i < conn->sent.size(); i += 2) {
        texts.push_back(conn->sent[i]);
        EXPECT_EQ(conn->sent[i + 1], "Z1POW?;");
    }
    ASSERT_EQ(texts.size(), 15u);
    EXPECT_EQ(texts[1], "SIP1;ILN01?;ILN02?;ILN03?;ILN04?;ILN05?;");
    EXPECT_EQ(texts[14], "SIP1;Z1LEV6?;Z1LEV7?;Z1SMD?;");

    conn->sent.clear();
    ASSERT_TRUE(run(gen2_models::vlt_gc.lookup_property("z1_update_settings")->set_value(true)));
    // 28 texts are 14 groups, one fewer than on generation 2; index 2 is therefore the second
    // group.
    EXPECT_EQ(conn->sent.size(), 28u);
    EXPECT_EQ(conn->sent[2], "SIP1;Z1ALM?;");
    conn->sent.clear();
    ASSERT_TRUE(run(gen2_models::vlt_gc.lookup_property("z2_update_settings")->set_value(true)));
    EXPECT_EQ(conn->sent.size(), 8u * 2);
    // The second zone confirms its groups with its own power query, not with that of the main
    // zone.
    EXPECT_EQ(conn->sent.back(), "Z2POW?;");
}

TEST_F(gen2_property_wire, the_second_zone_input_is_set_unconfirmed_and_read_back) {
    auto input = gen2_models::vlt_jc.lookup_property("z2input");
    ASSERT_TRUE(run(input->set_value(1)));
    // Input 1 is sent as 2, and the reply 2 to the query is turned back into 1.
    EXPECT_EQ(conn->sent, (std::vector<std::string>{"Z2INP2;", "Z2INP?;"}));
    EXPECT_EQ(std::get<int>(input->value()), 1);
}

} // namespace
} // namespace zov
