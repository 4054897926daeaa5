/*
 * Pins down the text protocol shared by the device commands, and the number packing used for
 * filter coefficients. A factory or generator builds a command with its set and query texts;
 * verify_getter then judges a reply as done, retry, failed or unrelated, passing the part after
 * the prefix to a payload parser where the command has one. Parsers write into variables owned by
 * the test, so those variables have to outlive the command. The other suites cover biquad
 * conversion, gain folding, little-endian reads and table lookup.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/speaker.h"
#include "device/commands/coefficient_packing.h"
#include "device/commands/lookup_code.h"
#include "device/commands/selection_parser.h"
#include "device/commands/shared_commands.h"
#include "device/commands/value_checker_command.h"
#include "device/firmware/byte_reader.h"

namespace zov {
namespace {

using VGR = command::VGR;

// A parser must store only what it accepts.
template <class T> void expect_parse(std::string_view payload, std::optional<T> expected, T start) {
    // The start value differs from what a successful case expects, so a parser that returned true
    // without writing would be caught. For a refused payload value_or falls back to start: "1x"
    // with start false must leave false, although its leading digit alone would read as true.
    T target = start;
    const bool ok = selection_parser(target)(payload);
    EXPECT_EQ(ok, expected.has_value()) << "'" << payload << "'";
    EXPECT_EQ(target, expected.value_or(start)) << "'" << payload << "'";
}

TEST(SelectionParser, BoolIsWholeHexadecimal) {
    expect_parse<bool>("1", true, false);
    expect_parse<bool>("0", false, true);
    // A is 10 in base 16, hence nonzero and true; a decimal reading would refuse it.
    expect_parse<bool>("A", true, false);
    expect_parse<bool>("0x10", true, false);
    expect_parse<bool>(" 1", true, false);
    // An empty payload counts as zero and is stored, so the start value true turns into false.
    // Versions differ: there an empty payload is refused.
    expect_parse<bool>("", false, true);
    expect_parse<bool>("1x", std::nullopt, false);
    // A blank is skipped in front of the number but not behind it, where it counts as trailing
    // text.
    expect_parse<bool>("1 ", std::nullopt, false);
    expect_parse<bool>("G", std::nullopt, true);
}

TEST(SelectionParser, DoubleIsWholeDecimal) {
    expect_parse<double>("-3.5", -3.5, 9.0);
    expect_parse<double>("", 0.0, 9.0);
    expect_parse<double>("1e3", 1000.0, 9.0);
    expect_parse<double>("3.5dB", std::nullopt, 9.0);
    // The number has to fill the whole payload, so the 3 before the comma is not taken as a
    // partial result.
    expect_parse<double>("3,5", std::nullopt, 9.0);
    // This exceeds the range of a double and is refused rather than stored as infinity.
    expect_parse<double>("1e999", std::nullopt, 9.0);
    expect_parse<double>("x", std::nullopt, 9.0);
}

TEST(SelectionParser, VersionsDistanceUnitsAndInts) {
    expect_parse<version_t>("1.2.3", version_t(1, 2, 3), version_t());
    // All three parts are required; 1.2 is not completed to 1.2.0.
    expect_parse<version_t>("1.2", std::nullopt, version_t(9, 9, 9));
    expect_parse<version_t>("", std::nullopt, version_t(9, 9, 9));
    expect_parse<distance_units>("1", distance_units::metric, distance_units::imperial);
    expect_parse<distance_units>("0", distance_units::imperial, distance_units::metric);
    expect_parse<distance_units>("2", std::nullopt, distance_units::metric);
    expect_parse<distance_units>("1m", std::nullopt, distance_units::imperial);
    expect_parse<int>("-42", -42, 0);
    expect_parse<int>("007", 7, 0);
    expect_parse<int>("4x", std::nullopt, 1);
    // The digits form a valid number that does not fit a 32-bit int, so it is refused instead of
    // wrapped or clamped.
    expect_parse<int>("99999999999", std::nullopt, 1);
}

TEST(SharedCommands, SweepModeAndPowerTexts) {
    basic_command_generator gen;
    // The flags of the two helpers run in opposite directions: false here gives ZOVCRP1 and
    // "Starting", while true in add_zov_mode_commands gives ZOVREQ1 and "Entering". The last
    // argument is put in front of both the set and the query text.
    add_chirp_commands(gen, false, "Z1");
    add_chirp_commands(gen, true, "");
    add_zov_mode_commands(gen, true, "");
    add_zov_mode_commands(gen, false, "Z2");
    gen.add_power_on(command_mode::setter, std::chrono::seconds(20));
    // This has to be an ASSERT: the checks below index up to c[4], which would be out of bounds in
    // a shorter list.
    ASSERT_EQ(gen.size(), 5u);
    const auto& c = gen.commands;
    EXPECT_EQ(c[0].set_text, "Z1ZOVCRP1;");
    EXPECT_EQ(c[0].query_text, "Z1ZOVCRP?;");
    EXPECT_EQ(c[0].description_text, "Starting the ZOV sweep");
    EXPECT_EQ(c[0].mode, command_mode::both);
    EXPECT_EQ(c[1].set_text, "ZOVCRP0;");
    EXPECT_EQ(c[1].description_text, "Stopping the ZOV sweep");
    EXPECT_EQ(c[2].set_text, "ZOVREQ1;");
    EXPECT_EQ(c[2].description_text, "Entering ZOV mode");
    EXPECT_EQ(c[3].set_text, "Z2ZOVREQ0;");
    EXPECT_EQ(c[3].description_text, "Exiting ZOV mode");
    EXPECT_EQ(c[4].set_text, "Z1POW1;");
    EXPECT_EQ(c[4].description_text, "power on");
    EXPECT_EQ(c[4].timeout, std::chrono::milliseconds(20000));
    EXPECT_EQ(c[4].mode, command_mode::setter);

    // The mode command is confirmed by the echo and by any shorter prefix of its set text.
    for (const auto& [reply, result] : std::vector<std::pair<std::string, VGR>>{{"ZOVREQ1", VGR::done},
                                                                                {"ZOVR", VGR::done},
                                                                                {"ZOVREQ0", VGR::retry},
                                                                                {"ZOVREQ?", VGR::retry},
                                                                                {"Z1POW1", VGR::unrelated}}) {
        // Each reply meets a fresh copy, so no result can depend on the replies tried before it.
        basic_command mode = gen.commands[2];
        EXPECT_EQ(mode.verify_getter(reply), result) << reply;
    }
    // The sweep command is echo-verified.
    basic_command sweep = gen.commands[0];
    // Unlike the mode command, a reply cut short by its last digit is not enough here; it asks for
    // a retry until the full Z1ZOVCRP1 arrives.
    EXPECT_EQ(sweep.verify_getter("Z1ZOVCRP"), VGR::retry);
    EXPECT_EQ(sweep.verify_getter("Z1ZOVCRP1"), VGR::done);

    const auto power = make_power_on_command(command_mode::both, std::chrono::seconds(30));
    EXPECT_EQ(power->set_text, "Z1POW1;");
    EXPECT_EQ(power->setter().timeout, std::chrono::milliseconds(30000));
}

TEST(SharedCommands, ReferenceLevelAndValidChecks) {
    double level = 0.0;
    // The parser is bound to level, so a successful verify_getter writes the number straight into
    // it.
    auto check = make_reference_level_check(selection_parser(level));
    EXPECT_EQ(check->getter().text, "ZOVCLS?;");
    // An empty set text marks a command that can only query.
    EXPECT_TRUE(check->setter().text.empty());
    EXPECT_EQ(check->description(), "reference level check");
    EXPECT_EQ(check->verify_getter("ZOVCLS-12.5"), VGR::done);
    EXPECT_EQ(level, -12.5);
    // The prefix matches but the payload is no number, which gives failed rather than unrelated,
    // and level keeps the -12.5 of the previous reply.
    EXPECT_EQ(check->verify_getter("ZOVCLSbad"), VGR::failed);
    EXPECT_EQ(level, -12.5);

    bool valid = false;
    basic_pcommand_generator gen;
    gen.add_zov_valid_check(selection_parser(valid));
    ASSERT_EQ(gen.size(), 1u);
    command* c = gen.next();
    EXPECT_EQ(c->getter().text, "ZOVVAL?;");
    EXPECT_EQ(c->description(), "zov valid check");
    EXPECT_EQ(c->verify_getter("ZOVVAL1"), VGR::done);
    EXPECT_TRUE(valid);
}

// Phase and polarity are read apart: 0 degrees inverted and 180 degrees normal stay two settings.
TEST(SharedCommands, PhaseQueriesKeepPhaseAndPolarityApart) {
    struct reading {
        const char* phase_reply;
        const char* polarity_reply;
        VGR phase_result, polarity_result;
        // An empty optional stands for a reading that was refused, which a plain 0.0 or false
        // could not express.
        std::optional<double> phase;
        std::optional<bool> inverted;
    };
    // The rows reach both sides of the upper limit, 180 being accepted and 181 refused. PO2 fails
    // although the plain bool parser takes other nonzero numbers such as A as true, so polarity
    // has a stricter reader. In each row with a failure, the other reading is still stored.
    for (const reading& r : {reading{"PH60", "PO0", VGR::done, VGR::done, 60.0, false},
                             reading{"PH70", "PO1", VGR::done, VGR::done, 70.0, true},
                             reading{"PH0", "PO1", VGR::done, VGR::done, 0.0, true},
                             reading{"PH180", "PO0", VGR::done, VGR::done, 180.0, false},
                             reading{"PH181", "PO0", VGR::failed, VGR::done, std::nullopt, false},
                             reading{"PHx", "PO0", VGR::failed, VGR::done, std::nullopt, false},
                             reading{"PH60", "PO2", VGR::done, VGR::failed, 60.0, std::nullopt}}) {
        SCOPED_TRACE(std::string(r.phase_reply) + " " + r.polarity_reply);
        std::optional<double> phase;
        std::optional<bool> inverted;
        basic_pcommand_generator gen;
        add_phase_query(gen, "PH", phase);
        add_polarity_query(gen, "PO", inverted);
        ASSERT_EQ(gen.size(), 2u);
        // The generator hands commands out in the order they were added, so the phase query comes
        // first and the polarity query second.
        command* read_phase = gen.next();
        EXPECT_EQ(read_phase->getter().text, "PH?;");
        EXPECT_TRUE(read_phase->setter().text.empty());
        EXPECT_EQ(read_phase->verify_getter(r.phase_reply), r.phase_result);
        command* read_polarity = gen.next();
        EXPECT_EQ(read_polarity->getter().text, "PO?;");
        EXPECT_EQ(read_polarity->verify_getter(r.polarity_reply), r.polarity_result);
        EXPECT_EQ(phase, r.phase);
        EXPECT_EQ(inverted, r.inverted);
    }
}

TEST(SharedCommands, CountQueryTakesWholeNumbersOfAtLeastZero) {
    // Each tuple spells out std::optional<unsigned> because the braced list must deduce one
    // element type; a bare nullopt would not compile. SS-1 checks that a minus sign is refused
    // instead of wrapping to a huge unsigned count.
    for (const auto& [reply, result, value] : {std::tuple{"SS2", VGR::done, std::optional<unsigned>(2)},
                                               std::tuple{"SS0", VGR::done, std::optional<unsigned>(0)},
                                               std::tuple{"SS-1", VGR::failed, std::optional<unsigned>()},
                                               std::tuple{"SSx", VGR::failed, std::optional<unsigned>()}}) {
        SCOPED_TRACE(reply);
        std::optional<unsigned> read;
        basic_pcommand_generator gen;
        add_count_query(gen, "count", "SS", read);
        command* c = gen.next();
        EXPECT_EQ(c->getter().text, "SS?;");
        EXPECT_EQ(c->verify_getter(reply), result);
        EXPECT_EQ(read, value);
    }
}

TEST(CoefficientPacking, FixedPointConversions) {
    // The members are b0, b1, b2, a1, a2, and both conversions flip the sign of a1 and a2. In Q23
    // the scale is 8388607, one less than 2^23: 0.5 gives 4194303.5, rounds to 4194304 and is
    // stored negated. In Q29 the scale is the full 2^29 = 536870912, so 0.5 becomes -268435456.
    const biquad section{1.0, 0.0, 0.0, 0.5, -0.25};
    EXPECT_EQ(biquad_to_q23(section), (fixed_biquad{8388607, 0, 0, -4194304, 2097152}));
    EXPECT_EQ(biquad_to_q29(section), (fixed_biquad{536870912, 0, 0, -268435456, 134217728}));
    // Values beyond 1.0 are scaled and not clipped: 2.0 gives 2 * 8388607 = 16777214.
    EXPECT_EQ(biquad_to_q23({-1.0, 2.0, -0.5, 0.0, 0.0}), (fixed_biquad{-8388607, 16777214, -4194304, 0, 0}));
    // A coefficient beyond 32 bits is refused instead of wrapping.
    EXPECT_THROW((void)biquad_to_q23({300.0, 0, 0, 0, 0}), std::out_of_range);
    // NaN compares false with both limits, so a check written only as "below the minimum or above
    // the maximum" would let it through. It must end in the same exception as a number that is too
    // large.
    EXPECT_THROW((void)biquad_to_q29({std::numeric_limits<double>::quiet_NaN(), 0, 0, 0, 0}),
                 std::out_of_range);
}

TEST(CoefficientPacking, RoundingToInt32ChecksTheRoundedValue) {
    // The argument lies above the largest int32 but rounds down onto it, so testing the range
    // before rounding would wrongly refuse it.
    EXPECT_EQ(nearest_int32(2147483647.4), 2147483647);
    EXPECT_EQ(nearest_int32(-2147483648.4), -2147483648);
    // Halves go away from zero, so both of these land one past the range.
    EXPECT_THROW((void)nearest_int32(2147483647.5), std::out_of_range);
    // Rounds to -2147483649, one below the smallest int32.
    EXPECT_THROW((void)nearest_int32(-2147483648.5), std::out_of_range);
    EXPECT_THROW((void)nearest_int32(std::numeric_limits<double>::infinity()), std::out_of_range);
}

struct fold_case {
    double gain;
    // Selects the target format and with it the largest factor a section may take: 1.995 for Q29,
    // 7.95 for Q23.
    bool q29;
    std::vector<double> factors; // expected multiplier of each of three sections
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter in failure
// messages instead of a raw byte dump.
void PrintTo(const fold_case& c, std::ostream* os) {
    *os << (c.q29 ? "q29 gain " : "q23 gain ") << c.gain;
}

class GainFolding : public ::testing::TestWithParam<fold_case> {};

TEST_P(GainFolding, SpreadsOverSections) {
    const auto& c = GetParam();
    biquad_set set(3);
    set.gain = c.gain;
    for (auto& s : set.sections) {
        // All sections start out equal, so a difference between them after folding can only come
        // from their share of the gain.
        s = {0.5, -0.25, 0.125, 0.1, 0.2};
    }
    const auto folded = c.q29 ? biquads_with_gain_q29(set) : biquads_with_gain_q23(set);
    ASSERT_EQ(folded.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(folded[i].b0, 0.5 * c.factors[i]) << i;
        EXPECT_DOUBLE_EQ(folded[i].b1, -0.25 * c.factors[i]) << i;
        EXPECT_DOUBLE_EQ(folded[i].b2, 0.125 * c.factors[i]) << i;
        // The gain goes into the numerator only. Scaling a1 or a2 would move the poles and change
        // the filter's shape, so these are compared exactly.
        EXPECT_EQ(folded[i].a1, 0.1);
        EXPECT_EQ(folded[i].a2, 0.2);
    }
}

// Earlier sections are filled to the ceiling before the next one takes the rest. A gain of 100
// uses 7.95 twice (63.2025) and leaves about 1.582 for the third. With 1e6 all three are full at
// about 502.5 in total and the remainder is dropped. Gains close to one, 1.005 and 0.99, leave the
// coefficients untouched, while 0.5 goes entirely into the first section.
INSTANTIATE_TEST_SUITE_P(Table, GainFolding,
                         ::testing::Values(fold_case{20.0, false, {7.95, 20.0 / 7.95, 1.0}},
                                           fold_case{100.0, false, {7.95, 7.95, 100.0 / (7.95 * 7.95)}},
                                           fold_case{1e6, false, {7.95, 7.95, 7.95}},
                                           fold_case{0.5, false, {0.5, 1.0, 1.0}},
                                           fold_case{1.005, false, {1.0, 1.0, 1.0}},
                                           fold_case{0.99, false, {1.0, 1.0, 1.0}},
                                           fold_case{3.0, true, {1.995, 3.0 / 1.995, 1.0}},
                                           fold_case{0.25, true, {0.25, 1.0, 1.0}}));

TEST(ByteReader, LittleEndianWords) {
    const std::vector<uint8_t> bytes{0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0x01};
    uint32_t v = 0;
    // The return value is the offset just past the word, so reads can be chained: 0 gives 4, and 4
    // gives 8.
    EXPECT_EQ(read_u32_le(bytes, 0, v), 4u);
    EXPECT_EQ(v, 0x12345678u);
    EXPECT_EQ(read_u32_le(bytes, 4, v), 8u);
    EXPECT_EQ(v, 0xFFFFFFFFu);
    // A word at offset 6 needs bytes 6 to 9, but the last index is 8.
    EXPECT_THROW((void)read_u32_le(bytes, 6, v), std::out_of_range);
    // Adding 4 to this offset wraps around to 2, which would pass a check of the form "offset + 4
    // <= size".
    EXPECT_THROW((void)read_u32_le(bytes, std::numeric_limits<size_t>::max() - 1, v), std::out_of_range);
    // The explicit length keeps the embedded zero bytes; without it the string would end after the
    // first byte.
    const std::string text("\x01\x00\x00\x80", 4);
    EXPECT_EQ(read_u32_le(text, 0, v), 4u);
    EXPECT_EQ(v, 0x80000001u);
}

TEST(LookupCode, FindsOrRefuses) {
    const std::vector<std::pair<const speaker*, uint32_t>> masks{{basic_speaker::front_left(), 0x1},
                                                                 {basic_speaker::front_right(), 0x2}};
    EXPECT_EQ(lookup_code<uint32_t>(masks, basic_speaker::front_right()), 0x2u);
    try {
        (void)lookup_code<uint32_t>(masks, basic_speaker::center());
        // Reached only if nothing was thrown; without it a lookup that returned normally would
        // pass unnoticed.
        FAIL();
    } catch (const std::invalid_argument& e) {
        // The message contains a literal T, not the name of the type used for the lookup.
        EXPECT_STREQ(e.what(), "invalid T specified");
    }
}

// A checker in the manner of the host-version minimum checks.
struct minimum_build {
    int minimum;
    // The minimum itself is accepted. With a minimum of 67, a payload of 56 gives nullopt and 70
    // is returned unchanged. The empty optional has to be tested first, since it must not be
    // dereferenced.
    std::optional<int> operator()(std::string_view payload) const {
        const auto v = payload_reader<int>{}(payload);
        if (!v || *v < minimum) {
            return std::nullopt;
        }
        return v;
    }
};

TEST(ValueChecker, StoresCheckedValuesOnly) {
    version_t version{9, 9, 9};
    value_checker_command<version_t, basic_validator<version_t>> check("NMSVER", "Checking version",
                                                                       &version);
    EXPECT_EQ(check.getter().text, "NMSVER?;");
    EXPECT_EQ(check.description(), "Checking version");
    // The prefix fits but the version lacks its third part, so the reply fails and 9.9.9 stays in
    // place.
    EXPECT_EQ(check.verify_getter("NMSVER1.2"), VGR::failed);
    EXPECT_EQ(version, version_t(9, 9, 9));
    EXPECT_EQ(check.verify_getter("OTHER1.2.3"), VGR::unrelated);
    EXPECT_EQ(check.verify_getter("NMSVER2.4.0"), VGR::done);
    EXPECT_EQ(version, version_t(2, 4, 0));

    bool meets = false;
    // This variant keeps the accepted number in its own value member and reports only whether the
    // check passed through the bool.
    contained_value_checker_command<int, minimum_build> host("IDS", "checking host fw minimum", {67}, &meets);
    EXPECT_EQ(host.verify_getter("IDS56"), VGR::failed);
    EXPECT_FALSE(meets);
    EXPECT_EQ(host.verify_getter("IDS70"), VGR::done);
    EXPECT_TRUE(meets);
    EXPECT_EQ(host.value, 70);
    // A reply with a leading exclamation mark counts as failed, not unrelated, and takes back the
    // true left by the reply of 70.
    EXPECT_EQ(host.verify_getter("!IDS?"), VGR::failed);
    EXPECT_FALSE(meets);
}

} // namespace
} // namespace zov
