// The active speaker profile without a device: unit prefixes of a pair, the
// sweep order, the measurement plan, the stored context, the per-unit
// coefficient upload with its CRCs checked bit by bit, and the properties.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/brand.h"
#include "device/profile/target_profile_manager.h"
#include "profiles/registry_blocks.h"
#include "profiles/tarnels_t12.h"
#include "profiles/tarnels_t12/tt12_contexts.h"
#include "profiles/tarnels_t12/tt12_upload.h"
#include "tests/support/device/multi_zone_device.h"
#include "tests/support/profiles/vlt_gen3_road_support.h"

namespace zov::tarnels_t12_detail {
namespace {

using spk = basic_speaker;
using texts = std::vector<std::string>;
using gen3_test::descriptions;
using gen3_test::reference_crc;
using gen3_test::wire_texts;

const tarnels_t12& profile = tarnels_t12_models::trn12;

// Builds a context by value for either setup. The default of 5 positions equals what a stored
// context without num_pos is read as.
tt12_measurement_context_implementation context_of(bool pair, unsigned positions = 5) {
    tt12_measurement_context_implementation c;
    c.pair = pair;
    c.position_count = positions;
    return c;
}

TEST(tt12_profile, sweeping_the_right_unit_of_a_pair_stops_both_then_starts_the_right) {
    // The first four texts stop the sweep on both units, left first. Only then is the right unit
    // cleared once more and started, so the two never sweep together.
    const auto c = context_of(true);
    EXPECT_EQ(wire_texts(*profile.chirp_commands(c, spk::tarnel_t12_right(), false)),
              (texts{"lZOVCRP0;", "lZOVCLS0;", "rZOVCRP0;", "rZOVCLS0;", "rZOVCLS0;", "rZOVCRP1;"}));
    // No speaker means stop: the same four texts as above, with nothing started after them.
    EXPECT_EQ(wire_texts(*profile.chirp_commands(c, spk::none(), false)),
              (texts{"lZOVCRP0;", "lZOVCLS0;", "rZOVCRP0;", "rZOVCLS0;"}));

    // A single unit is started without a stop in front. Starting sends CLS0 before CRP1, while
    // stopping sends CRP0 before CLS0.
    const auto single = context_of(false);
    EXPECT_EQ(wire_texts(*profile.chirp_commands(single, spk::tarnel_t12(), false)),
              (texts{"ZOVCLS0;", "ZOVCRP1;"}));
    EXPECT_EQ(wire_texts(*profile.chirp_commands(single, spk::none(), false)),
              (texts{"ZOVCRP0;", "ZOVCLS0;"}));

    // Leaving the quick measurement stops the units one after the other. Entering goes command by
    // command instead, so both units get MEN before either gets PRC.
    quick_measurement_context_implementation quick;
    quick.pair = true;
    EXPECT_EQ(wire_texts(*quick.exit_commands(true, nullptr)),
              (texts{"lZOVCRP0;", "lZOVCLS0;", "rZOVCRP0;", "rZOVCLS0;"}));
    EXPECT_EQ(wire_texts(*quick.enter_commands(true, nullptr)),
              (texts{"lZOVMEN1;", "rZOVMEN1;", "lZOVPRC1;", "rZOVPRC1;"}));
    quick.pair = false;
    // The first argument picks the digit of both commands, and without a pair neither carries a
    // prefix.
    EXPECT_EQ(wire_texts(*quick.enter_commands(false, nullptr)), (texts{"ZOVMEN0;", "ZOVPRC0;"}));
    EXPECT_EQ(quick.speakers(nullptr), (std::vector<const speaker*>{spk::tarnel_t12()}));
}

TEST(tt12_profile, a_pair_is_measured_left_then_right_at_each_position) {
    const auto pair = context_of(true, 5);
    const auto plan = pair.measurement_plan();
    ASSERT_EQ(plan.size(), 10u);
    // Five positions times two units make ten entries. Even entries are left and odd ones right,
    // and the position is i / 2 + 1: entries 0 and 1 belong to position 1, entries 8 and 9 to
    // position 5.
    for (std::size_t i = 0; i < plan.size(); ++i) {
        EXPECT_EQ(plan[i].speaker, i % 2 == 0 ? spk::tarnel_t12_left() : spk::tarnel_t12_right()) << i;
        EXPECT_EQ(plan[i].position, basic_measurement_position::position(static_cast<int>(i / 2 + 1))) << i;
        EXPECT_EQ(plan[i].profile, basic_speaker_profile::profile_1());
    }
    // Without a pair there is one entry per position, all for the speaker that has no side.
    const auto single = context_of(false, 7);
    const auto seven = single.measurement_plan();
    ASSERT_EQ(seven.size(), 7u);
    for (const measurement_info& m : seven)
        EXPECT_EQ(m.speaker, spk::tarnel_t12());

    // The speaker without a side shares code 4 with the left unit. A speaker this profile does not
    // have gets 0 instead of an exception.
    EXPECT_EQ(pair.speaker_code(spk::tarnel_t12_left(), nullptr), 4);
    EXPECT_EQ(pair.speaker_code(spk::tarnel_t12(), nullptr), 4);
    EXPECT_EQ(pair.speaker_code(spk::tarnel_t12_right(), nullptr), 5);
    EXPECT_EQ(pair.speaker_code(spk::subwoofer(), nullptr), 0);
    EXPECT_EQ(pair.speaker_info(nullptr, nullptr)->frequency_choices.size(), 37u);
    EXPECT_FALSE(pair.equals(single));
    // The clone is a separate object, so this passes only if equals compares contents and not
    // addresses.
    EXPECT_TRUE(pair.equals(*pair.clone()));
}

TEST(tt12_profile, customizing_offers_the_units_and_the_number_of_positions) {
    // Not const, because customize returns bindings that write straight back into this context. It
    // has to outlive the results.
    auto pair = context_of(true);
    auto results = pair.customize();
    EXPECT_EQ(results.speakers->get(),
              (std::vector<const speaker*>{spk::tarnel_t12_left(), spk::tarnel_t12_right()}));
    ASSERT_EQ(results.bindings.size(), 1u);
    // The binding arrives type-erased, and its value type must be unsigned to match the position
    // count. Any other type makes this cast throw.
    auto& positions = dynamic_cast<basic_ranged_type_erased_binding<unsigned>&>(*results.bindings[0]);
    // Setting the binding is enough: the context reports 8 positions without any further step to
    // apply the change.
    positions.value.set(8);
    EXPECT_EQ(pair.number_of_positions(nullptr), 8u);
}

TEST(tt12_profile, the_stored_context_keeps_pairing_and_positions) {
    // The first row shows the fallback for every key: an empty object reads as a single unit with
    // 5 positions. The version key may be absent too.
    struct stored_case {
        const char* json;
        bool pair;
        unsigned positions;
    };
    for (const stored_case& s :
         {stored_case{"{}", false, 5}, stored_case{R"({"num_pos": 7, "pair": true})", true, 7},
          stored_case{R"({"version": 1, "num_pos": 10, "pair": false})", false, 10}}) {
        SCOPED_TRACE(s.json);
        auto loaded = profile.load_measurement_context(nlohmann::json::parse(s.json));
        const auto& c = dynamic_cast<const tt12_measurement_context_implementation&>(*loaded);
        EXPECT_EQ(c.pair, s.pair);
        EXPECT_EQ(c.position_count, s.positions);
        // Saving what was loaded and loading it again must give an equal context, also when keys
        // were missing the first time.
        EXPECT_TRUE(profile.load_measurement_context(profile.save_measurement_context(c))->equals(c));
    }
    // Saving writes all three keys, whatever the context was read from.
    EXPECT_EQ(profile.save_measurement_context(context_of(true, 6)),
              nlohmann::json::parse(R"({"version": 1, "num_pos": 6, "pair": true})"));
    // A value of the wrong type is not converted or replaced by the default. The JSON library's
    // own exception reaches the caller.
    EXPECT_THROW(profile.load_measurement_context(nlohmann::json::parse(R"({"pair": "yes"})")),
                 nlohmann::json::type_error);
}

TEST(tt12_profile, control_of_a_pair_goes_to_both_units_and_without_a_context_asks_again) {
    const auto pair = context_of(true);
    // The first argument gives the CTRL digit. The second adds power on and the two mode resets,
    // each sent to the left unit and then the right before the next command follows.
    EXPECT_EQ(wire_texts(*profile.control_commands(true, true, &pair)),
              (texts{"lCTRL1;", "rCTRL1;", "lZ1POW1;", "rZ1POW1;", "lZOVMEN0;", "rZOVMEN0;", "lZOVPRC0;",
                     "rZOVPRC0;"}));
    EXPECT_EQ(wire_texts(*profile.control_commands(false, false, &pair)), (texts{"lCTRL0;", "rCTRL0;"}));
    const auto single = context_of(false);
    EXPECT_EQ(wire_texts(*profile.control_commands(true, false, &single)), (texts{"CTRL1;"}));
    // Without a context it is unknown whether the units are paired, so taking control yields no
    // commands at all.
    EXPECT_EQ(profile.control_commands(true, true, nullptr)->size(), 0u);
    // Releasing control must work without a context too. The list therefore asks BTPAIR? in front
    // of the unprefixed release and again in front of the prefixed pair; with no reply fed in, the
    // walk shows both branches.
    EXPECT_EQ(wire_texts(*profile.control_commands(false, false, nullptr)),
              (texts{"BTPAIR?;", "CTRL0;", "BTPAIR?;", "lCTRL0;", "rCTRL0;"}));
    EXPECT_EQ(wire_texts(*profile.erase_commands()), (texts{"PRGS11;"}));
    // The generator is kept in a variable because next returns a plain pointer to one of its
    // commands.
    auto power = profile.power_on_commands();
    // Waking the unit may take far longer than an ordinary command, so the first command is
    // allowed 30 seconds.
    EXPECT_EQ(power->next()->setter().timeout, std::chrono::milliseconds(30000));
}

// Builds the nested tables the upload expects, profile to speaker to sampling rate to filters,
// with one speaker at 48 kHz under profile 1. Any other speaker is simply absent, and the pair
// test depends on that for its right unit.
rate_filters_per_profile filters_with(const speaker* who, biquad_set set) {
    rate_filters_per_profile filters;
    dictionary<const sampling_frequency*, biquad_set> rates;
    rates.insert_or_assign(basic_sampling_frequency::fs_48k(), std::move(set));
    dictionary<const speaker*, dictionary<const sampling_frequency*, biquad_set>> speakers;
    speakers.insert_or_assign(who, std::move(rates));
    filters.insert_or_assign(basic_speaker_profile::profile_1(), std::move(speakers));
    return filters;
}

// Fills in only the name, the context and the filters. The remaining arguments stay empty, so what
// the tests see comes from these three.
std::unique_ptr<command_generator> upload(const measurement_context& c,
                                          const rate_filters_per_profile& filters) {
    return profile.upload_commands("Evening", &c, {}, {}, {}, {}, {}, filters, {}, {});
}

// Checks one unit's commands (erase, header, three data blocks, finish) from `at` on and returns the payload
// they carry.
std::vector<uint8_t> check_unit(const texts& sent, std::size_t at, const std::string& prefix) {
    EXPECT_EQ(sent.at(at), prefix + "PRGS11;");
    // The block decoder takes neither the unit prefix nor the closing semicolon, so both are cut
    // off first.
    auto header = testing::decode_block(
        sent.at(at + 1).substr(prefix.size(), sent.at(at + 1).size() - prefix.size() - 1), 1);
    EXPECT_TRUE(header && header->address == 0 && header->bytes.size() == 12);
    std::vector<uint8_t> payload;
    // The payload is 300 bytes, from 15 sections of 5 words of 4 bytes each. Cut at 128, that
    // leaves 44 for the last block.
    const std::size_t sizes[] = {128, 128, 44};
    for (std::size_t k = 0; k < 3; ++k) {
        const std::string& t = sent.at(at + 2 + k);
        auto block = testing::decode_block(t.substr(prefix.size(), t.size() - prefix.size() - 1), 1);
        if (!block) {
            // A fatal assertion cannot be used in a function that returns a value, so the failure
            // is recorded and the function left by hand.
            ADD_FAILURE() << t;
            return {};
        }
        // Data starts right behind the 12-byte header, which puts the blocks at 12, 140 and 268.
        EXPECT_EQ(block->address, 12 + 128 * k);
        EXPECT_EQ(block->bytes.size(), sizes[k]);
        // Each block carries a CRC over its own bytes, computed here a second time with the
        // reference routine.
        EXPECT_EQ(block->crc, reference_crc(block->bytes.data(), block->bytes.size()));
        payload.insert(payload.end(), block->bytes.begin(), block->bytes.end());
    }
    // This CRC runs over the joined payload, without the header. It differs from the block CRCs
    // and has to turn up both in the header and in the finish command.
    const uint32_t crc = reference_crc(payload.data(), payload.size());
    EXPECT_EQ(header->crc, reference_crc(header->bytes.data(), header->bytes.size()));
    EXPECT_EQ(gen3_test::read_u32(header->bytes, 0), crc);
    // The length counts the header as well: 12 + 300 = 312.
    EXPECT_EQ(gen3_test::read_u32(header->bytes, 4), 312u);
    EXPECT_EQ(gen3_test::read_u32(header->bytes, 8), 2u);
    // The finish repeats the length and payload CRC from the header in hexadecimal; 00000138 is
    // 312.
    EXPECT_EQ(sent.at(at + 5), fmt::format("{}PRGF1100000138{:08X};", prefix, crc));
    return payload;
}

TEST(tt12_profile, each_unit_of_a_pair_gets_its_header_blocks_and_finish) {
    biquad_set left(sections_per_speaker);
    // Only the first section is set, with different values in each place that matters, so swapped
    // coefficients or a missed sign would show.
    left.sections[0] = {0.5, -0.25, 0.125, -0.5, 0.25};
    const auto pair = context_of(true);
    auto gen = upload(pair, filters_with(spk::tarnel_t12_left(), left));
    const texts sent = wire_texts(*gen);
    // Six commands per unit: erase, header, three blocks and finish. The right unit's set
    // therefore starts at index 6.
    ASSERT_EQ(sent.size(), 12u);
    const std::vector<uint8_t> l = check_unit(sent, 0, "l");
    const std::vector<uint8_t> r = check_unit(sent, 6, "r");
    ASSERT_EQ(l.size(), 300u);
    // b0, b1, b2, -a1, -a2 times 536870911.75.
    const int32_t first[] = {268435456, -134217728, 67108864, 268435456, -134217728};
    // For example, 0.5 * 536870911.75 = 268435455.875, which rounds to 268435456. The fourth
    // value, -0.5, changes sign first and so gives the same positive word.
    for (std::size_t w = 0; w < 5; ++w)
        EXPECT_EQ(static_cast<int32_t>(gen3_test::read_u32(l, 4 * w)), first[w]) << w;
    // The right unit has no filter: every section passes through.
    for (std::size_t s = 0; s < sections_per_speaker; ++s) {
        // A section is 20 bytes long. Passing through means b0 = 1, which scales and rounds to
        // 536870912, and zero for the other four words.
        EXPECT_EQ(gen3_test::read_u32(r, 20 * s), 536870912u) << s;
        for (std::size_t w = 1; w < 5; ++w)
            EXPECT_EQ(gen3_test::read_u32(r, 20 * s + 4 * w), 0u) << s;
    }
    // Numbering starts at the first data block, after erase and header.
    EXPECT_EQ(descriptions(*gen)[2], "Programming block 1");
    EXPECT_EQ(descriptions(*gen)[5], "Setting startup information...");
}

TEST(tt12_profile, a_single_unit_is_uploaded_unprefixed_and_a_wrong_section_count_throws) {
    const auto single = context_of(false);
    // With no filters at all the upload still sends the full set of six commands, so whatever was
    // stored before is replaced.
    const texts sent = wire_texts(*upload(single, {}));
    ASSERT_EQ(sent.size(), 6u);
    check_unit(sent, 0, "");
    // One below and one above the required 15. A shorter set is not padded and a longer one is not
    // cut.
    for (const std::size_t n : {14u, 16u})
        EXPECT_THROW(upload(single, filters_with(spk::tarnel_t12(), biquad_set(n))), std::runtime_error) << n;
    // The count is checked for the right unit as well, and while the commands are being built: the
    // exception comes from the call itself, before a generator is returned.
    EXPECT_THROW(upload(context_of(true), filters_with(spk::tarnel_t12_right(), biquad_set(14))),
                 std::runtime_error);
}

TEST(tt12_profile, properties_address_the_connected_unit) {
    const auto names = profile.property_names();
    ASSERT_EQ(names.size(), 19u);
    // The list is not a set: zov_eq stands at index 0 and again at index 5. Code that uses the
    // names as keys has to expect that.
    EXPECT_EQ(names[0], "zov_eq");
    EXPECT_EQ(names[5], "zov_eq");
    EXPECT_EQ(names[18], "programmed_serial_number");
    for (const std::string_view name : names)
        EXPECT_NE(profile.lookup_property(std::string(name)), nullptr) << name;
    // An unknown name gives null, so callers must test the pointer.
    EXPECT_EQ(profile.lookup_property("fts_token"), nullptr);
    // The passcode is a secret: its commands are logged masked.
    auto passcode = profile.lookup_property("passcode");
    auto set = passcode->set_value(property_value{std::string("1234")});
    ASSERT_TRUE(set && set->has_next());
    // Being sensitive affects only how the command is logged. The text to be sent still holds the
    // real passcode.
    command* c = set->next();
    EXPECT_TRUE(c->sensitive());
    EXPECT_EQ(c->setter().text, "SPC1234;");
}

TEST(tt12_profile, the_model_is_registered_with_its_own_combination_and_settings) {
    const target_profile_manager all(0, registered_profile_blocks());
    // Compares addresses: the registry must hand out the same object the tests use, not an equal
    // copy.
    EXPECT_EQ(all.find("TRN12"), &profile);
    EXPECT_EQ(profile.brand(), DALVREN);
    // The name asked for is "Subwoofers", yet the answer is this profile's own combination.
    EXPECT_EQ(profile.lookup_speaker_combination("Subwoofers"), basic_speaker_combination::tarnels_t12());
    const measurement_settings& s = *profile.measurement_settings();
    // The same 15 as the number of sections the upload insists on. Raising one without the other
    // would let filters be made that cannot be uploaded.
    EXPECT_EQ(s.max_filters, 15);
    EXPECT_TRUE(s.supports_measurement);
    EXPECT_FALSE(s.has_phase_filter);
    EXPECT_EQ(s.correction_max_hz, 150.0);
    EXPECT_EQ(s.speakers.size(), 3u);
    ASSERT_NE(profile.get_pairing_manager(), nullptr);
    EXPECT_EQ(profile.get_auto_phase_manager(), nullptr);
    EXPECT_EQ(profile.fw_manager()->has_minimum_version_check(), false);
}

} // namespace
} // namespace zov::tarnels_t12_detail
