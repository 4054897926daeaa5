// The generation-3 model objects in the registry, their measurement settings
// and the shared lookup tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "core/brand.h"
#include "device/commands/lookup_code.h"
#include "device/demo/demo_model_ids.h"
#include "device/firmware/base_firmware_manager.h"
#include "device/profile/supported_models.h"
#include "device/profile/target_profile_manager.h"
#include "profiles/fw_only.h"
#include "profiles/registry_blocks.h"
#include "profiles/vlt_gen3/vlt_gen3_base.h"
#include "profiles/vlt_gen3/vlt_gen3_model.h"

namespace zov {
namespace {

using spk = basic_speaker;
using comb = basic_speaker_combination;

// The registry is built on the first call and then kept for the later ones, so the tests below
// look up the same profile objects. Mode 0 makes the ids of CORVITH, DALVREN and VELTRANE rows
// findable in one manager, which mode 1 does not do.
const target_profile_manager& registry() {
    static const target_profile_manager r(0, registered_profile_blocks());
    return r;
}

// The cast gives null both for an unknown id and for a profile of another kind, such as a
// firmware-only row. Throwing here stops the calling test with the id in the message, so callers
// can use the reference without a check of their own.
const vlt_gen3_base& gen3(std::string_view id) {
    const auto* p = dynamic_cast<const vlt_gen3_base*>(registry().find(id));
    if (!p)
        throw std::runtime_error("no generation-3 profile " + std::string(id));
    return *p;
}

TEST(vlt_gen3_registry, finds_the_nine_models_and_the_two_firmware_only_rows_by_id) {
    struct row {
        const char* id;
        int type;
        int brand;
        const char* name;
    };
    // Types 5 and 6 stand for two rows apiece: VLT NANO and NANO DEV are both type 5, DV AMP2 and
    // AMP2 DEV both type 6. The development rows differ in brand and in the "Dev: " before the
    // name, which the supported-model lists filter on.
    const row rows[] = {
        {"VLT ka", 0, CORVITH, "VLT ka"},           {"VLT kb", 1, CORVITH, "VLT kb"},
        {"VLT kc", 2, CORVITH, "VLT kc"},           {"HUX pb", 3, CORVITH, "HUX pb"},
        {"HUX pc", 4, CORVITH, "HUX pc"},           {"VLT NANO", 5, CORVITH, "VLT NANO"},
        {"DV AMP2", 6, DALVREN, "DV AMP2"},         {"NANO DEV", 5, VELTRANE, "Dev: NANO DEV"},
        {"AMP2 DEV", 6, VELTRANE, "Dev: AMP2 DEV"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.id);
        const vlt_gen3_base& p = gen3(r.id);
        EXPECT_EQ(p.model_type(), r.type);
        EXPECT_EQ(p.brand(), r.brand);
        EXPECT_EQ(p.model_id(), r.id);
        EXPECT_EQ(p.model_name(), r.name);
        EXPECT_EQ(p.brand_name(), brand_name_of(r.brand));
    }
    // The simulated processor and compact receiver connect to these rows.
    EXPECT_EQ(gen3(device_shim::huxpb_model_id).model_type(), 3);
    EXPECT_EQ(gen3(device_shim::vlt_nano_model_id).model_type(), 5);

    for (const char* id : {"DWK-FW1", "JRB-FW1"}) {
        // These rows are in the same registry but are not generation-3 profiles, so the lookup
        // casts to fw_only instead of going through gen3().
        const auto* fw = dynamic_cast<const fw_only*>(registry().find(id));
        ASSERT_NE(fw, nullptr) << id;
        EXPECT_EQ(fw->product_variant(), 2u);
        // The upper 16 bits of the product id hold the vendor id, so the shift leaves exactly
        // ZOV_DEVICE_VID.
        EXPECT_EQ(fw->product_id() >> 16, uint32_t{ZOV_DEVICE_VID});
        EXPECT_EQ(fw->load_measurement_context(nlohmann::json::object()), nullptr);
        // The context is borrowed from HUX pb because this profile creates none itself: loading
        // returns null just above. Saving must give a null JSON value even when it is handed a
        // real context.
        EXPECT_TRUE(
            fw->save_measurement_context(*gen3("HUX pb").pre_measurement_commands().second).is_null());
        EXPECT_EQ(fw->property_names().size(), 1u);
        EXPECT_EQ(fw->lookup_property("zov_eq"), nullptr);
        EXPECT_NE(fw->lookup_property(std::string("firmware_version")), nullptr);
        EXPECT_FALSE(fw->measurement_settings()->supports_measurement);
        // The generator stays in a variable because the command pointer from next() is read on two
        // further lines. The exit case below reads its text within one expression, so a temporary
        // generator is enough there.
        auto enter = fw->control_commands(true, false, nullptr);
        auto* take = enter->next();
        EXPECT_EQ(take->setter().text, "CTRL1;");
        EXPECT_EQ(take->setter().timeout, std::chrono::milliseconds(15000));
        EXPECT_EQ(fw->control_commands(false, false, nullptr)->next()->setter().text, "CTRL0;");
        firmware_manager& manager = *fw->fw_manager();
        // Version 0.0.0 counts as the bundled one, so 0.0.1 is already past it and gets no newer
        // offer. The same 0.0.0 goes into the file name, for example "DWK-FW1 v0.0.0.upd".
        EXPECT_TRUE(manager.is_bundled_version(property_value{version_t(0, 0, 0)}));
        EXPECT_FALSE(manager.update_offer(property_value{version_t(0, 0, 1)}).newer);
        EXPECT_EQ(static_cast<base_firmware_manager&>(manager).file_name(), std::string(id) + " v0.0.0.upd");
    }
    EXPECT_EQ(registry().find("DWK-FW1")->brand(), CORVITH);
    EXPECT_EQ(registry().find("JRB-FW1")->brand(), VELTRANE);
    EXPECT_EQ(registry().find("hux pb"), nullptr); // ids are case-sensitive
}

TEST(vlt_gen3_registry, blocks_hold_distinct_ids_and_brand_filtered_sets) {
    const profile_blocks blocks = registered_profile_blocks();
    // An insert into the set reports false for an id it already holds, which is how a duplicate
    // across blocks B and C shows up. Block A is left out because its entries are block B's own
    // and would count as duplicates.
    std::set<std::string_view> ids;
    for (const auto* block : {&blocks.b, &blocks.c})
        for (const target_profile* p : *block)
            EXPECT_TRUE(ids.insert(p->model_id()).second) << p->model_id();
    // Block A only repeats VELTRANE models of block B.
    for (const target_profile* p : blocks.a) {
        EXPECT_EQ(p->brand(), VELTRANE) << p->model_id();
        // The search compares pointers, so block A must refer to the very objects of block B and
        // not to equal copies of them.
        EXPECT_NE(std::find(blocks.b.begin(), blocks.b.end(), p), blocks.b.end()) << p->model_id();
    }
    for (const target_profile* p : blocks.c)
        EXPECT_EQ(p->brand(), DALVREN) << p->model_id();
    // Mode 1 registers block C for DALVREN.
    const target_profile_manager dalvren(1, blocks);
    EXPECT_NE(dalvren.find("DV AMP2"), nullptr);
    EXPECT_EQ(dalvren.find("HUX pb"), nullptr);
}

TEST(vlt_gen3_registry, supported_models_hide_the_development_boards) {
    // Other product lines add their models to the same lists.
    const auto includes = [](const std::vector<std::string_view>& names,
                             std::vector<std::string_view> wanted) {
        // The wanted names need only be a subset of the list. An exact comparison would break as
        // soon as another product line adds a model of the same brand.
        for (std::string_view w : wanted)
            EXPECT_NE(std::find(names.begin(), names.end(), w), names.end()) << w;
        for (std::string_view n : names)
            EXPECT_FALSE(n.starts_with("Dev: ")) << n;
        // Sorting is by character code, so capitals come before small letters: "VLT NANO" stands
        // before "VLT ka".
        EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    };
    includes(supported_model_names(registry().all_profiles, VELTRANE), {"JRB Firmware Module"});
    includes(supported_model_names(registry().all_profiles, CORVITH),
             {"DWK Firmware Module", "HUX pb", "HUX pc", "VLT NANO", "VLT ka", "VLT kb", "VLT kc"});
    includes(supported_model_names(registry().all_profiles, DALVREN), {"DV AMP2"});
}

TEST(vlt_gen3_settings, common_values_of_every_type) {
    for (int type = 0; type <= 6; ++type) {
        SCOPED_TRACE(type);
        // The record is made afresh for each type, and the values checked without a condition on
        // the type hold for types 0 to 6 alike. Type 6 is the exception in the phase flags and in
        // the number of speaker profiles.
        const measurement_settings s = make_gen3_measurement_settings(type);
        EXPECT_EQ(s.sweep_length, 65536u);
        EXPECT_EQ(s.sample_rate, 48000u);
        // Both sweep limits are whole multiples of the spacing 48000 / 65536 = 0.732421875 Hz.
        // Multiple 17 gives about 12.45 Hz and multiple 31569 about 23121.8 Hz, so the sweep
        // reaches beyond the correction range of 15 to 20000 Hz on both sides.
        EXPECT_DOUBLE_EQ(s.sweep_start_hz, 17 * 48000.0 / 65536);
        EXPECT_DOUBLE_EQ(s.sweep_end_hz, 31569 * 48000.0 / 65536);
        EXPECT_EQ(s.level_mode, 1);
        EXPECT_EQ(s.level_span_db, 24.0);
        EXPECT_EQ(s.offset_span_db, 6.0);
        EXPECT_EQ(s.reference_level_db, 75.0);
        EXPECT_EQ(s.level_steps_per_db, 2.0);
        EXPECT_EQ(s.correction_min_hz, 15.0);
        EXPECT_EQ(s.correction_max_hz, 20000.0);
        EXPECT_EQ(s.max_filters, 15);
        EXPECT_TRUE(s.supports_measurement);
        EXPECT_FALSE(s.option_flag_1);
        EXPECT_EQ(s.has_phase_filter, type != 6);
        EXPECT_EQ(s.phase_filter_has_frequency, type != 6);
        EXPECT_EQ(s.upload_sends_phase, type != 6);
        EXPECT_TRUE(s.measures_delays);
        EXPECT_EQ(s.max_profile_name_length, 8);
        EXPECT_EQ(s.sampling_frequencies.size(), 7u);
        EXPECT_EQ(s.speaker_profiles.size(), type == 6 ? 1u : 4u);
        // Distance rows in key order 2, 3, 0, 1.
        EXPECT_EQ(s.distance_units.keys, (std::vector<int32_t>{2, 3, 0, 1}));
        EXPECT_EQ(s.distance_units.maximums, (std::vector<double>{180, 180, 360, 900}));
        EXPECT_EQ(s.distance_units.steps, (std::vector<double>{1, 1, 2, 5}));
        EXPECT_EQ(s.distance_units.units_per_ms, (std::vector<double>{6.75195, 6.86, 13.5, 34.3}));
        EXPECT_EQ(s.distance_units.formats, (std::vector<std::string>{"{}", "{}", "{}' {}\"", "{}.{:02} m"}));
        EXPECT_EQ(s.distance_units.divisors, (std::vector<double>{1, 1, 12, 100}));
    }
    // The profile hands out the same record.
    EXPECT_EQ(gen3("HUX pc").measurement_settings()->speakers, gen3_speakers(4));
}

TEST(vlt_gen3_settings, speaker_layouts_per_type) {
    const auto s = [](int type) { return make_gen3_measurement_settings(type); };
    // The comparison covers order as well as content, and the speakers are compared by address.
    // The lists of the other types are checked below by how they differ from this one.
    EXPECT_EQ(s(0).speakers, (std::vector<const speaker*>{
                                 spk::front_left(), spk::center(), spk::front_right(), spk::surround_left(),
                                 spk::surround_right(), spk::back_left(), spk::back_right(),
                                 spk::height_1_left(), spk::height_1_right(), spk::subwoofer_1()}));
    EXPECT_EQ(s(0).speaker_combinations, (std::vector<const speaker_combination*>{
                                             comb::fronts(), comb::centers(), comb::surrounds(),
                                             comb::backs(), comb::heights_1(), comb::subwoofer_1()}));
    EXPECT_EQ(s(5).speakers, s(0).speakers);
    EXPECT_EQ(s(1).speakers.size(), 12u);
    // Type 1 has one height pair more than type 0. The pair goes in before the subwoofer, so index
    // 9, which is Subwoofer 1 on type 0, is Height 2 Left here.
    EXPECT_EQ(s(1).speakers[9], spk::height_2_left());

    // Types 2 and 3 are identical; type 4 adds Subwoofers 3 and 4.
    EXPECT_EQ(s(2).speakers, s(3).speakers);
    EXPECT_EQ(s(2).speaker_combinations, s(3).speaker_combinations);
    EXPECT_EQ(s(2).speaker_profiles, s(3).speaker_profiles);
    EXPECT_EQ(s(2).distance_units.keys, s(3).distance_units.keys);
    // This is a copy because its last two entries are cut off below. What remains must equal type
    // 3's list, which proves that the extra subwoofers come at the end and move nothing else.
    auto four = s(4).speakers;
    EXPECT_EQ(four.size(), s(3).speakers.size() + 2);
    EXPECT_EQ(std::vector<const speaker*>(four.end() - 2, four.end()),
              (std::vector<const speaker*>{spk::subwoofer_3(), spk::subwoofer_4()}));
    four.resize(four.size() - 2);
    EXPECT_EQ(four, s(3).speakers);
    // The wides follow directly after the three front speakers, at the index where type 0 has
    // Surround Left.
    EXPECT_EQ(s(2).speakers[3], spk::left_wide());
    EXPECT_EQ(s(2).speaker_combinations[3], comb::wides());
    EXPECT_EQ(s(4).speaker_combinations.back(), comb::subwoofer_4());

    EXPECT_EQ(s(6).speakers, (std::vector<const speaker*>{spk::channel_1_speaker(), spk::channel_2_speaker(),
                                                          spk::channel_1_sub(), spk::channel_2_sub()}));
    EXPECT_EQ(s(6).speaker_profiles,
              (std::vector<const speaker_profile*>{basic_speaker_profile::profile_1()}));
}

TEST(vlt_gen3_model, per_type_facts) {
    // Both arrays are indexed by model type, so the position of a number is its type: type 6 has
    // no height pair and a single zone.
    const int heights[] = {1, 2, 3, 3, 3, 1, 0};
    const int zones[] = {1, 2, 2, 2, 2, 1, 1};
    for (int type = 0; type <= 6; ++type) {
        EXPECT_EQ(gen3_height_pair_count(type), heights[type]) << type;
        EXPECT_EQ(gen3_zone_count(type), zones[type]) << type;
        EXPECT_EQ(gen3_is_full_model(type), type <= 4) << type;
        EXPECT_EQ(gen3_is_compact_model(type), type >= 5) << type;
    }
    EXPECT_EQ(gen3_minimum_firmware_version(0), version_t(2, 4, 0));
    EXPECT_EQ(gen3_minimum_firmware_version(4), version_t(2, 4, 0));
    EXPECT_EQ(gen3_minimum_firmware_version(5), version_t(1, 3, 1000091));
    EXPECT_EQ(gen3_minimum_firmware_version(6), version_t(1, 3, 1000091));
    // Types 7 and -1 lie just outside the known range. They get 999.999.9999999 instead of an
    // error, a minimum that no ordinary firmware version reaches.
    EXPECT_EQ(gen3_minimum_firmware_version(7), version_t(999, 999, 9999999));
    EXPECT_EQ(gen3_minimum_firmware_version(-1), version_t(999, 999, 9999999));
}

TEST(vlt_gen3_tables, codes_masks_and_indexes) {
    EXPECT_EQ(lookup_code(gen3_speaker_masks(), spk::none()), 0u);
    // Speakers of the two-channel model share their masks with the fronts, so a mask alone does
    // not tell which speaker was meant. Each mask checked here is a single bit, so several can be
    // joined: the phase sweep sends 0x10 + 0x20 + 0x02 = 0x32 for both fronts and Subwoofer 2.
    for (const speaker* s : {spk::front_left(), spk::channel_1_speaker(), spk::channel_1_sub()})
        EXPECT_EQ(lookup_code(gen3_speaker_masks(), s), 0x10u) << s->name();
    for (const speaker* s : {spk::front_right(), spk::channel_2_speaker(), spk::channel_2_sub()})
        EXPECT_EQ(lookup_code(gen3_speaker_masks(), s), 0x20u) << s->name();
    EXPECT_EQ(lookup_code(gen3_speaker_masks(), spk::height_3_right()), 0x40000u);
    EXPECT_EQ(lookup_code(gen3_speaker_channel_chars(), spk::surround_left()), 'A');
    EXPECT_EQ(lookup_code(gen3_speaker_channel_chars(), spk::height_3_right()), 'J');
    EXPECT_EQ(lookup_code(gen3_combination_codes(), comb::subwoofer_4()), 64);
    EXPECT_EQ(lookup_code(gen3_combination_codes(), comb::channel_2_sub()), 2);
    EXPECT_EQ(lookup_code(gen3_profile_indexes(), basic_speaker_profile::profile_3()), 3);
    // A try block is used because the message is checked too, not just the exception type. The
    // generic subwoofer has no entry of its own, unlike none(), whose mask is 0.
    try {
        lookup_code(gen3_speaker_masks(), spk::subwoofer());
        FAIL() << "no mask for the generic subwoofer";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "invalid T specified");
    }
    const auto* at_48k = gen3_fixed_biquads_for(basic_sampling_frequency::fs_48k());
    // The pointer is dereferenced below, so a null result has to end the test here. The two
    // entries are the fixed sections that complete a 13-section height filter in the image.
    ASSERT_NE(at_48k, nullptr);
    EXPECT_EQ((*at_48k)[0].b0, 0.9495188263);
    EXPECT_EQ((*at_48k)[1].a2, 0.0602320585);
    // The table covers nine rates, two more than the seven in the measurement settings. A rate
    // without an entry, such as 46.875 kHz, gives null and no exception.
    EXPECT_EQ(gen3_fixed_biquads().size(), 9u);
    EXPECT_EQ(gen3_fixed_biquads_for(basic_sampling_frequency::fs_46k875()), nullptr);
}

} // namespace
} // namespace zov
