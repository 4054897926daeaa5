// The generation-1 and generation-2 model objects in the registry, their
// measurement settings, the sweep and control commands and the quick
// measurement context.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/brand.h"
#include "device/demo/demo_model_ids.h"
#include "device/profile/target_profile_manager.h"
#include "profiles/registry_blocks.h"
#include "profiles/vlt_gen2/vlt_gen2_base.h"
#include "profiles/vlt_gen2/vlt_gen2_model.h"
#include "profiles/vlt_gen2/vlt_gen2_quick_measurement_context.h"
#include "tests/support/profiles/vlt_gen3_road_support.h"

namespace zov {
namespace {

using spk = basic_speaker;
using gen3_test::wire_texts;
using strings = std::vector<std::string>;

// Built on the first call and then shared by the tests in this file. The pointers taken from it
// stay valid for the rest of the run.
const target_profile_manager& registry() {
    static const target_profile_manager r(0, registered_profile_blocks());
    return r;
}

// Scans all registered profiles and skips those of other families, for which the cast yields null.
// A null result means that no row has the type; the callers below dereference it directly, relying
// on types 0 to 10 being present.
const vlt_gen2_base* gen2_of_type(int32_t type) {
    for (const target_profile* p : registry().all_profiles)
        if (const auto* g = dynamic_cast<const vlt_gen2_base*>(p); g && g->model_type() == type)
            return g;
    return nullptr;
}

TEST(vlt_gen2_registry, eleven_rows_one_per_model_type_with_their_brands) {
    std::set<int32_t> types;
    for (const target_profile* p : registry().all_profiles) {
        const auto* g = dynamic_cast<const vlt_gen2_base*>(p);
        if (!g)
            continue;
        SCOPED_TRACE(g->model_id());
        // insert() reports false for a type already seen, so two rows sharing a model type fail
        // here and not in the comparison of the whole set, which would hide the duplicate.
        EXPECT_TRUE(types.insert(g->model_type()).second);
        EXPECT_EQ(g->model_id(), g->model_name());
        const int32_t t = g->model_type();
        // Types 4 and 5 are one brand, 6 and 7 another, and the remaining seven types belong to
        // the third.
        const int brand = t == 4 || t == 5 ? DALVREN : t == 6 || t == 7 ? VELTRANE : CORVITH;
        EXPECT_EQ(g->brand(), brand);
        EXPECT_EQ(g->brand_name(), brand_name_of(brand));
        // These models come without firmware, pairing and auto-phase managers, so code that
        // handles profiles in general has to accept null from these calls.
        EXPECT_EQ(g->fw_manager(), nullptr);
        EXPECT_EQ(g->get_pairing_manager(), nullptr);
        EXPECT_EQ(g->get_auto_phase_manager(), nullptr);
        EXPECT_EQ(g->make_self_update_fw_manager(), nullptr);
    }
    EXPECT_EQ(types, (std::set<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The simulated receiver connects to the 12-speaker type 2.
    const auto* jc = dynamic_cast<const vlt_gen2_base*>(registry().find(device_shim::vltjc_model_id));
    ASSERT_NE(jc, nullptr);
    EXPECT_EQ(jc->model_type(), 2);
}

TEST(vlt_gen2_settings, rates_profiles_and_speakers_follow_the_model_type) {
    for (int32_t type = 0; type <= 10; ++type) {
        SCOPED_TRACE(type);
        const measurement_settings& s = *gen2_of_type(type)->measurement_settings();
        EXPECT_EQ(s.sweep_length, 65536u);
        EXPECT_EQ(s.max_filters, 8);
        EXPECT_EQ(s.level_steps_per_db, 1.0);
        EXPECT_EQ(s.level_span_db, 24.0);
        const bool wireless = type >= 4 && type <= 7;
        EXPECT_EQ(s.level_mode, wireless ? 0 : 1);
        EXPECT_EQ(s.reference_speakers.size(), wireless ? 3u : 0u);
        EXPECT_EQ(s.sampling_frequencies.size(), wireless ? 2u : 9u);
        // The counts depend on three type ranges: one profile for the wireless types 4 to 7, two
        // from type 8 on, four for types 0 to 3.
        const std::size_t profiles = wireless ? 1 : type >= 8 ? 2 : 4;
        EXPECT_EQ(s.speaker_profiles.size(), profiles);
        // Types 1 to 3 have 12 speakers, 9 and 10 have 8, and the others 6. Type 8 thus shares its
        // two profiles with 9 and 10 but has only 6 speakers.
        const std::size_t speakers = type >= 1 && type <= 3 ? 12 : type >= 9 ? 8 : 6;
        EXPECT_EQ(s.speakers.size(), speakers);
        // Six speakers form the four groups fronts, centers, surrounds and subwoofers; the backs
        // make it 8 speakers in five groups, and two height pairs make it 12 in seven.
        EXPECT_EQ(s.speaker_combinations.size(), speakers == 12 ? 7u : speakers == 8 ? 5u : 4u);
        EXPECT_FALSE(s.has_phase_filter);
        EXPECT_TRUE(s.distance_units.keys.empty());
    }
    const measurement_settings& processor = *gen2_of_type(3)->measurement_settings();
    // The order of the list matters as well: 48 kHz comes first although it is not the lowest rate
    // the line knows.
    EXPECT_EQ(processor.sampling_frequencies.front(), basic_sampling_frequency::fs_48k());
    EXPECT_EQ(processor.sampling_frequencies.back(), basic_sampling_frequency::fs_128k());
    EXPECT_EQ(processor.speakers.back(), spk::height_2_right());
}

TEST(vlt_gen2_commands, a_sweep_start_names_the_speaker_mask_and_generation_1_sweeps_muted_first) {
    for (int32_t type = 0; type <= 10; ++type) {
        SCOPED_TRACE(type);
        const vlt_gen2_base& p = *gen2_of_type(type);
        const auto context = p.pre_measurement_commands().second;
        auto start = p.chirp_commands(*context, spk::subwoofer(), true);
        // The four digits are a speaker mask: 0080 for the subwoofer here, 0002 for the center in
        // the quick test, and 0000 for no speaker, which is the stop.
        strings expected = {"ZOVCRP0080;"};
        // From type 8 on, a sweep with mask 0001 is started and ended between mute and unmute
        // before the real one. The order counts: unmuting must come before the requested sweep, or
        // that would be silent.
        if (type >= 8)
            expected.insert(expected.begin(), {"Z1MUT1;", "ZOVCRP0001;", "ZOVCRP0;", "Z1MUT0;"});
        EXPECT_EQ(wire_texts(*start), expected);
        auto stop = p.chirp_commands(*context, spk::none(), false);
        EXPECT_EQ(wire_texts(*stop), strings{"ZOVCRP0000;"});
        // Reading the wire texts does not use the generator up; next() still delivers the stop
        // command.
        EXPECT_EQ(stop->next()->description(), "Stop log chirp");
        // A speaker that these models do not have is refused even when the call is for a stop.
        EXPECT_THROW(p.chirp_commands(*context, spk::left_wide(), false), std::invalid_argument);

        auto enter = p.control_commands(true, true, context.get());
        EXPECT_EQ(enter->size(), type >= 8 ? 4u : 2u);
        EXPECT_EQ(wire_texts(*enter).front(), "Z1POW1;");
        // Power comes first for all types. From type 8 on there are four commands instead of two,
        // which moves the mode request from position 1 to 2.
        EXPECT_EQ(wire_texts(*enter)[type >= 8 ? 2 : 1], "ZOVREQ1;");
        // Leaving needs no context, so null is passed on purpose.
        auto leave = p.control_commands(false, false, nullptr);
        EXPECT_EQ(wire_texts(*leave), strings{"ZOVREQ0;"});
    }
}

TEST(vlt_gen2_commands, leaving_the_zov_mode_takes_any_reply_but_a_refusal) {
    auto leave = gen2_models::vlt_jc.control_commands(false, false, nullptr);
    command* exit = leave->next();
    // An unrelated volume message counts as acceptance; only the echo with a leading exclamation
    // mark is a refusal.
    EXPECT_EQ(exit->verify_setter("Z1VOL-30"), command::VSR::accepted);
    EXPECT_EQ(exit->verify_setter("!ZOVREQ0"), command::VSR::rejected);
    // A reply that the mode is still on asks for another try instead of failing the command.
    EXPECT_EQ(exit->verify_getter("ZOVREQ1"), command::VGR::retry);
    EXPECT_EQ(exit->verify_getter("ZOVREQ0"), command::VGR::done);
}

TEST(vlt_gen2_commands, keep_alive_is_one_identity_query) {
    auto poke = gen2_models::vlt_ga.keep_alive_commands();
    ASSERT_EQ(poke->size(), 1u);
    command* c = poke->next();
    EXPECT_EQ(c->getter().text, "IDS?;");
    EXPECT_EQ(c->description(), "poke");
}

TEST(vlt_gen2_quick, every_speaker_of_the_model_with_the_sweep_level_its_firmware_supports) {
    struct row {
        int32_t type;
        const char* version;
        double expected;
    };
    // The reply to the level query is -4.5 in each row, yet it is used only where the firmware
    // supports it. Type 2 does so from 1.5.0 on but not at 1.4.9, type 5 not even at 9.9.9, and
    // type 9 already at 0.0.1.
    const row rows[] = {
        {2, "1.4.9", 0.0}, {2, "1.5.0", -4.5}, {3, "2.0.0", -4.5}, {5, "9.9.9", 0.0}, {9, "0.0.1", -4.5}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.type);
        auto [queries, context] = gen2_of_type(r.type)->pre_quick_measurement_commands();
        EXPECT_EQ(wire_texts(*queries), (strings{"Z1POW1;", "ZOVREQ1;", "IDS?;", "ZOVCLS0?;"}));
        // Skips the power and mode commands so that the next two calls reach the version and level
        // queries.
        queries->next();
        queries->next();
        // Checking the replies is what fills the context: version and level are stored there and
        // decide the offset read below.
        EXPECT_EQ(queries->next()->verify_getter(std::string("IDS") + r.version), command::VGR::done);
        EXPECT_EQ(queries->next()->verify_getter("ZOVCLS0-4.5"), command::VGR::done);
        EXPECT_EQ(context->chirp_level_offset(nullptr, nullptr), r.expected);
        // A quick measurement covers all speakers of the model, even when asked for profile 2.
        EXPECT_EQ(context->speakers(basic_speaker_profile::profile_2()),
                  gen2_of_type(r.type)->measurement_settings()->speakers);
        EXPECT_FALSE(context->profile_flag(basic_speaker_profile::profile_1()));
        EXPECT_EQ(wire_texts(*context->enter_commands(true, nullptr)).size(), r.type >= 8 ? 4u : 0u);
        EXPECT_EQ(wire_texts(*context->exit_commands(true, nullptr)), strings{"ZOVCRP0000;"});
        EXPECT_EQ(wire_texts(*context->chirp_commands(true, nullptr, spk::center())), strings{"ZOVCRP0002;"});
    }
}

TEST(vlt_gen2_quick, an_unreadable_level_is_not_accepted) {
    auto [queries, context] = gen2_models::vlt_jc.pre_quick_measurement_commands();
    for (int i = 0; i < 3; ++i)
        queries->next();
    // The text must be a number as a whole. Reading as far as the comma would give -4 and pass, so
    // the check demands a failure and an untouched level of 0.0.
    EXPECT_EQ(queries->next()->verify_getter("ZOVCLS0-4,5"), command::VGR::failed);
    auto* quick = dynamic_cast<gen2_priv::quick_measurement_context_implementation*>(context.get());
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(quick->reference_level, 0.0);
}

TEST(vlt_gen2_model, helpers_of_the_upload) {
    const measurement_settings& s = *gen2_models::vlt_jc.measurement_settings();
    // One step per dB and a span of 24 dB allow whole values from -12 to 12. So 12.6 is limited to
    // 12, and halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    EXPECT_EQ(quantize_level(s, 12.6), 12.0);
    EXPECT_EQ(quantize_level(s, -13.0), -12.0);
    EXPECT_EQ(quantize_level(s, 2.5), 3.0);
    EXPECT_EQ(quantize_level(s, -2.5), -3.0);
    EXPECT_TRUE(normalize_dc_gain({}).empty());
    // No fixed sections without the flag, and none at 46.875 kHz even with it.
    EXPECT_TRUE(gen2_fixed_biquads_for(basic_sampling_frequency::fs_48k(), false).empty());
    EXPECT_TRUE(gen2_fixed_biquads_for(basic_sampling_frequency::fs_46k875(), true).empty());
    // The fixed sections pass 0 Hz unchanged.
    const auto fixed = gen2_fixed_biquads_for(basic_sampling_frequency::fs_96k(), true);
    ASSERT_EQ(fixed.size(), 2u);
    // At 0 Hz the gain of one section is the sum of its b coefficients divided by one plus its a
    // coefficients; the product over the chain must be 1.
    double g = 1.0;
    for (const biquad& b : fixed)
        g *= (b.b0 + b.b1 + b.b2) / (1.0 + b.a1 + b.a2);
    EXPECT_NEAR(g, 1.0, 1e-12);
    const fixed_biquad q = to_fixed_point_biquad({0.5, -0.25, 1.0, 0.5, -0.25});
    // The first three values are scaled by 2^29, so 0.5 gives 268435456. The last two are scaled
    // by 2^30 and negated, so 0.5 gives -536870912.
    EXPECT_EQ(q, (fixed_biquad{268435456, -134217728, 536870912, -536870912, 268435456}));
    // 5.0 times 2^29 is 2684354560, above the largest 32-bit signed value of 2147483647.
    EXPECT_THROW(to_fixed_point_biquad({5.0, 0, 0, 0, 0}), std::out_of_range);

    customization_info c;
    c.speaker_combination_infos.insert_or_assign(basic_speaker_combination::fronts(),
                                                 speaker_info_t{freq_t{90}});
    c.subwoofer_combination_infos.insert_or_assign(basic_speaker_combination::subwoofers(),
                                                   subwoofer_info_t{freq_t{70}});
    EXPECT_EQ(customization_crossover(c, basic_speaker_combination::fronts()), 90u);
    EXPECT_EQ(customization_crossover(c, basic_speaker_combination::subwoofers()), 70u);
    // A group without an entry in either map yields 0 instead of an exception.
    EXPECT_EQ(customization_crossover(c, basic_speaker_combination::centers()), 0u);
}

} // namespace
} // namespace zov
