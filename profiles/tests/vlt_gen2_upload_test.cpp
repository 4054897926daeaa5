// The generation-2 coefficient upload as it is built, before anything is
// sent: the block stream and its words, the gain folding, the wireless
// products' borrowed surround filters, the settings commands and the erase.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>

#include "calculations/customization_info.h"
#include "calculations/levels_t.h"
#include "device/demo/demo_coefficient_blocks.h"
#include "profiles/vlt_gen2/vlt_gen2_base.h"
#include "profiles/vlt_gen2/vlt_gen2_measurement_context.h"
#include "profiles/vlt_gen2/vlt_gen2_model.h"
#include "profiles/vlt_gen2/vlt_gen2_upload.h"
#include "tests/support/profiles/vlt_gen3_road_support.h"

namespace zov {
namespace {

using spk = basic_speaker;
using comb = basic_speaker_combination;
using strings = std::vector<std::string>;

// Everything an upload reads, for every profile of the model type: Fronts at
// 80 Hz, the subwoofer at 80 Hz, no filters, Profile 1 alone enabled.
struct gen2_document {
    explicit gen2_document(const vlt_gen2_base& p) : profile(p), context(p.model_type()) {
        for (const speaker_profile* sp : p.measurement_settings()->speaker_profiles) {
            customization_info c;
            c.speaker_combination_infos.insert_or_assign(comb::fronts(), speaker_info_t{freq_t{80}});
            c.subwoofer_combination_infos.insert_or_assign(comb::subwoofers(), subwoofer_info_t{freq_t{80}});
            customizations.insert_or_assign(sp, c);
            names.insert_or_assign(sp, std::string(sp->name()));
            enables.insert_or_assign(sp, sp == basic_speaker_profile::profile_1());
            levels.insert_or_assign(sp, levels_t{});
        }
    }

    std::unique_ptr<command_generator> upload(std::string name = "Evening") const {
        return profile.upload_commands(std::move(name), &context, levels, distance_units::metric, {}, {},
                                       customizations, filters, enables, names);
    }

    const vlt_gen2_base& profile;
    gen2_priv::vlt_measurement_context context;
    levels_per_profile levels;
    target_customizations_map customizations;
    rate_filters_per_profile filters;
    profile_enables_t enables;
    profile_names_t names;
};

// The raw words of every block command, in order.
std::vector<uint32_t> block_words(const strings& texts) {
    std::vector<uint32_t> words;
    for (const std::string& t : texts) {
        if (!t.starts_with("ZOVBLK"))
            continue;
        const std::string_view hex = std::string_view(t).substr(10, 32 * 8);
        for (std::size_t i = 0; i < hex.size(); i += 8) {
            uint32_t w = 0;
            std::from_chars(hex.data() + i, hex.data() + i + 8, w, 16);
            words.push_back(w);
        }
    }
    return words;
}

std::size_t count_prefix(const strings& texts, std::string_view prefix) {
    return static_cast<std::size_t>(std::count_if(
        texts.begin(), texts.end(), [&](const std::string& t) { return t.starts_with(prefix); }));
}

TEST(vlt_gen2_upload, the_receivers_stream_of_four_profiles_in_twenty_groups) {
    const gen2_document doc(gen2_models::vlt_jc);
    auto gen = doc.upload();
    const strings texts = gen3_test::wire_texts(*gen);
    EXPECT_EQ(texts.front(), "ZOVREQ1;");
    EXPECT_EQ(texts[1], "ZOVVAL0;");
    EXPECT_EQ(texts.back(), "ZOVREQ0;");
    EXPECT_EQ(texts[texts.size() - 2], "ZOVVAL1;");
    EXPECT_EQ(count_prefix(texts, "ZOVBLK"), 640u);
    EXPECT_EQ(count_prefix(texts, "ZOVBWR"), 20u);
    EXPECT_EQ(count_prefix(texts, "ZOVFCK"), 20u);
    EXPECT_EQ(texts[2].size(), 6u + 4 + 32 * 8 + 1);
    // Length word, first run header, the two zero words, then Front Left's
    // default first section halved for the receiver's headroom.
    EXPECT_EQ(texts[2].substr(0, 6 + 4 + 9 * 8), "ZOVBLK0000"
                                                 "0000116A"
                                                 "F51F0000"
                                                 "00000000"
                                                 "00000000"
                                                 "10000000"
                                                 "00000000"
                                                 "00000000"
                                                 "00000000"
                                                 "00000000");
    EXPECT_EQ(texts[3], "ZOVREQ1;");
    EXPECT_EQ(texts[4].substr(0, 10), "ZOVBLK0020");

    const std::vector<uint32_t> words = block_words(texts);
    ASSERT_EQ(words.size(), 20u * 1024);
    EXPECT_EQ(words[1 + 135 * 33], 0xF50110E0u); // the last run: 2 words at 4320
    // The first set is padded to five groups; the second starts a fresh group.
    EXPECT_EQ(words[4459], 0u);
    EXPECT_EQ(words[5 * 1024], 0x116Au);
    const auto bwr = std::find(texts.begin(), texts.end(), "ZOVBWR00000005;");
    ASSERT_NE(bwr, texts.end());
    EXPECT_TRUE((bwr - 1)->starts_with("ZOVBCK"));
    // The flash checks follow the last set, in group order, before the settings.
    const auto first_check = std::find(texts.begin(), texts.end(), "ZOVFCK00000000?;");
    ASSERT_NE(first_check, texts.end());
    EXPECT_EQ(*(first_check + 19), "ZOVFCK00000013?;");
    EXPECT_EQ(*(first_check + 20), "ZOVH1S0;"); // the amplifier selections are not set
}

TEST(vlt_gen2_upload, group_checks_answer_what_the_device_computes) {
    // A group of zero words, as the device checks it.
    EXPECT_EQ(device_shim::block_checksum(device_shim::coefficient_block{}), 0x733EDAABu);
    const gen2_document doc(gen2_models::vlt_jc);
    auto gen = doc.upload();
    const strings texts = gen3_test::wire_texts(*gen);
    const std::vector<uint32_t> words = block_words(texts);
    device_shim::coefficient_block group{};
    std::copy(words.begin(), words.begin() + 1024, group.begin());
    gen->rewind();
    while (gen->has_next()) {
        command* c = gen->next();
        if (c->getter().text != "ZOVBCK?;")
            continue;
        const std::string reply = fmt::format("ZOVBCK{:08X}", device_shim::block_checksum(group));
        EXPECT_EQ(c->verify_getter(reply), command::VGR::done);
        EXPECT_EQ(c->verify_getter("ZOVBCK00000000"), command::VGR::failed);
        break;
    }
}

TEST(vlt_gen2_upload, a_negative_word_is_sent_as_its_twos_complement) {
    gen2_document doc(gen2_models::vlt_jc);
    biquad_set set(8);
    set.sections[0].a1 = 1.0 / 1073741823.5; // one step below zero once negated
    doc.filters[basic_speaker_profile::profile_1()][spk::front_left()][basic_sampling_frequency::fs_48k()] =
        set;
    const std::vector<uint32_t> words = block_words(gen3_test::wire_texts(*doc.upload()));
    EXPECT_EQ(words[4 + 3], 0xFFFFFFFFu);
}

TEST(vlt_gen2_upload, gain_is_folded_from_the_last_section_within_a_limit) {
    const auto gains = [](double gain) {
        std::vector<biquad> sections(8);
        apply_gain_to_sections(sections, gain);
        std::vector<double> b0;
        for (const biquad& s : sections)
            b0.push_back(s.b0);
        return b0;
    };
    EXPECT_EQ(gains(8.0), (std::vector<double>{1, 1, 1, 1, 1, 2, 2, 2}));
    EXPECT_EQ(gains(0.5), (std::vector<double>{1, 1, 1, 1, 1, 1, 1, 0.5}));
    EXPECT_EQ(gains(1.005), (std::vector<double>{1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(gains(1000.0), (std::vector<double>(8, 2.0)));
}

TEST(vlt_gen2_upload, a_wireless_surround_without_a_filter_plays_the_fronts_filter_and_level) {
    gen2_document doc(gen2_models::dv_air1);
    const auto* p1 = basic_speaker_profile::profile_1();
    biquad_set front(8);
    front.sections[2] = {0.25, 0.125, 0.0, -0.5, 0.25};
    doc.filters[p1][spk::front_left()][basic_sampling_frequency::fs_48k()] = front;
    doc.levels[p1].speaker_level.insert_or_assign(spk::front_left(),
                                                  level_entry{0.0, 20.0 * std::log10(4.0)});
    auto gen = doc.upload();
    const strings texts = gen3_test::wire_texts(*gen);
    // Nothing but coefficients, the enable and the valid flag on a wireless product.
    EXPECT_EQ(count_prefix(texts, "ZOVBLK"), 32u);
    EXPECT_EQ(count_prefix(texts, "ZOVSLS") + count_prefix(texts, "ZOVPNM") + count_prefix(texts, "ZOVNAM") +
                  count_prefix(texts, "ZOVBAS"),
              0u);
    EXPECT_EQ(texts[texts.size() - 3], "ZOVENS991;");
    // Channels at 48 kHz: Front Left, Center, Front Right, Surround Left, ...
    const std::vector<uint32_t> words = block_words(texts);
    std::vector<uint32_t> data;
    for (std::size_t i = 1; i < words.size(); ++i)
        if (i % 33 != 1)
            data.push_back(words[i]);
    const auto channel = [&](int k) {
        return std::vector<uint32_t>(data.begin() + 2 + k * 40, data.begin() + 2 + (k + 1) * 40);
    };
    EXPECT_EQ(channel(3), channel(0));
    EXPECT_NE(channel(4), channel(0)); // the right surround borrows Front Right
    // The front's gain of 4 sits in the last two sections.
    EXPECT_EQ(channel(0)[35], static_cast<uint32_t>(nearest_int32(2.0 * 536870911.75)));
    EXPECT_EQ(channel(0)[30], static_cast<uint32_t>(nearest_int32(2.0 * 536870911.75)));
    EXPECT_EQ(channel(0)[10], static_cast<uint32_t>(nearest_int32(0.25 * 536870911.75)));
}

TEST(vlt_gen2_upload, settings_of_each_profile_and_a_disabled_profile_uses_the_first) {
    gen2_document doc(gen2_models::vlt_ja);
    const auto* p1 = basic_speaker_profile::profile_1();
    const auto* p2 = basic_speaker_profile::profile_2();
    doc.names.insert_or_assign(p2, "A;Z1POW0");
    doc.levels[p1].speaker_level.insert_or_assign(spk::center(), level_entry{0.0, -12.5});
    doc.levels[p1].speaker_level.insert_or_assign(spk::front_left(), level_entry{0.0, 12.5});
    doc.levels[p1].reference_level = {70.0, 1.6};
    doc.customizations[p1].speaker_combination_infos.insert_or_assign(comb::centers(),
                                                                      speaker_info_t{freq_t{60}});
    speaker_info_t flat{freq_t{90}};
    flat.high_pass_order_ordinal = speaker_info_t::flat;
    doc.customizations[p1].speaker_combination_infos.insert_or_assign(comb::surrounds(), flat);
    const strings texts = gen3_test::wire_texts(*doc.upload());
    const auto has = [&](const std::string& t) {
        return std::find(texts.begin(), texts.end(), t) != texts.end();
    };
    // Type 0 has no selections; backs get level slots.
    EXPECT_EQ(count_prefix(texts, "ZOVBAS"), 0u);
    EXPECT_EQ(count_prefix(texts, "ZOVBLK"), 4u * 96);
    for (const char* t :
         {"ZOVPNM0Profile1;", "ZOVPNM1AZ1POW0;", "ZOVSES011;", "ZOVSES021;", "ZOVSES041;", "ZOVXOS00080;",
          "ZOVXOS01060;", "ZOVXOS02000;", "ZOVXOS04120;", "ZOVSLS01-12;", "ZOVSLS0012;", "ZOVSLS050;",
          "ZOVSLS060;", "ZOVCLS03;", "ZOVSLS11-12;", "ZOVCLS13;"})
        EXPECT_TRUE(has(t)) << t;
    EXPECT_FALSE(has("ZOVSES00;") || has("ZOVSES001;"));
    EXPECT_EQ(count_prefix(texts, "ZOVUPL"), 1u);
    EXPECT_TRUE(has("ZOVNAMEvening;"));
}

TEST(vlt_gen2_upload, a_filter_of_the_wrong_size_or_missing_inputs_fail_before_anything_is_sent) {
    gen2_document doc(gen2_models::vlt_jc);
    doc.filters[basic_speaker_profile::profile_1()][spk::center()][basic_sampling_frequency::fs_32k()] =
        biquad_set(7);
    EXPECT_THROW(doc.upload(), std::logic_error);
    doc.filters.clear();
    doc.names.erase(basic_speaker_profile::profile_3());
    EXPECT_THROW(doc.upload(), std::out_of_range);
    EXPECT_THROW(
        gen2_models::vlt_jc.upload_commands("x", nullptr, {}, distance_units::metric, {}, {}, {}, {}, {}, {}),
        std::invalid_argument);
}

TEST(vlt_gen2_upload, a_full_range_crossover_also_takes_the_devices_alternative_answer) {
    alternative_value_cmd c("full range", "ZOVXOS01", "000", "?00");
    EXPECT_EQ(c.setter().text, "ZOVXOS01000;");
    EXPECT_EQ(c.verify_getter("ZOVXOS01000"), command::VGR::done);
    EXPECT_EQ(c.verify_getter("ZOVXOS01?00"), command::VGR::done);
    EXPECT_EQ(c.verify_getter("ZOVXOS01080"), command::VGR::retry);
}

TEST(vlt_gen2_erase, marks_the_correction_not_valid_inside_the_zov_mode) {
    auto gen = gen2_models::vlt_gb.erase_commands();
    EXPECT_EQ(gen3_test::wire_texts(*gen), (strings{"ZOVREQ1;", "ZOVVAL0;", "ZOVREQ0;"}));
    gen->rewind();
    gen->next();
    EXPECT_EQ(gen->next()->description(), "Erasing ZOV");
}

} // namespace
} // namespace zov
