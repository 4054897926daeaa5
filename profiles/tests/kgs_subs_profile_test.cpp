// The text-protocol subwoofers: catalogue, settings per generation, sweep and
// control commands, contexts, properties and the coefficient payloads.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/brand.h"
#include "device/demo/demo_model_ids.h"
#include "device/firmware/base_firmware_manager.h"
#include "device/profile/target_profile_manager.h"
#include "profiles/kgs_subs.h"
#include "profiles/registry_blocks.h"
#include "profiles/tests/coefficient_image_checks.h"

namespace zov {
namespace {

using namespace std::chrono_literals;
using gen3_test::descriptions;
using gen3_test::wire_texts;
using spk = basic_speaker;
using texts = std::vector<std::string>;
using kgs_subs_detail::measurement_context_implementation;

const target_profile_manager& registry() {
    // Built on first use and kept until the program ends, so the references that sub() returns
    // stay valid for every test.
    static const target_profile_manager r(0, registered_profile_blocks());
    return r;
}

const kgs_subs& sub(std::string_view id) {
    // The cast gives null for a profile of another line too, so an id has to exist and also belong
    // to this class.
    const auto* p = dynamic_cast<const kgs_subs*>(registry().find(id));
    EXPECT_NE(p, nullptr) << id;
    return *p;
}

// First means generation 0 and second means generation 1. Contexts made by hand for these two
// models take those numbers.
const kgs_subs& first_generation() {
    return sub("DV SUB12");
}
const kgs_subs& second_generation() {
    return sub("WV SUB12");
}

TEST(kgs_subs_catalogue, every_simulated_subwoofer_resolves_to_a_subwoofer_of_its_generation_and_brand) {
    struct expected {
        int generation;
        int brand;
    };
    // By KGS_TYPES: the first two keep the dB volume of generation 0.
    const expected by_type[] = {{0, VELTRANE}, {0, DALVREN}, {1, DALVREN}, {1, VELTRANE}, {1, DALVREN}};
    // The expected rows are matched to the ids by position. A new simulated id needs its row at
    // the same index, or the loop would read past the table.
    for (std::size_t t = 0; t < device_shim::kgs_model_ids.size(); ++t) {
        SCOPED_TRACE(device_shim::kgs_model_ids[t]);
        const auto* p = dynamic_cast<const kgs_subs*>(registry().find(device_shim::kgs_model_ids[t]));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->generation(), by_type[t].generation);
        EXPECT_EQ(p->brand(), by_type[t].brand);
    }
}

TEST(kgs_subs_catalogue, twenty_six_rows_by_kind_with_their_update_files) {
    int dalvren = 0, veltrane = 0, touch = 0, dev = 0;
    for (const kgs_subs& p : kgs_models::all) {
        SCOPED_TRACE(p.model_id());
        // Compares addresses: the registry hands out the catalogue's own object and not a copy.
        EXPECT_EQ(registry().find(p.model_id()), &p);
        (p.brand() == DALVREN ? dalvren : veltrane) += 1;
        touch += p.has_touch_panel_lockout();
        dev += p.model_name().starts_with("Dev: ");
        // The vendor id fills the upper 16 bits of the USB id, so the shift drops the product half
        // before the comparison.
        EXPECT_EQ(p.usb_id() >> 16, uint32_t{ZOV_DEVICE_VID});
        const auto& fw = static_cast<const base_firmware_manager&>(*p.fw_manager());
        EXPECT_EQ(fw.offered_version(), version_t(0, 0, 0));
    }
    // Every row that is not DALVREN was counted as VELTRANE, so the two figures add up to the 26
    // rows. Touch panel and development rows are counted across both brands.
    EXPECT_EQ(dalvren, 14);
    EXPECT_EQ(veltrane, 12);
    EXPECT_EQ(touch, 3);
    EXPECT_EQ(dev, 10);
    // The second-generation VELTRANE rows name their file after the display name.
    EXPECT_EQ(static_cast<const base_firmware_manager&>(*sub("WV SUB12").fw_manager()).file_name(),
              "WV Sub 12 v0.0.0.upd");
    EXPECT_EQ(static_cast<const base_firmware_manager&>(*sub("DV SUB12").fw_manager()).file_name(),
              "DV SUB12 v0.0.0.upd");
}

TEST(kgs_subs_settings, generations_differ_in_rate_sweep_and_sections) {
    const measurement_settings& g0 = *first_generation().measurement_settings();
    const measurement_settings& g1 = *second_generation().measurement_settings();
    // What both generations share. The frequencies are exact in binary, so they can be compared
    // without a tolerance.
    for (const measurement_settings* s : {&g0, &g1}) {
        EXPECT_EQ(s->sample_rate, 48000u);
        EXPECT_EQ(s->sweep_start_hz, 12.451171875);
        EXPECT_EQ(s->correction_max_hz, 400.0);
        EXPECT_EQ(s->speakers, std::vector<const speaker*>{spk::subwoofer()});
    }
    // The rate at which filters are designed differs from the 48000 Hz sample rate on generation
    // 0. Filters for these models must be stored under the 46.875 kHz key, as the upload test
    // below does.
    EXPECT_EQ(g0.sampling_frequencies[0]->name(), "46.875 kHz");
    EXPECT_EQ(g0.sweep_end_hz, 498.046875);
    // The section count is also what an upload demands: ten here and fifteen on generation 1.
    EXPECT_EQ(g0.max_filters, 10);
    EXPECT_TRUE(g0.option_flag_1);
    EXPECT_EQ(g1.sampling_frequencies[0]->name(), "48 kHz");
    EXPECT_EQ(g1.sweep_end_hz, 23121.826171875);
    EXPECT_EQ(g1.max_filters, 15);
    EXPECT_FALSE(g1.option_flag_1);
}

TEST(kgs_subs_commands, first_generation_sets_the_sweep_level_before_each_sweep) {
    const measurement_context_implementation context(0);
    // Generation 0 keeps no sweep level of its own, so each sweep first sets it to 0. Generation 1
    // sends the sweep command alone.
    auto g0 = first_generation().chirp_commands(context, spk::subwoofer(), false);
    EXPECT_EQ(wire_texts(*g0), (texts{"ZOVCLS0;", "ZOVCRP1;"}));
    EXPECT_EQ(descriptions(*g0),
              (texts{"Setting calibration levle to 0 dB", "Starting the ZOV sweep for speaker 'Subwoofer'"}));
    EXPECT_EQ(wire_texts(*second_generation().chirp_commands(context, spk::subwoofer(), false)),
              (texts{"ZOVCRP1;"}));
    // The none speaker stops the sweep: the same command with 0.
    EXPECT_EQ(wire_texts(*second_generation().chirp_commands(context, spk::none(), false)),
              (texts{"ZOVCRP0;"}));
    // A speaker the subwoofer does not have yields null and not an empty list, so callers have to
    // check before running it.
    EXPECT_EQ(first_generation().chirp_commands(context, spk::front_left(), false), nullptr);
    // The calibration sweep sets its level on both generations, -20, unlike the ordinary sweep,
    // which does so only on generation 0.
    for (const kgs_subs* p : {&first_generation(), &second_generation()})
        EXPECT_EQ(wire_texts(*p->calibration_chirp_commands()), (texts{"ZOVCLS-20;", "ZOVCRP1;"}));
}

TEST(kgs_subs_commands, control_powers_on_with_thirty_seconds_to_answer) {
    // The first flag enters or leaves control. The second adds the ZOVMEN0 and ZOVPRC0 commands on
    // entry and changes nothing on leaving, as the last case shows.
    auto enter = first_generation().control_commands(true, true, nullptr);
    EXPECT_EQ(wire_texts(*enter), (texts{"CTRL1;", "Z1POW1;", "ZOVMEN0;", "ZOVPRC0;"}));
    // Skips CTRL1 so that the next command read is the power-on. The one after it, ZOVMEN0, is
    // back to five seconds.
    enter->next();
    EXPECT_EQ(enter->next()->setter().timeout, 30000ms);
    EXPECT_EQ(enter->next()->setter().timeout, 5000ms);
    EXPECT_EQ(wire_texts(*first_generation().control_commands(true, false, nullptr)),
              (texts{"CTRL1;", "Z1POW1;"}));
    EXPECT_EQ(wire_texts(*first_generation().control_commands(false, true, nullptr)), (texts{"CTRL0;"}));
    auto power = second_generation().power_on_commands();
    EXPECT_EQ(power->next()->setter().timeout, 30000ms);
}

TEST(kgs_subs_contexts, only_the_second_generation_keeps_a_sweep_level) {
    // The argument is the generation, and it alone decides whether the setter below has an effect.
    measurement_context_implementation g0(0), g1(1);
    g0.set_chirp_level_offset(-3);
    g1.set_chirp_level_offset(-3);
    // Generation 0 drops the value silently: the setter does not fail, but reading gives 0.
    EXPECT_EQ(g0.chirp_level_offset(), 0.0);
    EXPECT_EQ(g1.chirp_level_offset(), -3.0);
    EXPECT_EQ(first_generation().make_auto_level_manager(g0), nullptr);
    auto manager = second_generation().make_auto_level_manager(g1);
    ASSERT_NE(manager, nullptr);
    // The check commands write the device's answer into this variable, so it must outlive them.
    double level = -4.5;
    EXPECT_EQ(wire_texts(*manager->update_chirp_level_offset(level)), (texts{"ZOVCLS-4.5;"}));
    auto check = manager->chirp_level_check_commands(level);
    command* query = check->next();
    EXPECT_EQ(query->getter().text, "ZOVCLS?;");
    // The number after ZOVCLS in the reply is parsed and stored, which replaces -4.5 with -7.5.
    EXPECT_EQ(query->verify_getter("ZOVCLS-7.5"), command::VGR::done);
    EXPECT_EQ(level, -7.5);
    // A reply without a number fails the command.
    EXPECT_EQ(query->verify_getter("ZOVCLSx"), command::VGR::failed);
}

TEST(kgs_subs_contexts, stored_context_reads_back_and_defaults_missing_keys) {
    measurement_context_implementation c(1);
    // Both values differ from the defaults, so a loader that ignored the keys would be noticed.
    c.number_of_positions_ = 7;
    c.level = -2.5;
    const nlohmann::json saved = second_generation().save_measurement_context(c);
    EXPECT_EQ(saved, (nlohmann::json{{"version", 1}, {"num_pos", 7}, {"level", -2.5}}));
    auto back = second_generation().load_measurement_context(saved);
    EXPECT_TRUE(back->equals(c));
    // The plan holds one entry for each position.
    EXPECT_EQ(back->measurement_plan().size(), 7u);
    // An empty object is accepted: the position count falls back to 5.
    auto plain = first_generation().load_measurement_context(nlohmann::json::object());
    EXPECT_EQ(plain->number_of_positions(nullptr), 5u);
    EXPECT_FALSE(plain->equals(c));
    // Only a missing key gets a default. One that is present with the wrong type throws.
    EXPECT_THROW(first_generation().load_measurement_context({{"num_pos", "five"}}),
                 nlohmann::json::exception);
    const crossover_options* x = plain->speaker_info(nullptr, nullptr);
    EXPECT_FALSE(x->crossover_required);
    EXPECT_EQ(x->frequency_choices.front(), 120u);
    EXPECT_EQ(x->frequency_choices.back(), 300u);
    // From 120 to 300 in steps of 5 gives 180 / 5 + 1 = 37 choices.
    EXPECT_EQ(x->frequency_choices.size(), 37u);
    EXPECT_EQ(plain->speaker_code(spk::subwoofer(), nullptr), 2);
}

TEST(kgs_subs_contexts, quick_measurement_sweeps_at_its_own_level_and_reads_validity_on_generation_1) {
    // The call returns the queries together with the context they fill in. Generation 1 asks for
    // ZOVVAL before it powers on, generation 0 has no such query.
    auto [g1_queries, g1] = second_generation().pre_quick_measurement_commands();
    EXPECT_EQ(wire_texts(*g1_queries), (texts{"ZOVVAL?;", "Z1POW1;"}));
    // The reply is not returned but stored in the context, where profile_flag reads it, so the
    // query has to be answered first.
    EXPECT_EQ(g1_queries->next()->verify_getter("ZOVVAL1"), command::VGR::done);
    EXPECT_TRUE(g1->profile_flag(nullptr));
    // The quick context sends its own level, -6, although the ordinary sweep of this generation
    // sends none.
    EXPECT_EQ(wire_texts(*g1->chirp_commands(true, nullptr, spk::subwoofer())),
              (texts{"ZOVCLS-6;", "ZOVCRP1;"}));
    // The flag is passed on as the 1 or 0 of both ZOVMEN and ZOVPRC. Leaving, further down, sends
    // only the release.
    EXPECT_EQ(wire_texts(*g1->enter_commands(true, nullptr)), (texts{"CTRL1;", "ZOVMEN1;", "ZOVPRC1;"}));
    EXPECT_EQ(wire_texts(*g1->enter_commands(false, nullptr)), (texts{"CTRL1;", "ZOVMEN0;", "ZOVPRC0;"}));
    EXPECT_EQ(wire_texts(*g1->exit_commands(false, nullptr)), (texts{"CTRL0;"}));
    auto [g0_queries, g0] = first_generation().pre_quick_measurement_commands();
    EXPECT_EQ(wire_texts(*g0_queries), (texts{"Z1POW1;"}));
    // The level is sent even when the sweep is being stopped.
    EXPECT_EQ(wire_texts(*g0->chirp_commands(true, nullptr, spk::none())), (texts{"ZOVCLS0;", "ZOVCRP0;"}));
}

TEST(kgs_subs_properties, twenty_two_names_and_touch_panel_names_only_with_a_touch_panel) {
    // The list is compared as a whole, so the order counts as well as the names.
    const std::vector<std::string_view> names = {"zov_eq",
                                                 "zov_val",
                                                 "supports_zov_mobile",
                                                 "firmware_version",
                                                 "master_volume",
                                                 "tone_sweep_state",
                                                 "tone_sweep_frequency",
                                                 "listening_mode",
                                                 "low_pass_state",
                                                 "low_pass_frequency",
                                                 "low_pass_order",
                                                 "phase",
                                                 "polarity",
                                                 "lowbass",
                                                 "friendly_name",
                                                 "check_passcode",
                                                 "passcode",
                                                 "factory_defaults",
                                                 "programmed_serial_number",
                                                 "supports_touch_panel_lockout_as_of_version",
                                                 "touch_panel_lockout",
                                                 "uses_percent_volume"};
    const kgs_subs& touch = sub("DV SUB15");
    ASSERT_TRUE(touch.has_touch_panel_lockout());
    for (const kgs_subs* p : {&first_generation(), &second_generation(), &touch}) {
        SCOPED_TRACE(p->model_id());
        // Every model reports all 22 names, even the two it cannot serve. A listed name can
        // therefore still look up to null.
        EXPECT_EQ(p->property_names(), names);
        for (std::string_view n : names) {
            const bool touch_name =
                n == "touch_panel_lockout" || n == "supports_touch_panel_lockout_as_of_version";
            auto property = p->lookup_property(n);
            // Reads as an implication: an ordinary name must always resolve, a touch panel name
            // exactly when the model has the panel.
            EXPECT_EQ(property != nullptr, !touch_name || p->has_touch_panel_lockout()) << n;
            if (property) {
                EXPECT_EQ(property->name(), n);
            }
        }
        EXPECT_EQ(p->lookup_property("volume"), nullptr);
    }
    // This value and those below are known from the model alone, no device has answered anything.
    EXPECT_EQ(touch.lookup_property("supports_touch_panel_lockout_as_of_version")->value(),
              property_value{version_t(1, 1, 102)});
    EXPECT_EQ(first_generation().lookup_property("supports_zov_mobile")->value(), property_value{true});
    EXPECT_EQ(second_generation().lookup_property("supports_zov_mobile")->value(), property_value{false});
    EXPECT_EQ(second_generation().lookup_property("uses_percent_volume")->value(), property_value{true});
}

// Uploads built without a device: payload sizes and the gain spreading.

struct upload_case {
    const kgs_subs* profile;
    rate_filters_per_profile filters;
    profile_enables_t enables;

    // Runs the whole upload and returns its texts without the closing semicolon, which is the form
    // the image reader takes. Only the filters and enables matter, everything else is passed
    // empty, and a refusal comes out as an exception.
    std::vector<std::string> sent() const {
        auto gen = profile->upload_commands("x", nullptr, {}, distance_units::metric, {}, {}, {}, filters,
                                            enables, {});
        std::vector<std::string> out;
        for (std::string t : wire_texts(*gen)) {
            t.pop_back(); // ";"
            out.push_back(t);
        }
        return out;
    }
};

const speaker_profile* profile_1() {
    return basic_speaker_profile::profile_1();
}

TEST(kgs_subs_upload, a_gain_of_20_is_spread_as_7_95_then_the_rest) {
    const kgs_subs& p = first_generation();
    // Ten sections, matching generation 0. Section 2 gets its own b0 to show that the gain stops
    // before it.
    biquad_set set(10);
    set.gain = 20.0;
    set.sections[2].b0 = 0.5;
    upload_case u{&p, {}, {}};
    u.enables.insert_or_assign(profile_1(), true);
    // Stored under the filter rate of generation 0, not under 48 kHz.
    u.filters[profile_1()][spk::subwoofer()].insert_or_assign(basic_sampling_frequency::fs_46k875(), set);
    const auto sent = u.sent();
    std::size_t at = 0;
    const auto image = image_test::read_unit(sent, at, "", 12);
    // Ten sections of five words of four bytes make 200.
    ASSERT_EQ(image.payload.size(), 200u);
    // A factor of 1.0 is stored as 8388607. The first section takes at most 7.95 of the gain,
    // which gives 66689426, and the second takes the remaining 20 / 7.95, about 2.516. Their
    // product is 20 again.
    EXPECT_EQ(image_test::word(image.payload, 0), std::lround(7.95 * 8388607.0));
    EXPECT_EQ(image_test::word(image.payload, 5), std::lround(20.0 / 7.95 * 8388607.0));
    // Every fifth word is the first coefficient of a section. Section 2 still holds its 0.5 and
    // section 3 the plain 1.0, so the gain was used up by the first two.
    EXPECT_EQ(image_test::word(image.payload, 10), std::lround(0.5 * 8388607.0));
    EXPECT_EQ(image_test::word(image.payload, 15), 8388607);
}

TEST(kgs_subs_upload, a_wrong_section_count_fails_before_anything_is_sent) {
    upload_case u{&second_generation(), {}, {}};
    u.enables.insert_or_assign(profile_1(), true);
    // Ten sections would suit generation 0, but this model wants fifteen. The sampling rate is
    // right, so the count is the only thing to refuse.
    u.filters[profile_1()][spk::subwoofer()].insert_or_assign(basic_sampling_frequency::fs_48k(),
                                                              biquad_set(10));
    try {
        u.sent();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Critical internal error, EQ capability mismatch");
    }
    // With both maps empty the profile cannot be looked up, which throws a different type from the
    // count mismatch.
    upload_case missing{&second_generation(), {}, {}};
    EXPECT_THROW(missing.sent(), std::out_of_range);
}

} // namespace
} // namespace zov
