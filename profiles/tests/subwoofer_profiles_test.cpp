// The USB and HID subwoofer profiles without a device: settings, properties,
// contexts, the command texts and verdicts, and the coefficient encodings
// checked against slow reference forms.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "calculations/persisted_file.h"
#include "core/brand.h"
#include "device/properties/property_names.h"
#include "profiles/usb_subs.h"
#include "profiles/wv_hj_subs.h"

namespace zov {
namespace {

using namespace usb_subs_detail;
using sp = basic_speaker;
using VGR = command::VGR;
using VSR = command::VSR;

// Two models because the layouts differ in block size and setup: layout 1 writes blocks of 512
// bytes, layout 2 blocks of 224 and one setup command more.
const usb_subs& usb_1 = usb_subs_models::ksb_101; // layout 1
const usb_subs& usb_2 = usb_subs_models::ksb_115; // layout 2
const wv_hj_subs& hid = wv_hj_subs_models::tkr401;

// What each command of a generator sends first: its set text, else its query.
std::vector<std::string> texts(command_generator& gen) {
    // Falling back to the query text makes pure queries such as "V2;" visible in the expected
    // sequences, where they would otherwise appear as empty strings.
    std::vector<std::string> out;
    gen.rewind();
    while (gen.has_next()) {
        command* c = gen.next();
        out.emplace_back(c->setter().text.empty() ? c->getter().text : c->setter().text);
    }
    return out;
}

// Holds a single filter, for the subwoofer of profile 1. The rate is a parameter so that a test
// can store the filter under a rate the model does not use and watch the upload refuse it.
rate_filters_per_profile filter_table(const sampling_frequency* rate, biquad_set filter) {
    rate_filters_per_profile table;
    table[basic_speaker_profile::profile_1()][sp::subwoofer()][rate] = std::move(filter);
    return table;
}

// Only the filters are real; the context is null and the other tables are empty. These uploads
// must therefore not depend on names, levels, distances or enabled flags.
std::unique_ptr<command_generator> upload(const target_profile& p, const rate_filters_per_profile& filters) {
    return p.upload_commands("x", nullptr, {}, distance_units{}, {}, {}, {}, filters, {}, {});
}

// The slow form of the 16-byte section: shift by repeated halving and doubling.
std::vector<uint8_t> reference_section(const biquad& s) {
    // One shift serves all three numerator coefficients, so the largest magnitude decides it.
    // Magnitude matters rather than value: -7.5 needs as much headroom as 7.5.
    const double m = std::max({std::fabs(s.b0), std::fabs(s.b1), std::fabs(s.b2)});
    int shift = 0;
    // Halves until the scaled peak fits in 1. For 3, v goes 1.5, 0.75, which gives shift -1. For
    // exactly 2, v starts at 1 and the shift stays 0.
    if (m >= 2) {
        for (double v = m / 2; v > 1; v /= 2)
            --shift;
    } else if (m > 0 && m < 1) {
        // Doubles while the result still fits in 1: for 0.5, v goes 0.25, 0.5, 1, which gives
        // shift 2. The m > 0 test above is needed because doubling zero would never end this loop.
        for (double v = m / 2; v * 2 <= 1; v *= 2)
            ++shift;
    }
    // The extra -1 is the halving that both loops start from. With shift 0 the scale is 0.5, so
    // peaks from 1 up to 2 fit in a signed 16-bit word.
    const double scale = std::pow(2.0, shift - 1);
    std::vector<uint8_t> out;
    // Low byte first. Masking also gives the right two's complement bytes for negative values, so
    // shift -1 becomes FF FF.
    const auto u16 = [&](long v) {
        out.push_back(static_cast<uint8_t>(v & 0xFF));
        out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    };
    // The numerator is stored backwards, b2 before b1 before b0, and the denominator likewise, a2
    // before a1.
    u16(std::lround(scale * s.b2 * 32767));
    u16(std::lround(scale * s.b1 * 32767));
    u16(std::lround(scale * s.b0 * 32767));
    u16(shift);
    for (double a : {s.a2, s.a1}) {
        // The factor is half of 2147483647, so coefficients between -2 and 2 fill the signed
        // 32-bit range, and its minus sign stores them negated. For -1 this gives 0x40000000. The
        // last cast to unsigned makes the shift below bring in zeros.
        const auto q = static_cast<uint32_t>(static_cast<int32_t>(std::lround(a * -1073741823.5)));
        const uint16_t high = q >> 16, low = q & 0xFFFF;
        // The high word goes first although each word has its low byte first, so 0x40000000 is
        // written as 00 40 00 00.
        u16(high);
        u16(low);
    }
    return out;
}

std::vector<uint8_t> encoded(const biquad& s) {
    // encode_biquad writes through a bare pointer, so the buffer must already hold all 16 bytes:
    // four 16-bit words and two 32-bit values.
    std::vector<uint8_t> out(16);
    encode_biquad(s, out.data());
    return out;
}

// Reads a low-byte-first word as signed, so that a stored shift of FF FF compares as -1. The
// caller must keep at + 1 inside the vector.
int16_t word(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<int16_t>(bytes[at] | (bytes[at + 1] << 8));
}

TEST(usb_subs_profile, constant_settings_and_properties) {
    const measurement_settings& s = *usb_1.measurement_settings();
    EXPECT_EQ(s.sweep_length, 65536u);
    EXPECT_EQ(s.sweep_start_hz, 12.451171875);
    EXPECT_EQ(s.sweep_end_hz, 23121.826171875);
    EXPECT_EQ(s.level_steps_per_db, 1.0);
    EXPECT_EQ(s.correction_max_hz, 400.0);
    EXPECT_EQ(s.max_filters, 10);
    EXPECT_EQ(s.sampling_frequencies,
              (std::vector<const sampling_frequency*>{basic_sampling_frequency::fs_3k()}));
    EXPECT_EQ(s.speakers, (std::vector<const speaker*>{sp::subwoofer()}));
    EXPECT_EQ(hid.measurement_settings()->max_filters, 8);
    EXPECT_EQ(hid.measurement_settings()->sampling_frequencies,
              (std::vector<const sampling_frequency*>{basic_sampling_frequency::fs_48k()}));
    EXPECT_EQ(hid.brand(), VELTRANE);

    // The casts give both models one common pointer type, which the braced list needs.
    for (const target_profile* p :
         {static_cast<const target_profile*>(&usb_1), static_cast<const target_profile*>(&hid)}) {
        EXPECT_EQ(p->property_names(), (std::vector<std::string_view>{"zov_eq", "zov_val", "firmware_version",
                                                                      "supports_zov_mobile"}));
        auto eq = p->lookup_property("zov_eq");
        EXPECT_EQ(eq->value(), property_value{false});
        // Null means that no command has to be sent, yet the new value is held by the property and
        // read back. zov_val below differs: a write of false leaves it true.
        EXPECT_EQ(eq->set_value(property_value{true}), nullptr);
        EXPECT_EQ(eq->value(), property_value{true});
        auto val = p->lookup_property("zov_val");
        val->set_value(property_value{false});
        EXPECT_EQ(val->value(), property_value{true});
        EXPECT_EQ(p->lookup_property("firmware_version")->value(), property_value{version_t(0, 0, 1)});
        EXPECT_EQ(p->lookup_property("unknown"), nullptr);
        EXPECT_EQ(p->fw_manager(), nullptr);
        EXPECT_EQ(p->get_auto_phase_manager(), nullptr);
    }
    // The USB profile lists this name in property_names() but has no property behind it, so code
    // that walks the names must be ready for a null lookup.
    EXPECT_EQ(usb_1.lookup_property("supports_zov_mobile"), nullptr);
    EXPECT_EQ(hid.lookup_property("supports_zov_mobile")->value(), property_value{false});
}

TEST(usb_subs_profile, contexts_store_the_number_of_positions) {
    for (const target_profile* p :
         {static_cast<const target_profile*>(&usb_1), static_cast<const target_profile*>(&hid)}) {
        auto fresh = p->pre_measurement_commands();
        // The generator exists but is empty, so it can be read without a null test.
        EXPECT_EQ(fresh.first->size(), 0u);
        EXPECT_EQ(p->save_measurement_context(*fresh.second),
                  (nlohmann::json{{"version", 1}, {"num_pos", 5}}));
        EXPECT_EQ(fresh.second->speaker_code(sp::subwoofer(), nullptr), 2);
        EXPECT_EQ(fresh.second->speaker_code(sp::front_left(), nullptr), 0);
        EXPECT_EQ(fresh.second->speaker_info(nullptr, nullptr)->frequency_choices.size(), 37u);
        // One step for each position, as there is a single speaker: 5 positions give 5 steps and 7
        // give 7.
        EXPECT_EQ(fresh.second->measurement_plan().size(), 5u);

        auto stored = p->load_measurement_context({{"version", 1}, {"num_pos", 7}});
        EXPECT_EQ(stored->number_of_positions(nullptr), 7u);
        EXPECT_EQ(stored->measurement_plan().size(), 7u);
        EXPECT_FALSE(stored->equals(*fresh.second));
        EXPECT_TRUE(stored->equals(*stored->clone()));
        // A document that is not an object falls back to the default of 5 positions, while an
        // object with a bad count is refused below.
        EXPECT_EQ(p->load_measurement_context(nlohmann::json::array())->number_of_positions(nullptr), 5u);
        // A damaged count fails the read instead of planning billions of steps.
        EXPECT_THROW(p->load_measurement_context({{"num_pos", -1}}), nlohmann::json::out_of_range);
        // Two unrelated exception types: the JSON library's out_of_range for a negative count and
        // std::out_of_range for one that is too large. The first does not derive from the second,
        // so a caller has to catch both or their common base.
        EXPECT_THROW(p->load_measurement_context({{"num_pos", 21}}), std::out_of_range);
        EXPECT_THROW(p->load_measurement_context({{"num_pos", "x"}}), nlohmann::json::type_error);

        auto results = stored->customize();
        ASSERT_EQ(results.bindings.size(), 1u);
        EXPECT_EQ(results.bindings[0]->name.get(), "Number of positions");
        EXPECT_EQ(results.speakers->get(), (std::vector<const speaker*>{sp::subwoofer()}));
    }
}

TEST(usb_subs_profile, tone_commands_by_speaker) {
    auto context = usb_1.pre_measurement_commands().second;
    // Each speaker selects a tone: the subwoofer t3, the extra speaker object t2, and no speaker
    // t4. Any other speaker gives null.
    EXPECT_EQ(texts(*usb_1.chirp_commands(*context, sp::subwoofer(), false)),
              std::vector<std::string>{"t3;"});
    EXPECT_EQ(texts(*usb_1.chirp_commands(*context, &usb_subs_zov_on_speaker, false)),
              std::vector<std::string>{"t2;"});
    EXPECT_EQ(texts(*usb_1.chirp_commands(*context, sp::none(), false)), std::vector<std::string>{"t4;"});
    EXPECT_EQ(usb_1.chirp_commands(*context, sp::front_left(), false), nullptr);

    auto quick = usb_1.pre_quick_measurement_commands().second;
    const auto* p1 = basic_speaker_profile::profile_1();
    EXPECT_EQ(quick->speakers(p1), (std::vector<const speaker*>{sp::subwoofer(), &usb_subs_zov_on_speaker}));
    // In the quick context the first argument changes the tone for the same subwoofer, t2 for true
    // and t3 for false. The extra speaker is listed by speakers() but gets no commands of its own
    // when that argument is true.
    EXPECT_EQ(texts(*quick->chirp_commands(true, p1, sp::subwoofer())), std::vector<std::string>{"t2;"});
    EXPECT_EQ(texts(*quick->chirp_commands(false, p1, sp::subwoofer())), std::vector<std::string>{"t3;"});
    EXPECT_EQ(quick->chirp_commands(true, p1, &usb_subs_zov_on_speaker), nullptr);
    EXPECT_EQ(texts(*quick->enter_commands(false, p1)), std::vector<std::string>{"t4;"});
    EXPECT_EQ(texts(*quick->exit_commands(false, p1)), (std::vector<std::string>{"t1;", "t0;"}));

    // Both directions start with the same two commands. Entering then ends like the quick enter
    // sequence, leaving like the quick exit sequence.
    EXPECT_EQ(texts(*usb_1.control_commands(true, true, nullptr)),
              (std::vector<std::string>{"V2;", "B;", "t4;"}));
    EXPECT_EQ(texts(*usb_1.control_commands(false, false, nullptr)),
              (std::vector<std::string>{"V2;", "B;", "t1;", "t0;"}));
}

TEST(usb_subs_profile, command_verdicts) {
    CommandHelper t1("t1;", "<GET>", "Muting");
    EXPECT_EQ(t1.setter().timeout, std::chrono::milliseconds(5000));
    EXPECT_TRUE(t1.getter().active);
    // Set and query replies are judged by different rules. To the set part an empty reply means
    // accepted and "t1" is unrelated; to the query part "t1", the set text without its semicolon,
    // means done and "!" means failed.
    EXPECT_EQ(t1.verify_setter(""), VSR::accepted);
    EXPECT_EQ(t1.verify_setter("t1"), VSR::unrelated);
    EXPECT_EQ(t1.verify_getter("t1"), VGR::done);
    EXPECT_EQ(t1.verify_getter("!"), VGR::failed);
    // An empty query text switches the query off, so the command consists of its set part alone.
    EXPECT_FALSE(CommandHelper("u100;", "", "").getter().active);

    expected_result_command_helper s("s70;", "S;", "70");
    EXPECT_EQ(s.verify_getter("70"), VGR::done);
    // A wrong value asks for the set command to be sent again instead of failing the command.
    EXPECT_EQ(s.verify_getter("71"), VGR::repeat_set);

    basic_pcommand_generator gen;
    // The check decides whether the command after it is needed. On "CODE" the position stays at 1
    // and "b;" comes next; on "BOOT" it moves to 2 and "b;" is skipped. The check changes the
    // generator it was added to, so that generator must outlive it.
    make_connection_check(gen, "BOOT", "CODE");
    gen.add(std::make_unique<CommandHelper>("b;", "<GET>", ""));
    gen.next();
    EXPECT_EQ(gen.commands[0]->setter().text, "");
    EXPECT_EQ(gen.commands[0]->getter().text, "V2;");
    EXPECT_EQ(gen.commands[0]->verify_getter("CODE"), VGR::done);
    EXPECT_EQ(gen.position, 1u);
    EXPECT_EQ(gen.commands[0]->verify_getter("other"), VGR::unrelated);
    EXPECT_EQ(gen.commands[0]->verify_getter("BOOT"), VGR::done);
    EXPECT_EQ(gen.position, 2u);
    // Never past the end.
    EXPECT_EQ(gen.commands[0]->verify_getter("BOOT"), VGR::done);
    EXPECT_EQ(gen.position, 2u);
}

TEST(usb_subs_profile, eq_setup_per_layout) {
    basic_pcommand_generator one, two;
    add_eq_setup_commands(one, eq_layout_1);
    add_eq_setup_commands(two, eq_layout_2);
    // The second layout uses other values and ends with an additional "M;".
    EXPECT_EQ(texts(one), (std::vector<std::string>{"h0;", "s70;", "a0;"}));
    EXPECT_EQ(texts(two), (std::vector<std::string>{"h0;", "s1e;", "a80;", "M;"}));
    EXPECT_EQ(one.commands[1]->getter().text, "S;");
    EXPECT_EQ(two.commands[2]->verify_getter("80"), VGR::done);
    // The size is sent in hex and counts pairs of bytes: 512 / 2 = 0x100 and 224 / 2 = 0x70.
    EXPECT_EQ(make_block_size_command(512)->setter().text, "<SEND_WITH_FAKE_RX_LF>u100;");
    EXPECT_EQ(make_block_size_command(224)->setter().text, "<SEND_WITH_FAKE_RX_LF>u70;");
}

TEST(usb_subs_profile, section_encoding_matches_the_reference) {
    const auto unity = encoded({1, 0, 0, 0, 0});
    EXPECT_EQ(word(unity, 0), 0);
    EXPECT_EQ(word(unity, 2), 0);
    // b0 is the third word because the numerator is stored backwards. 1 * 0.5 * 32767 = 16383.5,
    // which rounds away from zero to 16384.
    EXPECT_EQ(word(unity, 4), 16384);
    EXPECT_EQ(word(unity, 6), 0);
    EXPECT_EQ(std::vector<uint8_t>(unity.begin() + 8, unity.end()), std::vector<uint8_t>(8, 0));
    const auto three = encoded({3, 0, 0, 0, 0});
    // 3 does not fit the base scale of 0.5, so the shift drops to -1 and the scale to 0.25.
    EXPECT_EQ(word(three, 6), -1);
    EXPECT_EQ(word(three, 4), std::lround(0.25 * 3 * 32767));

    // The cases cover each branch of the shift: peaks between 1 and 2, above 2, below 1, a peak
    // that is negative, and a numerator of zeros with a denominator that still has to be encoded.
    const std::vector<biquad> cases = {
        {1, 0, 0, 0, 0},
        {3, 0, 0, 0, 0},
        {0.5, -0.25, 0.1, -1.9, 0.91},
        {1.99, -3.7, 1.8, -1.98, 0.98},
        {0.003, 0.006, 0.003, -1.99, 0.99},
        {-7.5, 2, 0.5, 0.2, -0.3},
        {0, 0, 0, 0.5, 0.25},
    };
    for (const biquad& s : cases)
        EXPECT_EQ(encoded(s), reference_section(s)) << s.b0 << " " << s.b1 << " " << s.b2;
}

TEST(usb_subs_profile, blocks_carry_the_sections_and_an_inner_checksum) {
    const auto block = encode_biquads({{1, 0, 0, 0, 0}, {3, 0, 0, 0, 0}}, 224);
    ASSERT_EQ(block.size(), 224u);
    EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.begin() + 16), encoded({1, 0, 0, 0, 0}));
    // Two sections fill bytes 0 to 31; the space after them is filled with FF.
    EXPECT_EQ(block[32], 0xFF);
    EXPECT_EQ(encode_biquads(std::vector<biquad>(31), 512).size(), 512u);
    // 32 sections of 16 bytes would fill all 512, as 14 would fill 224. A block must keep room
    // behind its sections, so both are refused, while 31 sections fit.
    EXPECT_THROW(encode_biquads(std::vector<biquad>(32), 512), std::invalid_argument);
    EXPECT_THROW(encode_biquads(std::vector<biquad>(14), 224), std::invalid_argument);

    const auto cmd = make_block_command(block);
    const std::string text(cmd->setter().text);
    // The length field counts four bytes more than the block: 224 + 4 = 228 = 0xE4. The text is
    // then 10 characters of prefix, 4 length digits, two digits per byte and one closing
    // character.
    EXPECT_TRUE(text.starts_with("<RAW_SEND>00E4")) << text.substr(0, 20);
    EXPECT_EQ(text.size(), 10 + 4 + 2 * 228 + 1u);
    EXPECT_EQ(cmd->getter().text, "<GET>");
    EXPECT_EQ(std::string(cmd->description()), "Sending block");
}

TEST(usb_subs_profile, upload_folds_the_gain_and_needs_the_three_khz_filter) {
    biquad_set doubled;
    // Blocks have no field for the gain, so it is multiplied into the numerator: 2 * {1, 0, 0}
    // must encode exactly like {2, 0, 0} with gain 1.
    doubled.gain = 2;
    doubled.sections = {{1, 0, 0, 0, 0}};
    auto gen = upload(usb_1, filter_table(basic_sampling_frequency::fs_3k(), doubled));
    const auto all = texts(*gen);
    // Entry 8 is compared with itself here, which only keeps its place in the sequence. Its
    // content is checked separately below.
    EXPECT_EQ(all,
              (std::vector<std::string>{"V2;", "b;", "V2;", "b;", "h0;", "s70;", "a0;",
                                        "<SEND_WITH_FAKE_RX_LF>u100;", all[8], "m;", "V2;", "B;", "t0;"}));
    std::vector<uint8_t> expected = encode_biquads({{2, 0, 0, 0, 0}}, 512);
    std::string body;
    for (uint8_t b : expected)
        body += fmt::format("{:02X}", b);
    // 0x0204 = 516, the 512 block bytes plus four more. The comparison stops after the block, and
    // the four closing bytes are covered by the length check that follows.
    EXPECT_EQ(all[8].substr(10, 4 + body.size()), "0204" + body);
    EXPECT_EQ(all[8].size(), 10 + 4 + 1032 + 1u);

    try {
        upload(usb_1, filter_table(basic_sampling_frequency::fs_48k(), doubled));
        ADD_FAILURE() << "no 3 kHz filter";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "container does not have an element with the specified key");
    }
    // A filter without sections is refused with a different exception type than a missing rate.
    EXPECT_THROW(upload(usb_1, filter_table(basic_sampling_frequency::fs_3k(), biquad_set{})),
                 std::invalid_argument);
}

TEST(usb_subs_profile, erase_writes_an_all_ff_block_and_checks_t1) {
    const auto all = texts(*usb_2.erase_commands());
    // The connection commands take entries 0 to 3 and the setup of layout 2 entries 4 to 7, so the
    // block size is entry 8 and the block itself entry 9.
    ASSERT_EQ(all.size(), 14u);
    EXPECT_EQ(all[7], "M;");
    EXPECT_EQ(all[8], "<SEND_WITH_FAKE_RX_LF>u70;");
    std::vector<uint8_t> ff(224, 0xFF);
    const std::string text = std::string(make_block_command(ff)->setter().text);
    EXPECT_EQ(all[9], text);
    // Skips the 10-character prefix and the 4 length digits; 224 bytes make 448 digits.
    EXPECT_EQ(text.substr(14, 448), std::string(448, 'F'));
    EXPECT_EQ(all.back(), "t1;");
}

TEST(hid_subs_profile, payloads_are_hex_pairs) {
    using namespace wv_hj_subs_detail;
    std::string p;
    // The code byte is written twice, so 6 becomes "0606". The section index is repeated in the
    // same way.
    append_command_code(p, 6);
    EXPECT_EQ(p, "0606");
    p.clear();
    // The eight bytes of the double in hex, lowest first: 0.5 is 0x3FE0000000000000 and ends in
    // E03F.
    append_double(p, 0.5);
    EXPECT_EQ(p, "000000000000E03F");
    p.clear();
    append_biquad_payload(p, 2, {1, 0, 0, 0, 0});
    // Four digits of code, four of index and six doubles of 16 digits: 4 + 4 + 96 = 104.
    EXPECT_EQ(p.size(), 104u);
    EXPECT_TRUE(p.starts_with("09090202000000000000F03F"));
}

TEST(hid_subs_profile, upload_removes_the_old_eq_then_one_command_per_section) {
    biquad_set half;
    half.gain = 0.5;
    half.sections = {{1, 0, 0, 0, 0}};
    auto gen = upload(hid, filter_table(basic_sampling_frequency::fs_48k(), half));
    const std::string zero = "0000000000000000", h = "000000000000E03F";
    // The old equaliser is removed before the first section is written. With gain 0.5 the leading
    // 1 of the section goes out as 0.5, so the gain is already contained in the coefficients.
    EXPECT_EQ(texts(*gen), (std::vector<std::string>{"2929;", "0909"
                                                              "0000" +
                                                                  h + zero + zero + zero + zero + h + ";"}));

    biquad_set three(3);
    const auto all = texts(*upload(hid, filter_table(basic_sampling_frequency::fs_48k(), three)));
    // One removal plus three sections. Indexes start at 0, so entry 2 carries index 1 and entry 3
    // index 2.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_TRUE(all[2].starts_with("09090101"));
    EXPECT_TRUE(all[3].starts_with("09090202"));

    // A filter under the wrong rate and a table with no entry at all end in the same error. The
    // USB profiles throw std::out_of_range for a wrong rate instead.
    for (const auto& missing :
         {filter_table(basic_sampling_frequency::fs_3k(), half), rate_filters_per_profile{}}) {
        try {
            upload(hid, missing);
            ADD_FAILURE() << "no 48 kHz filter";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "bad eq");
        }
    }
}

TEST(hid_subs_profile, tones_control_and_erase) {
    auto context = hid.pre_measurement_commands().second;
    EXPECT_EQ(texts(*hid.chirp_commands(*context, sp::subwoofer(), false)),
              std::vector<std::string>{"0505;"});
    EXPECT_EQ(texts(*hid.chirp_commands(*context, sp::none(), false)), std::vector<std::string>{"0606;"});
    // This speaker gives an empty generator, not null, so there is simply nothing to send. The
    // quick context below does return null for a speaker it does not list.
    EXPECT_EQ(hid.chirp_commands(*context, &usb_subs_zov_on_speaker, false)->size(), 0u);
    EXPECT_EQ(hid.control_commands(true, true, nullptr)->size(), 0u);
    EXPECT_EQ(hid.control_commands(false, false, nullptr)->size(), 0u);
    // Erasing is the same command that opens an upload, without any sections after it.
    EXPECT_EQ(texts(*hid.erase_commands()), std::vector<std::string>{"2929;"});

    auto quick = hid.pre_quick_measurement_commands().second;
    const auto* p1 = basic_speaker_profile::profile_1();
    EXPECT_EQ(quick->speakers(p1), (std::vector<const speaker*>{sp::subwoofer()}));
    EXPECT_EQ(quick->chirp_commands(false, p1, sp::front_left()), nullptr);
    // Leaving stops the tone with the command used for no speaker; entering needs no command.
    EXPECT_EQ(texts(*quick->exit_commands(false, p1)), std::vector<std::string>{"0606;"});
    EXPECT_EQ(quick->enter_commands(false, p1)->size(), 0u);
}

} // namespace
} // namespace zov
