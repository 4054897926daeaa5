/*
 * Checks device properties from raw reply text to typed value and back. Converters are first run
 * directly from a table; the fixture tests then pass a property's command generator through
 * connection_helper to a scripted connection, where state_device answers and the reply returns to
 * the property that asked. The remaining tests cover pushed replies, formatting and constant
 * values without a connection. A checked property holds invalid_property until a reply is
 * accepted, and the connection's list of sent texts grows through a whole test, so later
 * expectations include the earlier traffic.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "device/connection/connection_helper.h"
#include "device/properties/basic_property_impl.h"
#include "device/properties/command_property.h"
#include "device/properties/formated_property_impl.h"
#include "device/properties/property_factories.h"
#include "device/properties/property_names.h"
#include "device/properties/static_property_impl.h"
#include "device/properties/synced_version_t_property_impl.h"
#include "tests/support/core/log_capture.h"
#include "tests/support/core/virtual_clock.h"
#include "tests/support/device/decimal_comma_locale.h"
#include "tests/support/device/scripted_connection.h"

namespace zov {
namespace {

using namespace std::string_literals;
using conv = base_basic_property_impl;

struct converter_case {
    const char* name;
    const conv::converter_fn* converter;
    // Empty for a plain query, where a readable payload is enough. Otherwise the payload has to
    // mean the same value, not be the same text: 05 satisfies 5.
    std::string expected;
    std::string payload;
    bool accepted;
    property_value stored; // the value after the call (invalid: unchanged)
};

// GoogleTest finds this function by argument type and uses it to name a failing row in readable
// form.
void PrintTo(const converter_case& c, std::ostream* os) {
    *os << c.name << " expected '" << c.expected << "' payload '" << c.payload << "'";
}

class Converters : public ::testing::TestWithParam<converter_case> {};

TEST_P(Converters, AcceptOrRejectWithoutThrowing) {
    const auto& c = GetParam();
    // A text property serves all the converters, because each one stores its own type of value. It
    // starts out invalid, which is how a rejected payload can be seen to have stored nothing.
    auto prop = make_text_property("p", "M");
    bool accepted = false;
    EXPECT_NO_THROW(accepted = (*c.converter)(*prop, c.expected, c.payload));
    EXPECT_EQ(accepted, c.accepted);
    if (std::holds_alternative<invalid_property>(c.stored)) {
        EXPECT_TRUE(std::holds_alternative<invalid_property>(prop->value()));
    } else {
        EXPECT_TRUE(property_values_equal(prop->value(), c.stored))
            << property_value_to_string(prop->value());
    }
}

const property_value unchanged{invalid_property{}};

// A bool is a single digit, and anything but 0 counts as true, so 9 passes and 10 does not.
// Numbers are read from the front and may be followed by other text, but need at least one digit
// and must fit: 12abc gives 12, while 99999999999 and 1e999 are rejected. A version needs all
// three parts. The ignore converter accepts anything and stores nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, Converters,
    ::testing::Values(converter_case{"bool", &conv::bool_converter, "", "0", true, false},
                      converter_case{"bool", &conv::bool_converter, "", "1", true, true},
                      converter_case{"bool", &conv::bool_converter, "", "9", true, true},
                      converter_case{"bool", &conv::bool_converter, "", "10", false, unchanged},
                      converter_case{"bool", &conv::bool_converter, "", "", false, unchanged},
                      converter_case{"bool", &conv::bool_converter, "", "x", false, unchanged},
                      converter_case{"bool", &conv::bool_converter, "1", "0", false, unchanged},
                      converter_case{"bool", &conv::bool_converter, "1", "1", true, true},
                      converter_case{"int", &conv::int_converter, "5", "05", true, 5},
                      converter_case{"int", &conv::int_converter, "5", "6", false, unchanged},
                      converter_case{"int", &conv::int_converter, "", "12abc", true, 12},
                      converter_case{"int", &conv::int_converter, "", "-35", true, -35},
                      converter_case{"int", &conv::int_converter, "5", "", false, unchanged},
                      converter_case{"int", &conv::int_converter, "", "", false, unchanged},
                      converter_case{"int", &conv::int_converter, "", "abc", false, unchanged},
                      converter_case{"int", &conv::int_converter, "", "99999999999", false, unchanged},
                      converter_case{"int", &conv::int_converter, "x", "x", false, unchanged},
                      converter_case{"double", &conv::double_converter, "2.50", "2.5", true, 2.5},
                      converter_case{"double", &conv::double_converter, "2", "3", false, unchanged},
                      converter_case{"double", &conv::double_converter, "", "-3.5dB", true, -3.5},
                      converter_case{"double", &conv::double_converter, "", "dB", false, unchanged},
                      converter_case{"double", &conv::double_converter, "", "1e999", false, unchanged},
                      converter_case{"text", &conv::text_converter, "", "Living", true, "Living"s},
                      converter_case{"text", &conv::text_converter, "", "", false, unchanged},
                      converter_case{"text", &conv::text_converter, "a", "b", false, unchanged},
                      converter_case{"version", &conv::version_converter, "", "1.2.3", true,
                                     version_t(1, 2, 3)},
                      converter_case{"version", &conv::version_converter, "", "1.2", false, unchanged},
                      converter_case{"version", &conv::version_converter, "1.2.3", "1.2.4", false, unchanged},
                      converter_case{"ignore", &conv::ignore_converter, "", "anything", true, unchanged}));

// QApplication sets the process locale from the environment; device numbers
// must still read with a decimal point where the locale writes a comma.
TEST(Converters, DoublesReadTheSameInADecimalCommaLocale) {
    // Results are collected under the changed locale and checked after it is restored, so the
    // checks run in the normal one.
    bool point = false, comma = false;
    property_value with_point;
    auto prop = make_text_property("p", "M");
    {
        testing::decimal_comma_locale locale;
        if (!locale.active())
            GTEST_SKIP() << "cannot build a decimal-comma locale here";
        // Without this check the test could pass merely because the locale had no effect on number
        // parsing.
        ASSERT_EQ(std::strtod("2,5", nullptr), 2.5); // the locale is in force
        point = conv::double_converter(*prop, "", "2.5");
        with_point = prop->value();
        comma = conv::double_converter(*prop, "", "7,5");
    }
    EXPECT_TRUE(point);
    EXPECT_TRUE(property_values_equal(with_point, property_value{2.5}));
    EXPECT_TRUE(comma);
    EXPECT_TRUE(property_values_equal(prop->value(), property_value{7.0})); // the comma ends the number
}

// A device holding one value per mnemonic: it echoes set texts and answers
// queries with the mnemonic and the value; unknown texts are refused.
struct state_device {
    // Value by mnemonic. Only mnemonics present here can be set or queried, so a test has to list
    // the ones it uses, if need be with an empty value.
    std::map<std::string, std::string> state;
    // Replies given instead of the stored value, by mnemonic.
    std::map<std::string, std::string> query_override;

    std::vector<std::string> operator()(std::string_view sent) {
        // Takes off the closing semicolon, so the code below sees only the mnemonic with its value
        // or question mark.
        const std::string text(sent.substr(0, sent.size() - 1));
        if (text.ends_with('?')) {
            const std::string mnemonic = text.substr(0, text.size() - 1);
            // The override is looked up first, which lets a test send a bad reply while the stored
            // state stays intact.
            if (auto o = query_override.find(mnemonic); o != query_override.end()) {
                return {mnemonic + o->second + ";"};
            }
            if (auto s = state.find(mnemonic); s != state.end()) {
                return {mnemonic + s->second + ";"};
            }
            return {"!" + text + ";"};
        }
        // A set text has no separator between mnemonic and value, so the longest known mnemonic
        // that starts it wins. With both AB and ABC known, ABC1 sets ABC to 1 rather than AB to
        // C1.
        std::string best;
        for (const auto& [mnemonic, value] : state) {
            if (text.starts_with(mnemonic) && mnemonic.size() > best.size()) {
                best = mnemonic;
            }
        }
        if (best.empty()) {
            return {"!" + text + ";"};
        }
        state[best] = text.substr(best.size());
        // The echo is what confirms a set to the sender.
        return {text + ";"};
    }
};

struct PropertyThroughHelper : ::testing::Test {
    // Declared before the connection and the helper because each is built from, or answers
    // through, the one above it.
    std::shared_ptr<state_device> device = std::make_shared<state_device>();
    std::shared_ptr<testing::scripted_connection> conn = std::make_shared<testing::scripted_connection>(
        [this](std::string_view sent) { return (*device)(sent); });
    connection_helper helper{conn};

    // Takes ownership of the generator and keeps it alive while the helper works with the bare
    // pointer. A null generator, which properties return when there is nothing to send, fails the
    // test here instead of being dereferenced.
    bool run(std::unique_ptr<command_generator> gen) {
        EXPECT_NE(gen, nullptr);
        if (gen == nullptr) {
            return false;
        }
        // One attempt: a refused reply must fail the command, not hang or throw.
        auto guard = helper.push_settings({nullptr, false, false});
        // The guard has to live until this call returns for the single-attempt setting to apply to
        // it.
        return helper.execute_commands(gen.get());
    }
};

TEST_F(PropertyThroughHelper, ChecksAndSetsConfirmedByEcho) {
    device->state = {{"VOL", "-20"}, {"Z1POW", "1"}};
    auto volume = make_number_property(property_names::volume, "VOL");
    EXPECT_TRUE(std::holds_alternative<invalid_property>(volume->value()));
    ASSERT_TRUE(run(volume->check_value()));
    EXPECT_EQ(conn->sent, (std::vector<std::string>{"VOL?;"}));
    EXPECT_EQ(std::get<int>(volume->value()), -20);

    auto power = make_bool_property(property_names::power, "Z1POW");
    // Only builds the generator; nothing is sent until run(). Its one command stands for two
    // texts, the set and the query after it.
    auto set = power->set_value(false);
    EXPECT_EQ(set->size(), 1u);
    ASSERT_TRUE(run(std::move(set)));
    EXPECT_EQ(conn->sent, (std::vector<std::string>{"VOL?;", "Z1POW0;", "Z1POW?;"}));
    EXPECT_EQ(std::get<bool>(power->value()), false);
    EXPECT_EQ(device->state["Z1POW"], "0");
}

TEST_F(PropertyThroughHelper, PreAndPostCommandsSurroundTheQuery) {
    // Z1POW and SIP must be known to the device too, or the commands around the query would be
    // refused.
    device->state = {{"IDS", "1.4.2"}, {"Z1POW", "0"}, {"SIP", "0"}};
    auto version = make_version_property(
        property_names::firmware_version, "IDS",
        {std::make_shared<basic_command>(command_mode::both, "power on", "Z1POW", "1")},
        {std::make_shared<basic_command>(command_mode::setter, "ip control", "SIP", "1")});
    // The power command has mode both and therefore sends a set and a query; the later one is a
    // setter and sends just the set. The version is asked for in between, once power is confirmed.
    ASSERT_TRUE(run(version->check_value()));
    EXPECT_EQ(conn->sent, (std::vector<std::string>{"Z1POW1;", "Z1POW?;", "IDS?;", "SIP1;"}));
    EXPECT_EQ(std::get<version_t>(version->value()), version_t(1, 4, 2));
}

TEST_F(PropertyThroughHelper, UnverifiedSetQueriesBackAndSettles) {
    // The settling time passes on this clock, so the test does not really wait. It has to be in
    // place before the commands run.
    testing::scoped_virtual_clock clock;
    device->state = {{"FTGH", "0"}};
    auto google = make_bool_property(property_names::fts_googlehome, "FTGH");
    google->verified_set = false;
    google->settle_time = std::chrono::milliseconds(1500);
    const auto before = clock->elapsed();
    ASSERT_TRUE(run(google->set_value(true)));
    EXPECT_EQ(conn->sent, (std::vector<std::string>{"FTGH1;", "FTGH?;"}));
    EXPECT_EQ(std::get<bool>(google->value()), true);
    // A lower bound, as other waits during the run may add to the 1500 ms.
    EXPECT_GE(clock->elapsed() - before, std::chrono::milliseconds(1500));
}

TEST_F(PropertyThroughHelper, UnreadableNumberFailsTheCommandCleanly) {
    device->state = {{"VOL", "-20"}};
    // The reply VOLloud; carries the right mnemonic but no number, so it reaches the converter and
    // is rejected there.
    device->query_override = {{"VOL", "loud"}};
    auto volume = make_number_property(property_names::volume, "VOL");
    // Starts as true so that the false checked below can only come from run().
    bool ok = true;
    EXPECT_NO_THROW(ok = run(volume->check_value()));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(std::holds_alternative<invalid_property>(volume->value()));
}

TEST_F(PropertyThroughHelper, PushedMessagesReachTheirPropertyThroughTheHelper) {
    device->state = {{"VOL", "-20"}};
    auto mute = make_bool_property(property_names::mute, "Z1MUT");
    std::vector<std::string> changed, ignored;
    // Receives one message at a time with its semicolon removed, and returns whether a property
    // took it.
    helper.unsolicited_handler = [&](std::string&& m) {
        // True only when the value changed, which is why the repeated Z1MUT1 ends up in the
        // ignored list although it belongs to this property.
        if (mute->update_from_reply(m)) {
            changed.push_back(m);
            return true;
        }
        ignored.push_back(m);
        return false;
    };
    // The device pushes state changes before it answers the query; the repeat changes nothing.
    conn->queue({"Z1MUT1;Z1VOL-5;", "Z1MUT1;"});
    auto volume = make_number_property(property_names::volume, "VOL");
    ASSERT_TRUE(run(volume->check_value()));
    EXPECT_EQ(std::get<int>(volume->value()), -20);
    EXPECT_EQ(std::get<bool>(mute->value()), true);
    EXPECT_EQ(changed, (std::vector<std::string>{"Z1MUT1"}));
    EXPECT_EQ(ignored, (std::vector<std::string>{"Z1VOL-5", "Z1MUT1"}));
}

TEST_F(PropertyThroughHelper, NameReachesTheDeviceWithoutSeparators) {
    device->state = {{"GCDN", "Old"}};
    auto name = make_text_property(property_names::friendly_name, "GCDN");
    // A semicolon would end the command and make the rest a second one. It is removed before
    // sending, and the confirmed value is the cleaned text.
    ASSERT_TRUE(run(name->set_value("x;Z1POW0"s)));
    ASSERT_EQ(conn->sent.size(), 2u);
    EXPECT_EQ(conn->sent[0], "GCDNxZ1POW0;");
    EXPECT_EQ(std::get<std::string>(name->value()), "xZ1POW0");
    EXPECT_EQ(device->state.count("Z1POW"), 0u);

    auto press = std::make_shared<command_property>(property_names::sim_up, "Z1SIM0018");
    // The text is appended to the fixed command after the same cleaning. The device knows no such
    // mnemonic and refuses it, yet the run succeeds: a press does not depend on an echo.
    ASSERT_TRUE(run(press->set_value("\r\n;Z1POW0"s)));
    EXPECT_EQ(conn->sent.back(), "Z1SIM0018Z1POW0;");
}

TEST_F(PropertyThroughHelper, SecretsAreLoggedMasked) {
    // Has to exist before the traffic it is meant to record.
    testing::log_capture log("connection_helper");
    // SPC is listed with an empty value because the device refuses to set a mnemonic it does not
    // hold.
    device->state = {{"SPC", ""}, {"FTST", "tok"}};
    auto passcode = make_text_property(property_names::passcode, "SPC");
    ASSERT_TRUE(run(passcode->set_value("918273"s)));
    auto token = make_text_property(property_names::fts_token, "FTST");
    ASSERT_TRUE(run(token->check_value()));
    // Masking affects the log alone; the property keeps the real value.
    EXPECT_EQ(std::get<std::string>(token->value()), "tok");
    // The mnemonic stays readable in the log and only what follows it is replaced, for a value
    // being set as well as for one read back.
    EXPECT_TRUE(log.contains("SPC****"));
    EXPECT_TRUE(log.contains("FTST****"));
    EXPECT_FALSE(log.contains("918273"));
    EXPECT_FALSE(log.contains("FTSTtok"));
    EXPECT_FALSE(make_text_property(property_names::volume, "VOL")->sensitive());
}

TEST_F(PropertyThroughHelper, CheckPasscodeTakesOneCharacter) {
    auto check = make_check_passcode_property();
    EXPECT_EQ(check->name(), "check_passcode");
    EXPECT_TRUE(check->sensitive());
    device->state = {{"CPC", "1"}};
    ASSERT_TRUE(run(check->check_value()));
    EXPECT_EQ(std::get<std::string>(check->value()), "1");
    // Two characters fail the check even though the first one alone was accepted above.
    device->query_override = {{"CPC", "12"}};
    EXPECT_FALSE(run(check->check_value()));
}

TEST_F(PropertyThroughHelper, OffsetSelectionCountsFromOneOnTheDevice) {
    device->state = {{"Z1INP", "3"}};
    // The second template argument is the distance between the two counts: the device's 3 is read
    // as 2, and setting 0 sends 1.
    ofsset_selection<int, 1> input(conv::int_converter, {}, {}, property_names::input, "Z1INP");
    ASSERT_TRUE(run(input.check_value()));
    EXPECT_EQ(std::get<int>(input.value()), 2);
    ASSERT_TRUE(run(input.set_value(0)));
    EXPECT_EQ(conn->sent[1], "Z1INP1;");
    EXPECT_EQ(std::get<int>(input.value()), 0);
    // The wrong type is noticed while the command is being built, so the exception comes from
    // set_value() and nothing is sent.
    EXPECT_THROW((void)input.set_value("two"s), std::bad_variant_access);
}

TEST_F(PropertyThroughHelper, SyncedVersionReportsTheOldestUnit) {
    device->state = {{"SWVL", "1.2.3"}, {"SWVR", "1.1.9"}};
    synced_version_t_property_impl version(property_names::firmware_version, {"SWVL", "SWVR"});
    // Before the first check the value is 0.0.0, not invalid_property as with the single-unit
    // properties.
    EXPECT_EQ(std::get<version_t>(version.value()), version_t(0, 0, 0));
    EXPECT_EQ(version.set_value(version_t(2, 0, 0)), nullptr);
    ASSERT_TRUE(run(version.check_value()));
    // The lowest of the versions is reported, while the list below keeps them in the order of the
    // mnemonics.
    EXPECT_EQ(std::get<version_t>(version.value()), version_t(1, 1, 9));
    EXPECT_EQ(version.versions, (std::vector<version_t>{{1, 2, 3}, {1, 1, 9}}));

    // The first unit answers and the second does not. The 1.1.9 from the earlier check no longer
    // counts, so 1.2.3 is what remains.
    device->query_override = {{"SWVR", "broken"}};
    EXPECT_FALSE(run(version.check_value()));
    EXPECT_EQ(std::get<version_t>(version.value()), version_t(1, 2, 3)); // the unit read before the failure
}

TEST_F(PropertyThroughHelper, QueryPropertySendsEachTextThenConfirms) {
    device->state = {{"Z1POW", "1"}, {"ICN", "7"}};
    // Each text goes out unchanged apart from a closing semicolon, followed by a query of Z1POW.
    // The second text holds two queries but is sent as one; the device refuses it as a whole, and
    // the run still succeeds on the confirming query.
    query_property settings(property_names::z1_update_settings, {"ICN?", "Z1VOL?;Z1MUT?"}, "Z1POW");
    EXPECT_EQ(settings.check_value(), nullptr);
    ASSERT_TRUE(run(settings.set_value(std::monostate{})));
    EXPECT_EQ(conn->sent, (std::vector<std::string>{"ICN?;", "Z1POW?;", "Z1VOL?;Z1MUT?;", "Z1POW?;"}));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(settings.value()));
}

// The return value tells whether the stored value changed. It is false for another mnemonic, for a
// repeat and for an unreadable payload, and the last of these leaves the earlier value in place.
TEST(Properties, UpdateFromReply) {
    auto mute = make_bool_property(property_names::mute, "Z1MUT");
    EXPECT_FALSE(mute->update_from_reply("Z1VOL-20"));
    EXPECT_TRUE(std::holds_alternative<invalid_property>(mute->value()));
    EXPECT_TRUE(mute->update_from_reply("Z1MUT1"));
    EXPECT_FALSE(mute->update_from_reply("Z1MUT1"));
    EXPECT_TRUE(mute->update_from_reply("Z1MUT0"));
    EXPECT_FALSE(mute->update_from_reply("Z1MUTx"));
    EXPECT_EQ(std::get<bool>(mute->value()), false);
}

TEST(Properties, FormattedValues) {
    // The sign is written for positive numbers too, and no decimals are kept, so -2.4 becomes -2.
    formated_basic_property_impl trim(conv::double_converter, {}, {}, "lt_sub", "Z1LEV1", "{:+0.0f}");
    EXPECT_EQ(trim.format_value(3.0), "+3");
    EXPECT_EQ(trim.format_value(-2.4), "-2");
    EXPECT_EQ(trim.format_value(2), ""); // the format does not take an int
    EXPECT_EQ(trim.format_value(std::monostate{}), "");
    EXPECT_EQ(trim.format_value("text"s), ""); // the format does not take a text
    formated_basic_property_impl volume(conv::double_converter, {}, {}, "volume", "Z1VOL", "{:0.1f}");
    EXPECT_EQ(volume.format_value(-35.0), "-35.0");

    // The formatter is called only for a value that holds a double. The int 1 is not converted and
    // gives an empty text.
    custom_formated_basic_property_impl<double> custom(conv::double_converter, {}, {}, "lt_fronts", "Z1LEV1",
                                                       [](const double& v) { return v > 0 ? "+" : "="; });
    EXPECT_EQ(custom.format_value(1.0), "+");
    EXPECT_EQ(custom.format_value(1), "");
}

TEST(Properties, HexEncodedTexts) {
    utf8_encoded_readonly_property name(conv::text_converter, {}, {}, "friendly_name", "GCDN");
    // Each two digits make one byte of UTF-8 text. An odd number of digits or a character that is
    // not hex stores the word Error instead of failing, and a trailing space survives.
    for (const auto& [payload, text] : std::vector<std::pair<std::string, std::string>>{
             {"414243", "ABC"}, {"41424", "Error"}, {"41G2", "Error"}, {"D0AF", "Я"}, {"4120", "A "}}) {
        (void)name.update_from_reply("GCDN" + payload);
        EXPECT_EQ(std::get<std::string>(name.value()), text) << payload;
    }
    // No generator is returned because the property cannot be written; storing a value that is not
    // a text throws.
    EXPECT_EQ(name.set_value("x"s), nullptr);
    EXPECT_THROW(name.store_value(3), std::bad_variant_access);
}

TEST(Properties, ConstantsAndCommandsNeedNoCheck) {
    auto fixed = make_static_property(property_names::product_variant, 4, false);
    auto editable = make_static_property(property_names::pvolume, -35.0, true);
    // Both calls return null, as a constant has nothing to send, so the result does not show
    // whether the value was taken. The last argument at creation decides that: 4 stays, while
    // -35.0 becomes -20.0.
    EXPECT_EQ(fixed->set_value(5), nullptr);
    EXPECT_EQ(editable->set_value(-20.0), nullptr);
    EXPECT_EQ(std::get<int>(fixed->value()), 4);
    EXPECT_EQ(std::get<double>(editable->value()), -20.0);
    EXPECT_EQ(fixed->check_value(), nullptr);
    EXPECT_FALSE(fixed->update_from_reply("anything"));
    EXPECT_EQ(fixed->name(), "product_variant");

    command_property press(property_names::sim_up, "Z1SIM0018");
    EXPECT_EQ(press.check_value(), nullptr);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(press.value()));
    auto gen = press.set_value(std::monostate{});
    ASSERT_EQ(gen->size(), 1u);
    // The generator owns the command, so it has to stay alive while this pointer is used.
    command* c = gen->next();
    EXPECT_EQ(c->setter().text, "Z1SIM0018;");
    // An inactive setter fits the press sent earlier in this suite, which succeeded although the
    // device refused it.
    EXPECT_FALSE(c->setter().active);
    EXPECT_EQ(c->description(), "sim up");
    EXPECT_EQ(readonly_property_impl(conv::bool_converter, {}, {}, "zov_val", "ZOVVAL").set_value(true),
              nullptr);
}

} // namespace
} // namespace zov
