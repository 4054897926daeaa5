// The wireless products: sweeps, control, contexts, properties and the
// coefficient image with its crossover sections.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calculations/customization_info.h"
#include "calculations/levels_t.h"
#include "core/brand.h"
#include "device/firmware/base_firmware_manager.h"
#include "device/profile/profile_functions.h"
#include "profiles/tests/coefficient_image_checks.h"
#include "profiles/yt_base.h"
#include "profiles/yt_measurement_context.h"

namespace zov {
namespace {

using gen3_test::descriptions;
using gen3_test::wire_texts;
using spk = basic_speaker;
using texts = std::vector<std::string>;
using yt::yt_measurement_context;

// Stands for the models with two fronts and a subwoofer; floor_model below stands for the one with
// a single speaker, and many tests run both to show where they part.
const YtBase& speaker_model() {
    return yt_models::dv_air_s1;
}
const YtBase& floor_model() {
    return yt_models::dv_air_floor;
}

TEST(yt_commands, sweep_channels_by_speaker) {
    // The constructor argument is the floor flag, so this context describes a set with fronts and
    // subwoofer.
    const yt_measurement_context c(false);
    struct row {
        const speaker* who;
        const char* text;
    };
    // The digit is the sweep channel: 0 stops, and 1 to 3 pick front left, front right and
    // subwoofer.
    for (const row& r : {row{spk::none(), "ZOVCRP0;"}, row{spk::front_left(), "ZOVCRP1;"},
                         row{spk::front_right(), "ZOVCRP2;"}, row{spk::subwoofer(), "ZOVCRP3;"}}) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(wire_texts(*speaker_model().chirp_commands(c, r.who, false)), texts{r.text});
    }
    // A speaker the model does not have gives a null generator, not an empty one, so callers must
    // check before they use it.
    EXPECT_EQ(speaker_model().chirp_commands(c, spk::center(), false), nullptr);
    EXPECT_EQ(descriptions(*speaker_model().chirp_commands(c, spk::none(), false)),
              texts{"Starting the ZOV sweep for speaker 'None'"});
    // The floor model's one speaker takes channel 1, the digit that means front left on the other
    // model.
    EXPECT_EQ(wire_texts(*floor_model().chirp_commands(c, spk::quessa_r4(), false)), texts{"ZOVCRP1;"});
}

TEST(yt_commands, control_switches_the_correction_off_while_measuring) {
    // Control is taken before the correction goes off, and on leaving the correction comes back
    // before control is given up, so the switch is sent while control is held in both directions.
    EXPECT_EQ(wire_texts(*speaker_model().control_commands(true, true, nullptr)),
              (texts{"CTRL1;", "ZOVEN0;"}));
    EXPECT_EQ(wire_texts(*speaker_model().control_commands(false, true, nullptr)),
              (texts{"ZOVEN1;", "CTRL0;"}));
    // With the second argument false, entering takes control and leaves the correction as it is.
    EXPECT_EQ(wire_texts(*speaker_model().control_commands(true, false, nullptr)), (texts{"CTRL1;"}));
    auto enter = speaker_model().control_commands(true, true, nullptr);
    // Steps over the "CTRL1;" command so that the next one is the correction switch.
    enter->next();
    command* off = enter->next();
    // The device may answer in a short or a long form, and both must count as confirmation. A
    // reply saying that the correction is still on must not.
    for (const char* reply : {"ZOV0", "ZOVEN0"})
        EXPECT_EQ(off->verify_getter(reply), command::VGR::done) << reply;
    EXPECT_NE(off->verify_getter("ZOVEN1"), command::VGR::done);
    EXPECT_EQ(wire_texts(*speaker_model().erase_commands()), texts{"PRGS11;"});
}

TEST(yt_contexts, floor_model_measures_its_one_speaker_without_asking) {
    auto [queries, context] = floor_model().pre_measurement_commands();
    EXPECT_EQ(queries->size(), 0u);
    const auto plan = context->measurement_plan();
    // Five default positions times one speaker gives five entries.
    ASSERT_EQ(plan.size(), 5u);
    for (const measurement_info& m : plan)
        EXPECT_EQ(m.speaker, spk::quessa_r4());
    // The same stored name leads to a different speaker object on each model, so lookups have to
    // go through the profile.
    EXPECT_EQ(floor_model().lookup_speaker("Subwoofer"), spk::quessa_r4());
    EXPECT_EQ(speaker_model().lookup_speaker("Subwoofer"), spk::subwoofer());
    EXPECT_EQ(context->speaker_info(nullptr, nullptr)->frequency_choices.front(), 250u);
    EXPECT_EQ(floor_model().measurement_settings()->correction_max_hz, 200.0);
    // One sampling rate here, against the two that the speaker model's image holds; this is part
    // of why the floor image is so much smaller.
    EXPECT_EQ(floor_model().measurement_settings()->sampling_frequencies.size(), 1u);
}

TEST(yt_contexts, stored_context_round_trips_and_equality_ignores_the_floor_flag) {
    yt_measurement_context c(false);
    c.number_of_positions_ = 7;
    // Differs from the usual set on purpose: with the left front off and a subwoofer present, two
    // speakers remain, so the plan has 2 x 7 = 14 entries.
    c.left = false;
    c.has_subwoofer = true;
    const nlohmann::json saved = speaker_model().save_measurement_context(c);
    EXPECT_EQ(
        saved,
        (nlohmann::json{{"version", 1}, {"num_pos", 7}, {"hassub", true}, {"left", false}, {"right", true}}));
    auto back = speaker_model().load_measurement_context(saved);
    EXPECT_TRUE(back->equals(c));
    EXPECT_EQ(back->measurement_plan().size(), 14u);
    EXPECT_EQ(back->measurement_plan().back().position->name(), "Position 7");
    yt_measurement_context other = c;
    // The saved JSON carries no floor flag, so the flag must not make two otherwise equal contexts
    // differ.
    other.floor_speaker = true;
    EXPECT_TRUE(other.equals(c));
    // Position count and version may be absent, and the count then becomes 5. The three speaker
    // switches are required, as the next check shows for "hassub".
    EXPECT_EQ(speaker_model()
                  .load_measurement_context({{"hassub", false}, {"left", true}, {"right", true}})
                  ->number_of_positions(nullptr),
              5u);
    EXPECT_THROW(speaker_model().load_measurement_context({{"left", true}, {"right", true}}),
                 nlohmann::json::exception);
    // A number is not converted to a bool by the JSON library, so 1 in place of true throws.
    EXPECT_THROW(speaker_model().load_measurement_context({{"hassub", 1}, {"left", true}, {"right", true}}),
                 nlohmann::json::exception);
}

TEST(yt_contexts, settings_offer_the_positions_and_the_speakers_switched_on) {
    yt_measurement_context c(false);
    c.left = false;
    c.has_subwoofer = true;
    auto r = c.customize();
    ASSERT_EQ(r.bindings.size(), 1u);
    EXPECT_EQ(r.bindings[0]->name.get(), "Number of positions");
    // The order is fixed as well as the contents: fronts first, then the subwoofer, with the
    // switched-off left front left out.
    EXPECT_EQ(r.speakers->get(), (std::vector<const speaker*>{spk::front_right(), spk::subwoofer()}));
    yt_measurement_context floor(true);
    EXPECT_EQ(floor.customize().speakers->get(), std::vector<const speaker*>{spk::quessa_r4()});
    EXPECT_EQ(floor.speaker_code(spk::quessa_r4(), nullptr), 4);
    EXPECT_EQ(c.speaker_code(spk::front_right(), nullptr), 5);
    // A speaker without a code yields 0 and does not throw.
    EXPECT_EQ(c.speaker_code(spk::center(), nullptr), 0);
}

TEST(yt_contexts, quick_measurement_stops_the_sweep_before_releasing_control) {
    auto [power, quick] = speaker_model().pre_quick_measurement_commands();
    // The first of the two generators runs before the measurement; for this model it switches the
    // power on, while the floor model has nothing to send.
    EXPECT_EQ(wire_texts(*power), texts{"Z1POW1;"});
    EXPECT_EQ(wire_texts(*quick->enter_commands(true, nullptr)), texts{"CTRL1;"});
    // The sweep must stop while control is still held, hence this order.
    EXPECT_EQ(wire_texts(*quick->exit_commands(true, nullptr)), (texts{"ZOVCRP0;", "CTRL0;"}));
    EXPECT_EQ(quick->speakers(nullptr).size(), 3u);
    auto [nothing, floor_quick] = floor_model().pre_quick_measurement_commands();
    EXPECT_EQ(nothing->size(), 0u);
    EXPECT_EQ(wire_texts(*floor_quick->chirp_commands(true, nullptr, spk::quessa_r4())), texts{"ZOVCRP1;"});
}

TEST(yt_properties, the_correction_switch_reads_both_reply_forms_and_ignores_others) {
    auto p = speaker_model().lookup_property("zov_eq");
    ASSERT_NE(p, nullptr);
    // Reads false until a reply has set it.
    EXPECT_EQ(p->value(), property_value{false});
    auto check = p->check_value();
    command* query = check->next();
    EXPECT_EQ(query->getter().text, "ZOVEN?;");
    // Verifying a reply is also what stores the value: the short form sets true here, and the long
    // form sets false further down.
    EXPECT_EQ(query->verify_getter("ZOV1"), command::VGR::done);
    EXPECT_EQ(p->value(), property_value{true});
    // A version reply can arrive while this query is waiting. It has to be passed over as
    // unrelated, not taken as a failure or as "off".
    EXPECT_EQ(query->verify_getter("IDS1.0.0"), command::VGR::unrelated);
    EXPECT_EQ(p->value(), property_value{true}); // an unrelated reply changes nothing
    EXPECT_EQ(query->verify_getter("ZOVEN0"), command::VGR::done);
    EXPECT_EQ(p->value(), property_value{false});
    auto set = p->set_value(true);
    EXPECT_EQ(wire_texts(*set), texts{"ZOVEN1;"});
    EXPECT_EQ(set->next()->verify_getter("ZOVEN1"), command::VGR::done);
    EXPECT_EQ(p->value(), property_value{true});
    // The property takes a bool. An int is a different alternative of the variant and is not
    // converted, so this throws.
    EXPECT_THROW(p->set_value(1), std::bad_variant_access);

    EXPECT_EQ(
        speaker_model().property_names(),
        (std::vector<std::string_view>{"zov_eq", "zov_val", "firmware_version", "supports_zov_mobile"}));
    // Each listed name must resolve, so a name added to the list without a matching lookup fails
    // here.
    for (std::string_view n : speaker_model().property_names())
        EXPECT_NE(speaker_model().lookup_property(n), nullptr) << n;
    EXPECT_EQ(speaker_model().lookup_property("supports_zov_mobile")->value(), property_value{true});
    EXPECT_EQ(speaker_model().lookup_property("passcode"), nullptr);
}

TEST(yt_catalogue, eight_models_with_their_update_files) {
    const YtBase* all[] = {&yt_models::dv_air_s1,   &yt_models::dv_air_s2,   &yt_models::dv_air_amp,
                           &yt_models::dv_air_link, &yt_models::wv_air_s1,   &yt_models::wv_air_s2,
                           &yt_models::wv_air_amp,  &yt_models::dv_air_floor};
    int veltrane = 0, floors = 0;
    for (const YtBase* p : all) {
        // Adds bools as 0 or 1 to count the matching models.
        veltrane += p->brand() == VELTRANE;
        floors += p->floor_speaker();
        // Model id and model name are the same for one brand and must differ for the other,
        // checked in both directions by comparing two bools.
        EXPECT_EQ(p->model_id() == p->model_name(), p->brand() == DALVREN) << p->model_id();
    }
    EXPECT_EQ(veltrane, 3);
    EXPECT_EQ(floors, 1);
    const auto& fw = static_cast<const base_firmware_manager&>(*yt_models::wv_air_s1.fw_manager());
    EXPECT_EQ(fw.file_name(), "WVAIRS1 v0.0.0.upd");
}

// The wireless image, built without a device.

struct wireless_upload : ::testing::Test {
    const speaker_profile* profile = basic_speaker_profile::profile_1();
    levels_per_profile levels;
    target_customizations_map customizations;
    rate_filters_per_profile filters;
    profile_enables_t enables;

    wireless_upload() {
        enables.insert_or_assign(profile, true);
        customization_info c;
        // The chosen crossover of 90 Hz differs from the 120 Hz used without a subwoofer
        // correction, so the tests can see which of the two was taken.
        c.speaker_combination_infos.insert_or_assign(basic_speaker_combination::fronts(),
                                                     speaker_info_t{freq_t{90}});
        c.room_curve.room_gain_level = 6.0;
        customizations.insert_or_assign(profile, c);
        for (const speaker* who : {spk::front_left(), spk::front_right(), spk::subwoofer()})
            levels[profile].speaker_level.insert_or_assign(who, level_entry{80.0, -6.0});
    }

    // Uploads with the fixture's current maps, strips the semicolons and parses the texts as one
    // unit. A header of the wrong length or extra texts after the finish would fail here, so each
    // test that uses it checks the framing too.
    image_test::unit_image image(const YtBase& p, std::size_t header_length) {
        auto gen = p.upload_commands("x", nullptr, levels, distance_units::metric, {}, {}, customizations,
                                     filters, enables, {});
        texts sent;
        for (std::string t : wire_texts(*gen)) {
            t.pop_back();
            sent.push_back(t);
        }
        std::size_t at = 0;
        auto out = image_test::read_unit(sent, at, "", header_length);
        // ASSERT macros need a function returning void, and this one returns the image. The
        // expectation therefore lets the code run on, and the if below keeps the index in range.
        EXPECT_EQ(at + 1, sent.size());
        if (at < sent.size()) {
            EXPECT_EQ(sent[at], image_test::finish_text("", out));
        }
        return out;
    }

    // The six words of section `index` of the payload.
    static std::vector<int32_t> section(const image_test::unit_image& img, std::size_t index) {
        std::vector<int32_t> w;
        // A section is six words, so section 9 covers words 54 to 59.
        for (std::size_t i = 0; i < 6; ++i)
            w.push_back(image_test::word(img.payload, 6 * index + i));
        return w;
    }
    static std::vector<int32_t> words_of(const biquad& s) {
        // The expected words pass through the same quantizer call, so these tests check placement,
        // order and gain, not the rounding itself.
        const biquad_q31 q = quantize_biquad_q31(s);
        return {q.b0, q.b1, q.b2, q.shift, q.a1, q.a2};
    }
};

TEST_F(wireless_upload, two_rates_and_three_speakers_give_1632_bytes_in_13_blocks) {
    const auto img = image(speaker_model(), 12);
    // 60 correction sections and 8 crossover sections, at 6 words of 4 bytes each: 68 x 24 = 1632.
    // In blocks of 128 that is twelve full ones and a last one of 96 bytes.
    EXPECT_EQ(img.payload.size(), 1632u);
    EXPECT_EQ(img.data_blocks, 13u);
    // Without a subwoofer correction the fronts' high-pass sits at 120 Hz, not at the chosen 90 Hz.
    const std::size_t crossovers = 60; // 2 rates x 3 speakers x 10 sections
    // Section 60 is the first one after the corrections and holds the low-pass for 44.1 kHz; the
    // high-passes begin four sections later.
    EXPECT_EQ(section(img, crossovers), words_of(butterworth_lowpass_biquad(500, 44100).sections[0]));
    EXPECT_EQ(section(img, crossovers + 4), words_of(butterworth_highpass_biquad(120, 44100).sections[0]));
    EXPECT_EQ(section(img, crossovers + 6), words_of(butterworth_highpass_biquad(120, 48000).sections[0]));
    // The section after the 48 kHz high-pass is flat.
    EXPECT_EQ(section(img, crossovers + 7), words_of(biquad{}));
    // The subwoofer's flat sections still carry the room gain.
    biquad room_gain;
    room_gain.b0 = std::pow(10.0, 6.0 / 20.0);
    // Index 29 is the tenth section of the third speaker at the first rate: 2 x 10 + 9. The -6 dB
    // trim is absent because no filter was stored for this speaker.
    EXPECT_EQ(section(img, 29), words_of(room_gain));
}

TEST_F(wireless_upload, a_subwoofer_correction_moves_the_high_pass_and_levels_scale_the_last_section) {
    biquad_set set(10);
    set.gain = 2.0;
    filters[profile][spk::subwoofer()].insert_or_assign(basic_sampling_frequency::fs_48k(), set);
    filters[profile][spk::front_left()].insert_or_assign(basic_sampling_frequency::fs_44k1(), biquad_set(10));
    const auto img = image(speaker_model(), 12);
    // Storing a subwoofer filter is what brings the chosen 90 Hz into use; the customization
    // itself is unchanged.
    EXPECT_EQ(section(img, 64), words_of(butterworth_highpass_biquad(90, 44100).sections[0]));
    // Subwoofer at 48 kHz: gain 2, trim -6 dB and room gain +6 dB on its last section.
    biquad last;
    last.b0 = 2.0;
    // Index 59 is 30 for the first rate, 20 for the two fronts and 9 for the last section. Trim
    // and room gain cancel out, which leaves the filter's own gain of 2.
    EXPECT_EQ(section(img, 59), words_of(last));
    // Front left at 44.1 kHz: trim -6 dB.
    biquad trimmed;
    trimmed.b0 = std::pow(10.0, -6.0 / 20.0);
    // The front gets its trim, about 0.501, but no room gain.
    EXPECT_EQ(section(img, 9), words_of(trimmed));
}

TEST_F(wireless_upload, floor_model_has_an_8_byte_header_and_no_crossovers) {
    customizations.at(profile).room_curve.room_gain_level = 0.0;
    const auto img = image(floor_model(), 8);
    // One rate, one speaker and ten sections of 24 bytes give 240, split into blocks of 128 and
    // 112.
    EXPECT_EQ(img.payload.size(), 240u);
    EXPECT_EQ(img.data_blocks, 2u);
}

TEST_F(wireless_upload, a_disabled_profile_uploads_the_first_profile_and_mismatches_fail) {
    enables.insert_or_assign(profile, false);
    EXPECT_EQ(image(speaker_model(), 12).payload.size(), 1632u);
    // Nine sections instead of ten must be refused, even though the profile is disabled.
    filters[profile][spk::front_right()].insert_or_assign(basic_sampling_frequency::fs_48k(), biquad_set(9));
    EXPECT_THROW(speaker_model().upload_commands("x", nullptr, levels, distance_units::metric, {}, {},
                                                 customizations, filters, enables, {}),
                 std::runtime_error);
    // Removes the nine-section filter first, so that the next failure comes from the missing
    // customization entry and not from the section count.
    filters.clear();
    customizations.clear();
    EXPECT_THROW(speaker_model().upload_commands("x", nullptr, levels, distance_units::metric, {}, {},
                                                 customizations, filters, enables, {}),
                 std::out_of_range);
}

} // namespace
} // namespace zov
