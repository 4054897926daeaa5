// The stereo line without a device: the distance table, the measurement
// context (plan, JSON, controls) and the upload stream, whose block checksums
// are checked against a plain bit-wise CRC.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "calculations/persisted_file.h"
#include "profiles/stereo_amp_and_preamp.h"
#include "profiles/stereo_context.h"
#include "tests/support/core/log_capture.h"
#include "tests/support/profiles/reference_crc.h"

namespace zov::qln_amp_and_preamp {
namespace {

using sp = basic_speaker;
using prof = basic_speaker_profile;

// Held by reference, so all tests here drive one const model object. Whatever a test changes
// belongs in a context from fresh() or in an upload_inputs of its own, which keeps the tests
// independent of their order.
const stereo_amp_and_preamp& amp = qln_models::integrated_amplifier;
// Returns a reference into the model's settings, not a copy, so it relies on that settings object
// outliving the use.
const distance_units_table& table() {
    return amp.measurement_settings()->distance_units;
}

// Built through the concrete class because the tests reach for record(), units and
// chirp_level_offset_ directly. A context that comes back from load_measurement_context has to be
// cast first to get at such members.
std::unique_ptr<measurement_context_implementation> fresh() {
    return std::make_unique<measurement_context_implementation>(amp.measurement_settings());
}

// Reads two digits per byte, so "0C80" gives 12 and 128. The bound is written i + 1 < size() so
// that an empty text does not wrap the unsigned size, and a trailing odd digit is dropped.
std::vector<uint8_t> unhex(std::string_view text) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoul(std::string(text.substr(i, 2)), nullptr, 16)));
    return out;
}

// Rewinds first, so a generator that was already read can be passed again, and leaves it at its
// end. Only the set text is collected; tests of pure queries read getter() themselves.
std::vector<std::string> texts(command_generator& gen) {
    std::vector<std::string> out;
    gen.rewind();
    while (gen.has_next())
        out.emplace_back(gen.next()->setter().text);
    return out;
}

// Four enabled profiles, two mono subwoofers each, every filter present.
struct upload_inputs {
    // The body may use context at once, because its default initialiser has already run. Units 1
    // is the centimetre column of the distance table, where key 345 prints as "3.45 m".
    upload_inputs() {
        context->units = 1;
        for (auto& [profile, r] : context->profiles) {
            r.enabled = true;
            r.sub_state = sub_state::two_mono;
            enables[profile] = true;
            names[profile] = std::string(profile->name());
            // The bare subscript is deliberate: it inserts a default customisation, so the map has
            // a key for each profile just like the other maps.
            customizations[profile];
            for (const speaker* s :
                 {sp::front_left(), sp::front_right(), sp::subwoofer_1(), sp::subwoofer_2()}) {
                // The counts must match what the model expects: 15 sections for a front, 10 for a
                // subwoofer. One section fewer on a front makes the upload throw, as a later test
                // shows. Four profiles of 15 + 15 + 10 + 10 make 200 sections, and the 4800-byte
                // image comes to 24 bytes for each.
                biquad_set set(s->is_sub() ? 10 : 15);
                set.sections[0] = {0.9, -1.6, 0.72, -1.7, 0.73};
                filters[profile][s][basic_sampling_frequency::fs_192k()] = set;
                levels[profile].speaker_level[s] = {};
            }
        }
    }
    // A test edits the public maps first and calls this afterwards. Distances and phases stay
    // empty unless the test fills them, which decides whether the distance commands appear in the
    // stream.
    std::unique_ptr<command_generator> upload(std::string name = "Room") {
        return amp.upload_commands(std::move(name), context.get(), levels, distance_units{1}, distances,
                                   phases, customizations, filters, enables, names);
    }

    std::unique_ptr<measurement_context_implementation> context = fresh();
    levels_per_profile levels;
    distances_per_profile distances;
    phase_filters_per_profile phases;
    target_customizations_map customizations;
    rate_filters_per_profile filters;
    profile_enables_t enables;
    profile_names_t names;
};

TEST(qln_distance_table, quantise_scale_and_clamp) {
    // The same input lands on a different grid in each column. 136 is in inches and 345 in
    // centimetres; columns 2 and 3 hold coarser counts of the same lengths, 136 / 2 = 68 and 345 /
    // 5 = 69.
    EXPECT_EQ(table().quantize_key(10, 0), 136);
    EXPECT_EQ(table().quantize_key(10, 1), 345);
    EXPECT_EQ(table().quantize_key(10, 2), 68);
    EXPECT_EQ(table().quantize_key(10, 3), 69);
    // Clamped at the upper end: three times the input of the first line would give about 405
    // inches, but the last key is 354. A negative input clamps to 0.
    EXPECT_EQ(table().quantize_key(30, 0), 354);
    EXPECT_EQ(table().quantize_key(-1, 1), 0);
    // The way back returns the value of the grid point, not the original input: 10 became key 68,
    // and 68 reads back as 10.07.
    EXPECT_NEAR(table().scale_value(68, 2), 10.07, 0.005);
    EXPECT_NEAR(table().scale_value(345, 1), 10.06, 0.005);
    EXPECT_EQ(format_distance(table(), 136, 0), "11' 4\"");
    EXPECT_EQ(format_distance(table(), 345, 1), "3.45 m");
    EXPECT_EQ(table().keys, (std::vector<int32_t>{2, 3, 0, 1}));
}

TEST(qln_profile, sweeps_control_and_keep_alive) {
    auto c = fresh();
    // The four hex digits are a speaker mask. The trials in the phase test show its bits: 1 and 2
    // for the left and right front, 4 and 8 for the two subwoofers. The plain subwoofer therefore
    // gives 4 + 8 = C, and no speaker gives 0.
    EXPECT_EQ(texts(*amp.chirp_commands(*c, sp::subwoofer(), false)),
              std::vector<std::string>{"ZOVCRP000C;"});
    EXPECT_EQ(texts(*amp.chirp_commands(*c, sp::none(), false)), std::vector<std::string>{"ZOVCRP0000;"});
    // A speaker the model lacks yields a null pointer rather than an empty generator, so callers
    // must test the result before reading it.
    EXPECT_EQ(amp.chirp_commands(*c, sp::center(), false), nullptr);
    EXPECT_EQ(texts(*amp.control_commands(false, true, c.get())), std::vector<std::string>{"CTRL0;"});
    // Vector equality pins the order as well as the texts: taking control sends four commands,
    // while giving it up above sends one.
    EXPECT_EQ(texts(*amp.control_commands(true, true, c.get())),
              (std::vector<std::string>{"Z1POW1;", "CTRL1;", "ZOVMEN0;", "ZOVPRC0;"}));
    auto keep_alive = amp.keep_alive_commands();
    ASSERT_EQ(keep_alive->size(), 1u);
    EXPECT_EQ(keep_alive->next()->getter().text, "IDS?;");
    const measurement_settings& s = *amp.measurement_settings();
    EXPECT_EQ(s.max_filters, 15);
    EXPECT_EQ(s.max_profile_name_length, 9);
    EXPECT_TRUE(s.has_phase_filter && s.measures_delays && s.supports_measurement);
    EXPECT_TRUE(s.upload_sends_phase);
    // Two steps per dB means levels move in halves, the same grid that channel_level rounds to.
    EXPECT_EQ(s.level_steps_per_db, 2.0);
}

TEST(qln_context, fresh_context_and_plans) {
    auto c = fresh();
    EXPECT_EQ(c->units, 1);
    EXPECT_EQ(c->profile_name(prof::profile_1()), "Measurement A");
    EXPECT_EQ(c->measurement_plan().size(), 10u);
    // A reference into the context, so the two writes below change what the next
    // measurement_plan() returns. The plan has to be taken after them.
    auto& r = c->record(prof::profile_1());
    r.sub_state = sub_state::two_stereo;
    r.num_pos = 7;
    const auto plan = c->measurement_plan();
    // Seven positions times four speakers. Each position runs through the fronts and then the
    // subwoofers, so index 4 is the left front again, at the second position.
    ASSERT_EQ(plan.size(), 28u);
    EXPECT_EQ(plan[2].speaker, sp::subwoofer_left());
    EXPECT_EQ(plan[3].speaker, sp::subwoofer_right());
    EXPECT_EQ(plan[4].speaker, sp::front_left());
    EXPECT_EQ(c->speaker_code(sp::front_left(), nullptr), 4);
    // The requested count of 0 is replaced by the fixed number for the speaker kind. The null
    // first argument is accepted here, whereas number_of_positions looks the profile up and throws
    // for null.
    EXPECT_EQ(c->adjust_count(nullptr, basic_speaker_combination::subwoofer_1(), *c, 0), 10);
    EXPECT_EQ(c->adjust_count(nullptr, basic_speaker_combination::fronts(), *c, 0), 15);
    EXPECT_THROW(c->number_of_positions(nullptr), std::out_of_range);
}

TEST(qln_context, json_round_trip_and_damaged_files) {
    auto c = fresh();
    // Each value set here differs from a fresh context, so a field lost in saving or loading would
    // make equals() fail instead of being hidden by its default.
    c->record(prof::profile_3()).enabled = true;
    c->record(prof::profile_3()).front_left_distance = 120;
    c->chirp_level_offset_ = -3.5;
    c->units = 0;
    const nlohmann::json j = amp.save_measurement_context(*c);
    EXPECT_EQ(j.at("version"), 3);
    auto back = amp.load_measurement_context(j);
    EXPECT_TRUE(back->equals(*c));

    nlohmann::json old = j;
    // An older version drops the profile records and starts with fresh ones, but the offset and
    // the units are still taken from the document. That is why profile 3 is no longer enabled
    // below while units stays 0.
    old["version"] = 2;
    old["chirp_level_offset"] = -1.0;
    const auto old_read = amp.load_measurement_context(old);
    auto* read = dynamic_cast<measurement_context_implementation*>(old_read.get());
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(read->record(prof::profile_3()).enabled); // fresh records
    EXPECT_EQ(read->chirp_level_offset(), -1.0);
    EXPECT_EQ(read->units, 0);

    nlohmann::json missing = j;
    // The profiles are stored as an array of key and value pairs. Taking out the last one makes
    // the load throw; a missing profile is not filled in with defaults.
    missing["profiles"].erase(3);
    EXPECT_THROW(amp.load_measurement_context(missing), std::out_of_range);

    nlohmann::json unnamed = j;
    // Gaps inside a record are milder than a missing record: an absent distance reads as 0, and an
    // empty name is replaced by the default name of that profile.
    unnamed["profiles"][1]["value"].erase("front_left_distance");
    unnamed["profiles"][1]["value"]["name"] = "";
    auto loaded = amp.load_measurement_context(unnamed);
    EXPECT_EQ(loaded->profile_name(prof::profile_2()), "Measurement B");
    EXPECT_EQ(loaded->profile_setup(prof::profile_2()).offset, 0.0);

    nlohmann::json bad_mode = j;
    // 7 is no known mode, and the load throws instead of falling back to a default.
    bad_mode["profiles"][0]["value"]["centers"] = 7;
    EXPECT_THROW(amp.load_measurement_context(bad_mode), std::out_of_range);
}

TEST(qln_context, customisation_controls_follow_enabled_and_units) {
    auto c = fresh();
    c->units = 0;
    c->record(prof::profile_3()).enabled = true;
    c->record(prof::profile_3()).sub_state = sub_state::one_sub;
    c->record(prof::profile_2()).front_left_distance = 120;
    auto results = c->customize();
    ASSERT_EQ(results.bindings.size(), 1u);
    EXPECT_EQ(results.bindings[0]->name.get(), "Units");
    const auto& p1 = results.profile_bindings.at(prof::profile_1());
    // The first profile has one control fewer than the third because it has no "Enabled" switch;
    // its list starts with the name.
    ASSERT_EQ(p1.size(), 4u);
    EXPECT_EQ(p1[0]->name.get(), "Name");
    const auto& p3 = results.profile_bindings.at(prof::profile_3());
    ASSERT_EQ(p3.size(), 5u);
    EXPECT_EQ(p3[0]->name.get(), "Enabled");
    EXPECT_EQ(p3[4]->name.get(), "Subwoofers");
    EXPECT_EQ(results.speakers->get().size(), 3u);

    auto* enabled = dynamic_cast<basic_bool_type_erased_binding*>(p3[0].get());
    ASSERT_NE(enabled, nullptr);
    enabled->value.set(false);
    // Starts at 1 because entry 0 is the switch itself. The controls after it follow its value.
    for (size_t i = 1; i < p3.size(); ++i)
        EXPECT_FALSE(p3[i]->enabled.get()) << p3[i]->name.get();
    // The speaker list is read from the same results object, without a second customize(), so it
    // must update itself. Profile 3 was the only one with a subwoofer; with it off, only the
    // fronts of profile 1 remain.
    EXPECT_EQ(results.speakers->get(), (std::vector<const speaker*>{sp::front_left(), sp::front_right()}));
    EXPECT_TRUE(results.profile_speakers.at(prof::profile_3())->get().empty());

    auto* units = dynamic_cast<basic_ranged_type_erased_binding<int32_t>*>(results.bindings[0].get());
    units->value.set(1);
    // Switching units converts stored distances, even in profile 2, which is not enabled. 120
    // inches are 304.8 cm, rounded to 305, and 305 / 2.54 = 120.08 rounds back to 120.
    EXPECT_EQ(c->record(prof::profile_2()).front_left_distance, 305);
    units->value.set(0);
    EXPECT_EQ(c->record(prof::profile_2()).front_left_distance, 120);
}

TEST(qln_upload, golden_stream_of_four_full_profiles) {
    upload_inputs in;
    auto gen = in.upload();
    const auto all = texts(*gen);
    ASSERT_GT(all.size(), 41u);
    EXPECT_EQ(all[0], "PRGS11;");
    // The header block second, then 38 data blocks from address 12.
    std::vector<uint8_t> image;
    // Besides the header there are 37 full blocks of 128 bytes and one of 64: 37 * 128 + 64 =
    // 4800.
    for (size_t k = 0; k < 39; ++k) {
        const std::string& t = all[1 + k];
        ASSERT_TRUE(t.starts_with("PRGB1")) << t;
        // Fields sit at fixed places: five characters of tag, eight hex digits of address, four of
        // length, then two digits per data byte and eight digits of checksum. The data starts at
        // 17, so the checksum starts at 17 + 2 * length.
        const uint32_t address = std::stoul(t.substr(5, 8), nullptr, 16);
        const size_t length = std::stoul(t.substr(13, 4), nullptr, 16);
        const auto bytes = unhex(std::string_view(t).substr(17, 2 * length));
        // The block checksum covers the data bytes alone, not the address or length digits.
        EXPECT_EQ(std::stoul(t.substr(17 + 2 * length, 8), nullptr, 16), testing::reference_crc(bytes)) << k;
        if (k == 0) {
            EXPECT_EQ(address, 0u);
            EXPECT_EQ(length, 12u);
            continue;
        }
        // Data follows the 12-byte header without gaps. Block 1 starts at 12 and block 38 at 12 +
        // 128 * 37 = 4748, so the stream ends at 4812.
        EXPECT_EQ(address, 12 + 128 * (k - 1));
        EXPECT_EQ(length, k == 38 ? 64u : 128u);
        image.insert(image.end(), bytes.begin(), bytes.end());
    }
    ASSERT_EQ(image.size(), 4800u);
    const auto header = unhex(std::string_view(all[1]).substr(17, 24));
    // The header opens with the checksum of the whole image, low byte first. The top byte is cast
    // to unsigned before the shift, since a value of 0x80 or more would otherwise shift into the
    // sign bit of an int.
    EXPECT_EQ(header[0] | header[1] << 8 | header[2] << 16 | static_cast<uint32_t>(header[3]) << 24,
              testing::reference_crc(image));
    // The closing command carries the end address, 0x12CC = 4812, which is the 4800 image bytes
    // plus the 12 of the header. Its checksum is again that of the image without the header.
    EXPECT_EQ(all[40], fmt::format("PRGF11000012CC{:08X};", testing::reference_crc(image)));
    EXPECT_EQ(all[41], "ZOVPNM0Profile 1;");
    EXPECT_EQ(all[42], "ZOVSM02;");
    EXPECT_EQ(all[43], "ZOVXOS000;");
    EXPECT_EQ(all[44], "ZOVSLS000.0;");
    EXPECT_EQ(all[46], "ZOVSLS02-4.0;"); // "Two Mono" lowers both subwoofers
    EXPECT_EQ(all[all.size() - 2], "ZOVENS991;");
    EXPECT_EQ(all.back(), "ZOVSAV1;");
    for (const auto& t : all)
        EXPECT_FALSE(t.starts_with("ZOVSUMS")) << "no distances, no units";
}

TEST(qln_upload, levels_phases_names_and_capability) {
    // Rounds to half steps and caps at 12: 12.7 would round to 12.5 and is cut to 12.0, while
    // -3.26 goes to -3.5. The three arguments are added, so 1 - 4 + 0.5 gives -2.5.
    EXPECT_EQ(channel_level(0, 0, 12.7), 12.0);
    EXPECT_EQ(channel_level(0, 0, -3.26), -3.5);
    EXPECT_EQ(channel_level(0, 0, 0.24), 0.0);
    EXPECT_EQ(channel_level(1, -4, 0.5), -2.5);

    upload_inputs in;
    // From above 180 degrees, half a turn is taken off and sent as inverted polarity: 270 becomes
    // phase 90 with polarity 1. Exactly 180 stays 180 with polarity 0.
    in.phases[prof::profile_1()][basic_speaker_combination::subwoofer_2()] = {freq_t{80}, 270};
    in.phases[prof::profile_1()][basic_speaker_combination::subwoofer_1()] = {freq_t{80}, 180};
    // Eleven characters against a limit of nine. Without the blank there are still ten, so the
    // last letter is cut too.
    in.names[prof::profile_1()] = "Living Room";
    // One distance is enough to bring in the units command. 345 cm is sent as 69, the count in
    // steps of 5 cm from the table test.
    in.distances[prof::profile_1()][sp::front_left()] = 345;
    const auto all = texts(*in.upload());
    const auto has = [&](const std::string& t) { return std::find(all.begin(), all.end(), t) != all.end(); };
    // The shared tidying drops the blanks of a name that is too long.
    EXPECT_TRUE(has("ZOVPNM0LivingRoo;"));
    EXPECT_TRUE(has("ZOVSPH00180;"));
    EXPECT_TRUE(has("ZOVSPO000;"));
    EXPECT_TRUE(has("ZOVSPH0190;"));
    EXPECT_TRUE(has("ZOVSPO011;"));
    EXPECT_TRUE(has("ZOVSUMS1;"));
    EXPECT_TRUE(has("ZOVSDS0069;"));

    // The section count is checked inside upload() itself, so the exception comes before any
    // generator is returned. The try block is used because the message is compared as well as the
    // type.
    in.filters[prof::profile_2()][sp::front_left()][basic_sampling_frequency::fs_192k()] = biquad_set(14);
    try {
        in.upload();
        ADD_FAILURE() << "14 sections";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Critical internal error, EQ capability mismatch");
    }
}

TEST(qln_upload, a_disabled_profile_takes_profile_one_coefficients_and_mode) {
    upload_inputs in;
    in.enables[prof::profile_4()] = false;
    // Profile 4 still holds two_mono in its own record, which would be sent as mode 2. The
    // expected "ZOVSM31;" therefore proves that mode 1 came from profile 1, while the name sent is
    // still that of profile 4.
    in.context->record(prof::profile_1()).sub_state = sub_state::one_sub;
    const auto all = texts(*in.upload());
    EXPECT_NE(std::find(all.begin(), all.end(), "ZOVSM31;"), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), "ZOVPNM3Profile 4;"), all.end());
    EXPECT_EQ(amp.erase_commands()->size(), 1u);
}

TEST(qln_managers, phase_trials_by_subwoofer_mode) {
    auto c = fresh();
    target_customizations_map custom;
    custom[prof::profile_1()].speaker_combination_infos[basic_speaker_combination::fronts()].fx = freq_t{90};
    auto* phase = amp.get_auto_phase_manager();
    // Both models hand out the same manager object, so anything stored in it would be shared
    // between them.
    ASSERT_EQ(phase, qln_models::preamplifier.get_auto_phase_manager());
    // Writes the mode into the shared context and leaves it there. The trials further down depend
    // on the last call having set two_stereo.
    const auto masks = [&](sub_state mode) {
        c->record(prof::profile_1()).sub_state = mode;
        std::vector<std::string> out;
        for (const auto& e : phase->measurement_plan(*c, custom)) {
            EXPECT_EQ(e.frequency, 90.0);
            auto gen = phase->measurement_commands({e.profile, e.speakers, e.speaker, 0.0, c.get(), &custom});
            const auto all = texts(*gen);
            out.push_back(all.back());
        }
        return out;
    };
    // With no subwoofer there is nothing to align and the plan is empty. One subwoofer plays with
    // both fronts (F). Two mono ones take turns with both fronts (7, B), and a stereo pair plays
    // each with the front of its own side (5, A).
    EXPECT_TRUE(masks(sub_state::none).empty());
    EXPECT_EQ(masks(sub_state::one_sub), std::vector<std::string>{"ZOVCRP000F;"});
    EXPECT_EQ(masks(sub_state::two_mono), (std::vector<std::string>{"ZOVCRP0007;", "ZOVCRP000B;"}));
    EXPECT_EQ(masks(sub_state::two_stereo), (std::vector<std::string>{"ZOVCRP0005;", "ZOVCRP000A;"}));

    const auto trial = [&](double degrees) {
        return texts(*phase->measurement_commands(
            {prof::profile_1(), {sp::front_right()}, sp::subwoofer_right(), degrees, c.get(), &custom}));
    };
    // Phase and polarity go out before the sweep, which has to be last to be measured with them.
    // 300 degrees is sent as 120 inverted, so it differs from the 120-degree trial only in the
    // polarity command.
    EXPECT_EQ(trial(300), (std::vector<std::string>{"ZOVSPH01120;", "ZOVSPO011;", "ZOVMEN1;", "ZOVPRC1;",
                                                    "ZOVCLS-5.0;", "ZOVCRP000A;"}));
    // Half a turn itself is sent as the upload sends it: 180 degrees normal.
    EXPECT_EQ(trial(180)[0], "ZOVSPH01180;");
    EXPECT_EQ(trial(180)[1], "ZOVSPO010;");
    EXPECT_EQ(trial(120)[1], "ZOVSPO010;");

    double level = -3.04;
    qln_auto_level_manager levels;
    EXPECT_EQ(texts(*levels.update_chirp_level_offset(level)), std::vector<std::string>{"ZOVCLS-3.0;"});
    bool uploaded = false;
    // The flag is passed by reference and turns true only when the reply is verified, so it must
    // outlive the generator.
    auto check = phase->check_uploaded_commands(*c, uploaded);
    command* query = check->next();
    EXPECT_EQ(query->getter().text, "ZOVVAL?;");
    EXPECT_EQ(query->verify_getter("ZOVVAL1"), command::VGR::done);
    EXPECT_TRUE(uploaded);
}

TEST(qln_firmware, host_version_check_and_nothing_offered) {
    auto& fw = *amp.fw_manager();
    EXPECT_TRUE(fw.has_minimum_version_check());
    // The two results are separate: the verdict says whether the reply could be read as a version,
    // meets whether that version is high enough. 1.8.29 is readable and too old, hence done and
    // false; "1.8" has too few parts and fails.
    struct row {
        const char* reply;
        command::VGR verdict;
        bool meets;
    };
    testing::log_capture log("QLN");
    for (const row& r : {row{"1.8.30", command::VGR::done, true}, row{"1.9.0", command::VGR::done, true},
                         row{"1.8.29", command::VGR::done, false}, row{"1.8", command::VGR::failed, false},
                         row{"abc", command::VGR::failed, false}}) {
        SCOPED_TRACE(r.reply);
        // Starts as true so that the next check proves that minimum_version_check clears the flag
        // itself. A device that does not answer then counts as too old.
        bool meets = true;
        auto gen = fw.minimum_version_check(meets);
        EXPECT_FALSE(meets);
        command* ids = gen->next();
        EXPECT_EQ(ids->getter().text, "IDS?;");
        EXPECT_EQ(ids->verify_getter(std::string("IDS") + r.reply), r.verdict);
        EXPECT_EQ(meets, r.meets);
    }
    EXPECT_TRUE(log.contains("version check failed. invalid version version: abc, minimum: 1.8.30"));
    const auto* base = dynamic_cast<const base_firmware_manager*>(&fw);
    EXPECT_EQ(base->file_name(), "QLNIA100 v0.0.0.upd");
    // Even a version below the required minimum is not offered an update.
    EXPECT_FALSE(fw.update_offer(property_value{version_t(1, 8, 29)}).newer);
    auto [before, after, update_context] = fw.make_update();
    EXPECT_EQ(texts(*before), (std::vector<std::string>{"Z1POW1;", "CTRL1;"}));
    EXPECT_EQ(after, nullptr);
}

TEST(qln_properties, names_and_kinds) {
    EXPECT_EQ(amp.property_names(), (std::vector<std::string_view>{"zov_eq", "zov_val", "firmware_version",
                                                                   "supports_zov_mobile"}));
    for (const char* constant_one : {"product_variant", "num zones", "volume_mode", "brightness"})
        EXPECT_EQ(amp.lookup_property(constant_one)->value(), property_value{1}) << constant_one;
    EXPECT_EQ(amp.lookup_property("supports_zov_mobile")->value(), property_value{true});
    EXPECT_EQ(amp.lookup_property("standby_ip_control")->value(), property_value{true});
    auto pvolume = amp.lookup_property("pvolume");
    // A null result means there is nothing to send; the value is kept in the property object and
    // read back from it. volume_mode below also takes a write, but goes on reporting 1.
    EXPECT_EQ(pvolume->set_value(property_value{-30.0}), nullptr);
    EXPECT_EQ(pvolume->value(), property_value{-30.0});
    auto mode = amp.lookup_property("volume_mode");
    mode->set_value(property_value{2});
    EXPECT_EQ(mode->value(), property_value{1});
    EXPECT_EQ(amp.lookup_property("lt_center")->name(), "lt_center");
    EXPECT_EQ(amp.lookup_property("audio_mode_options")->value(),
              (property_value{std::vector<int>{7, 9, 11, 12}}));
    EXPECT_EQ(amp.lookup_property("supported_services")->value(), property_value{std::vector<std::string>{}});

    // The text is copied into a string before the generator that holds the command goes away.
    const auto check_text = [](const std::shared_ptr<target_property>& p) {
        auto gen = p->check_value();
        return std::string(gen->next()->getter().text);
    };
    // Names count from 0 and the commands from 1, so i0n asks for 01 and i29sp for 30. Inputs are
    // padded to two digits, the sp names are not.
    EXPECT_EQ(check_text(amp.lookup_property("i0n")), "ISN01?;");
    EXPECT_EQ(check_text(amp.lookup_property("i9dvl")), "SDVL10?;");
    EXPECT_EQ(check_text(amp.lookup_property("i29sp")), "SSP30?;");
    EXPECT_EQ(check_text(amp.lookup_property("sp3n")), "SPN4?;");
    EXPECT_EQ(check_text(amp.lookup_property("lt_sub")), "Z1LEV0?;");
    // i29 and sp3 are the last valid indexes. Names must match exactly, including case and
    // trailing blanks.
    for (const char* unknown : {"i30n", "sp4n", "Volume", "volume ", "nothing"})
        EXPECT_EQ(amp.lookup_property(unknown), nullptr) << unknown;
    EXPECT_EQ(texts(*amp.lookup_property("volume")->set_value(property_value{-20.5}))[0], "Z1VOL-20.5;");
    EXPECT_EQ(texts(*amp.lookup_property("input")->set_value(property_value{2}))[0], "Z1INP3;");
}

} // namespace
} // namespace zov::qln_amp_and_preamp
