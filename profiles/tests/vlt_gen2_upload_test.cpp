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
    // The constructor stores a reference to the profile, so the profile must outlive the document.
    // The loop gives each of the profile's speaker profiles an entry in all four maps, because the
    // upload looks profiles up there whether they are enabled or not.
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

    // Hands the current state of the fields to the profile, so a test changes the document first
    // and calls this afterwards. The commands are built inside this call, which is why bad input
    // throws here and not while the generator is being walked.
    std::unique_ptr<command_generator> upload(std::string name = "Evening") const {
        return profile.upload_commands(std::move(name), &context, levels, distance_units::metric, {}, {},
                                       customizations, filters, enables, names);
    }

    const vlt_gen2_base& profile;
    gen2_priv::vlt_measurement_context context;
    levels_per_profile levels;
    target_customizations_map customizations;
    // This map starts empty, which is valid input: a channel without a filter gets default
    // sections. The maps around it differ, since a profile missing from names makes the upload
    // throw.
    rate_filters_per_profile filters;
    profile_enables_t enables;
    profile_names_t names;
};

// The raw words of every block command, in order.
std::vector<uint32_t> block_words(const strings& texts) {
    // A block command carries 32 words as 8 hex digits each, so a group of 1024 words takes 32
    // commands. The words are joined in command order without looking at the addresses.
    std::vector<uint32_t> words;
    for (const std::string& t : texts) {
        if (!t.starts_with("ZOVBLK"))
            continue;
        // The first 10 characters are the 6 of the command name and the 4 of the address. Taking
        // exactly 256 characters also leaves out the closing semicolon.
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
    // Four profiles of five groups make 20 groups of 1024 words, and 20480 words at 32 to a
    // command give 640 blocks.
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
    // The mode request is repeated between blocks, so the second block sits at index 4. Its
    // address counts words in hex: 0x0020 is word 32, right after the first block's 32 words.
    EXPECT_EQ(texts[3], "ZOVREQ1;");
    EXPECT_EQ(texts[4].substr(0, 10), "ZOVBLK0020");

    const std::vector<uint32_t> words = block_words(texts);
    ASSERT_EQ(words.size(), 20u * 1024);
    // Behind the length word the set is a row of runs, each a header and up to 32 data words, so
    // headers stand 33 words apart. The header's second byte is the count less one and its low
    // half the data offset: 0x1F means 32 words, while 0x01 and 0x10E0 mean 2 words at 4320, which
    // is 135 * 32.
    EXPECT_EQ(words[1 + 135 * 33], 0xF50110E0u); // the last run: 2 words at 4320
    // The first set is padded to five groups; the second starts a fresh group.
    EXPECT_EQ(words[4459], 0u);
    // The length 0x116A is 4458 and does not count itself, so the set fills words 0 to 4458 and
    // padding starts at 4459. Five groups hold 5120 words, which puts the next length word at 5 *
    // 1024.
    EXPECT_EQ(words[5 * 1024], 0x116Au);
    // Groups are numbered from zero across all sets, so group 5 is the first one of the second
    // profile. The checksum query has to come directly before the write, so that a group is
    // compared before it is stored.
    const auto bwr = std::find(texts.begin(), texts.end(), "ZOVBWR00000005;");
    ASSERT_NE(bwr, texts.end());
    EXPECT_TRUE((bwr - 1)->starts_with("ZOVBCK"));
    // The flash checks follow the last set, in group order, before the settings.
    const auto first_check = std::find(texts.begin(), texts.end(), "ZOVFCK00000000?;");
    ASSERT_NE(first_check, texts.end());
    // Group numbers are in hex: 0x13 is 19, the last of the 20 groups.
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
    // The words sent are fed back to the device's own checksum routine, and the result is offered
    // as the reply. This ties the value the upload expects to the one the device would compute.
    device_shim::coefficient_block group{};
    std::copy(words.begin(), words.begin() + 1024, group.begin());
    // The walk has to begin at the first command again, because the loop stops at the first
    // checksum query and only that one belongs to the 1024 words copied above.
    gen->rewind();
    while (gen->has_next()) {
        command* c = gen->next();
        if (c->getter().text != "ZOVBCK?;")
            continue;
        const std::string reply = fmt::format("ZOVBCK{:08X}", device_shim::block_checksum(group));
        EXPECT_EQ(c->verify_getter(reply), command::VGR::done);
        // An all-zero answer is no neutral value here, as even a group of zero words has a nonzero
        // checksum. It has to count as a failure, not as a missing reply.
        EXPECT_EQ(c->verify_getter("ZOVBCK00000000"), command::VGR::failed);
        break;
    }
}

TEST(vlt_gen2_upload, a_negative_word_is_sent_as_its_twos_complement) {
    gen2_document doc(gen2_models::vlt_jc);
    biquad_set set(8);
    // The feedback words use a factor of 1073741823.5, which maps 2.0 to the largest 32-bit signed
    // value, 2147483647. This coefficient therefore comes to exactly one unit, and minus one has
    // all 32 bits set.
    set.sections[0].a1 = 1.0 / 1073741823.5; // one step below zero once negated
    doc.filters[basic_speaker_profile::profile_1()][spk::front_left()][basic_sampling_frequency::fs_48k()] =
        set;
    const std::vector<uint32_t> words = block_words(gen3_test::wire_texts(*doc.upload()));
    // Four words come before the first section: the length, the run header and two zeros. Within a
    // section the order is b0, b1, b2, a1, a2, so offset 3 is a1.
    EXPECT_EQ(words[4 + 3], 0xFFFFFFFFu);
}

TEST(vlt_gen2_upload, gain_is_folded_from_the_last_section_within_a_limit) {
    // Starts from eight default sections, whose b0 is 1, so the returned values are directly the
    // factor that each section took.
    const auto gains = [](double gain) {
        std::vector<biquad> sections(8);
        apply_gain_to_sections(sections, gain);
        std::vector<double> b0;
        for (const biquad& s : sections)
            b0.push_back(s.b0);
        return b0;
    };
    // A section takes at most a factor of 2 and the remainder moves towards the front: 8 becomes 2
    // * 2 * 2 in the last three. A cut has no such limit and goes whole into the last section.
    EXPECT_EQ(gains(8.0), (std::vector<double>{1, 1, 1, 1, 1, 2, 2, 2}));
    EXPECT_EQ(gains(0.5), (std::vector<double>{1, 1, 1, 1, 1, 1, 1, 0.5}));
    // A gain within 1 % of unity is not folded at all, so 1.005 leaves the sections as they were.
    EXPECT_EQ(gains(1.005), (std::vector<double>{1, 1, 1, 1, 1, 1, 1, 1}));
    // Eight sections at 2 make 256. The call returns with that much applied and does not throw for
    // the part of 1000 that is left over.
    EXPECT_EQ(gains(1000.0), (std::vector<double>(8, 2.0)));
}

TEST(vlt_gen2_upload, gain_stays_within_each_sections_word_range) {
    // Numerators near the top of the range take only what their words allow;
    // the rest goes on to the earlier sections.
    std::vector<biquad> tall(3, biquad{3.0, -1.0, 0.5, 0.0, 0.0});
    // The word range ends at a numerator of 4, since 4 * 536870911.75 is 2147483647. A b0 of 3
    // thus has room for a factor of 4/3: the last two sections take that each, and the first gets
    // 1.9 * 9/16 = 1.06875.
    apply_gain_to_sections(tall, 1.9);
    EXPECT_NEAR(tall[2].b0, 4.0, 1e-12);
    EXPECT_NEAR(tall[1].b0, 4.0, 1e-12);
    EXPECT_NEAR(tall[0].b0, 3.0 * 1.9 * (3.0 / 4.0) * (3.0 / 4.0), 1e-12);
    // The whole numerator is scaled, not just b0, since scaling b0 alone would change the shape of
    // the filter. Here b1 goes from -1 to -1.06875.
    EXPECT_NEAR(tall[0].b1, -1.9 * (3.0 / 4.0) * (3.0 / 4.0), 1e-12);
    // A cut always fits; a boost no section has room for is refused.
    const std::vector<biquad> full(3, biquad{4.0, 0.0, 0.0, 0.0, 0.0});
    std::vector<biquad> cut = full;
    apply_gain_to_sections(cut, 0.25);
    EXPECT_EQ(cut[2].b0, 1.0);
    std::vector<biquad> boost = full;
    // With b0 at 4 in all three sections there is no room for any boost, so the gain is refused
    // instead of being clipped.
    EXPECT_THROW(apply_gain_to_sections(boost, 1.5), std::out_of_range);
}

// The words of one channel at one rate in the first profile's set.
std::vector<int32_t> channel_words(const std::vector<uint32_t>& raw, const measurement_settings& s,
                                   const sampling_frequency* rate, const speaker* who) {
    // Starting at 1 skips the length word, and the test on 33 drops the run headers at 1, 34, 67
    // and so on. The pattern restarts with the next set, so the result is valid for the first
    // profile only.
    std::vector<uint32_t> data;
    for (std::size_t i = 1; i < raw.size(); ++i)
        if (i % 33 != 1)
            data.push_back(raw[i]);
    const auto r = std::find(s.sampling_frequencies.begin(), s.sampling_frequencies.end(), rate) -
                   s.sampling_frequencies.begin();
    const auto k = std::find(s.speakers.begin(), s.speakers.end(), who) - s.speakers.begin();
    // Channels are stored rate by rate, and within a rate in the order of the speakers, 40 words
    // each for 8 sections of 5. The 2 skips the leading zero words, so the second speaker at the
    // first rate starts at 42. Both the rate and the speaker must be listed in the settings, as
    // the search results are used unchecked.
    const std::size_t first =
        2 + static_cast<std::size_t>((r * static_cast<std::ptrdiff_t>(s.speakers.size()) + k) * 40);
    return std::vector<int32_t>(data.begin() + static_cast<std::ptrdiff_t>(first),
                                data.begin() + static_cast<std::ptrdiff_t>(first + 40));
}

TEST(vlt_gen2_upload, an_up_firing_heights_gain_fits_before_its_fixed_sections) {
    const auto* p1 = basic_speaker_profile::profile_1();
    const measurement_settings& settings = *gen2_models::vlt_jc.measurement_settings();
    // Six sections as the fit arranges them: the largest numerator 2 in magnitude.
    biquad_set correction(6);
    for (std::size_t i = 0; i < 6; ++i)
        correction.sections[i] = {2.0, -1.9 + 0.05 * static_cast<double>(i), 0.93, -1.9, 0.91};
    for (const double gain : {1.0, 1.1, 1.3, 1.6, 1.9, 0.4}) {
        gen2_document doc(gen2_models::vlt_jc);
        // This selection makes the height up-firing, which reserves the last two of the eight
        // sections for fixed filters. The correction may then have six sections only.
        doc.context.values.height1Selection = gen2_priv::Gen2Height1Selection::front_dolby;
        correction.gain = gain;
        const std::vector<const sampling_frequency*> rates = {basic_sampling_frequency::fs_176k4(),
                                                              basic_sampling_frequency::fs_192k()};
        for (const sampling_frequency* rate : rates)
            doc.filters[p1][spk::height_1_left()][rate] = correction;
        std::unique_ptr<command_generator> gen;
        ASSERT_NO_THROW(gen = doc.upload()) << gain;
        const std::vector<uint32_t> raw = block_words(gen3_test::wire_texts(*gen));
        for (const sampling_frequency* rate : rates) {
            const std::vector<int32_t> w = channel_words(raw, settings, rate, spk::height_1_left());
            // Measures how far a sent word is from the exact product, in units of the word's last
            // bit.
            const auto lsb_off = [&](std::size_t word, double coefficient, double scale) {
                return std::fabs(static_cast<double>(w[word]) - coefficient * scale);
            };
            // The fixed sections go out as the table has them, gain-free.
            const std::vector<biquad> fixed = gen2_fixed_biquads_for(rate, true);
            for (std::size_t f = 0; f < 2; ++f) {
                const biquad& q = fixed[f];
                const std::size_t at = (6 + f) * 5;
                for (const auto& [i, c, scale] :
                     {std::tuple{0u, q.b0, gen2_numerator_scale}, std::tuple{1u, q.b1, gen2_numerator_scale},
                      std::tuple{2u, q.b2, gen2_numerator_scale}, std::tuple{3u, q.a1, gen2_feedback_scale},
                      std::tuple{4u, q.a2, gen2_feedback_scale}})
                    EXPECT_LE(lsb_off(at + i, c, scale), 1.0) << gain << " fixed " << f;
            }
            // Each correction section carries its numerator times one factor; the
            // factors multiply to the gain and the receiver's halving.
            double product = 1.0;
            for (std::size_t k = 0; k < 6; ++k) {
                const biquad& q = correction.sections[k];
                const std::size_t at = k * 5;
                // The factor is recovered from the b0 word, which was itself rounded. Half a unit
                // from that word, scaled by at most 0.95, plus half a unit of a word's own
                // rounding stays below the limit of 1.0 used for b1 and b2.
                const double factor = static_cast<double>(w[at]) / (q.b0 * gen2_numerator_scale);
                product *= factor;
                EXPECT_LE(lsb_off(at + 1, q.b1 * factor, gen2_numerator_scale), 1.0)
                    << gain << " section " << k;
                EXPECT_LE(lsb_off(at + 2, q.b2 * factor, gen2_numerator_scale), 1.0)
                    << gain << " section " << k;
                // The feedback words are compared without the factor, because gain belongs to the
                // numerator and touching a1 or a2 would move the poles.
                EXPECT_LE(lsb_off(at + 3, q.a1, gen2_feedback_scale), 1.0) << gain << " section " << k;
                EXPECT_LE(lsb_off(at + 4, q.a2, gen2_feedback_scale), 1.0) << gain << " section " << k;
            }
            // A residual within 1 % is left unfolded, as the device expects.
            EXPECT_NEAR(product, 0.5 * gain, 0.5 * gain * 0.011) << gain;
        }
    }
}

TEST(vlt_gen2_upload, a_gain_no_section_can_hold_is_refused_before_anything_is_sent) {
    gen2_document doc(gen2_models::vlt_jc);
    doc.context.values.height1Selection = gen2_priv::Gen2Height1Selection::front_dolby;
    biquad_set full(6);
    // A numerator of 3.99 leaves room for a factor of about 1.0025, and six such sections make
    // roughly 1.015. Even after the receiver's halving, a gain of 4 cannot fit.
    for (biquad& q : full.sections)
        q = {3.99, 0.0, 0.0, 0.0, 0.0};
    full.gain = 8.0;
    doc.filters[basic_speaker_profile::profile_1()][spk::height_1_right()]
               [basic_sampling_frequency::fs_192k()] = full;
    EXPECT_THROW(doc.upload(), std::out_of_range);
}

TEST(vlt_gen2_upload, a_wireless_surround_without_a_filter_plays_the_fronts_filter_and_level) {
    gen2_document doc(gen2_models::dv_air1);
    const auto* p1 = basic_speaker_profile::profile_1();
    biquad_set front(8);
    front.sections[2] = {0.25, 0.125, 0.0, -0.5, 0.25};
    doc.filters[p1][spk::front_left()][basic_sampling_frequency::fs_48k()] = front;
    // The level is in decibels: 20 * log10(4) is about 12 dB, which becomes a linear gain of 4 and
    // is folded into the filter as 2 * 2.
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
    // Its reply is awaited like every other command's.
    gen->rewind();
    // Stops three commands before the end, so the next one is the enable checked above. Adding 3
    // to the index avoids subtracting from an unsigned size.
    for (std::size_t i = 0; i + 3 < texts.size(); ++i)
        gen->next();
    EXPECT_TRUE(gen->next()->setter().active);
    // Channels at 48 kHz: Front Left, Center, Front Right, Surround Left, ...
    const std::vector<uint32_t> words = block_words(texts);
    // The 32 blocks are a single group holding one set, so the headers can be dropped with one
    // pass over all the words.
    std::vector<uint32_t> data;
    for (std::size_t i = 1; i < words.size(); ++i)
        if (i % 33 != 1)
            data.push_back(words[i]);
    const auto channel = [&](int k) {
        return std::vector<uint32_t>(data.begin() + 2 + k * 40, data.begin() + 2 + (k + 1) * 40);
    };
    EXPECT_EQ(channel(3), channel(0));
    // No filter was given for Front Right, so its channel holds default sections and has to differ
    // from Front Left's.
    EXPECT_NE(channel(4), channel(0)); // the right surround borrows Front Right
    // The front's gain of 4 sits in the last two sections.
    EXPECT_EQ(channel(0)[35], static_cast<uint32_t>(nearest_int32(2.0 * 536870911.75)));
    EXPECT_EQ(channel(0)[30], static_cast<uint32_t>(nearest_int32(2.0 * 536870911.75)));
    // Word 10 is the b0 of the third section. It is sent at its full 0.25, which shows that the
    // folding stopped before it and that this product's words are not halved.
    EXPECT_EQ(channel(0)[10], static_cast<uint32_t>(nearest_int32(0.25 * 536870911.75)));
}

TEST(vlt_gen2_upload, settings_of_each_profile_and_a_disabled_profile_uses_the_first) {
    gen2_document doc(gen2_models::vlt_ja);
    const auto* p1 = basic_speaker_profile::profile_1();
    const auto* p2 = basic_speaker_profile::profile_2();
    // A semicolon ends a command on the wire, so it has to be taken out of a name. The rest of the
    // name is kept and still travels as text inside the one command.
    doc.names.insert_or_assign(p2, "A;Z1POW0");
    // Levels go out as whole numbers: -12.5 is sent as -12 and 12.5 as 12, so a half is not
    // rounded away from zero.
    doc.levels[p1].speaker_level.insert_or_assign(spk::center(), level_entry{0.0, -12.5});
    doc.levels[p1].speaker_level.insert_or_assign(spk::front_left(), level_entry{0.0, 12.5});
    doc.levels[p1].reference_level = {70.0, 1.6};
    doc.customizations[p1].speaker_combination_infos.insert_or_assign(comb::centers(),
                                                                      speaker_info_t{freq_t{60}});
    speaker_info_t flat{freq_t{90}};
    // A flat high-pass means full range, so the crossover is sent as 000 and the 90 Hz set here
    // does not appear.
    flat.high_pass_order_ordinal = speaker_info_t::flat;
    doc.customizations[p1].speaker_combination_infos.insert_or_assign(comb::surrounds(), flat);
    const strings texts = gen3_test::wire_texts(*doc.upload());
    const auto has = [&](const std::string& t) {
        return std::find(texts.begin(), texts.end(), t) != texts.end();
    };
    // Type 0 has no selections; backs get level slots.
    EXPECT_EQ(count_prefix(texts, "ZOVBAS"), 0u);
    // This model needs 96 blocks per profile, which is three groups. Disabled profiles are sent
    // too, so the total is four times that.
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
    // A channel without fixed sections needs exactly eight, so seven must be refused while the
    // commands are being built.
    doc.filters[basic_speaker_profile::profile_1()][spk::center()][basic_sampling_frequency::fs_32k()] =
        biquad_set(7);
    EXPECT_THROW(doc.upload(), std::logic_error);
    // Clearing the filters removes the first cause, so the next exception can only come from the
    // missing name. Profile 3 is disabled, yet its name is still needed.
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
    // A well-formed answer with another value asks for a retry, not for a failure.
    EXPECT_EQ(c.verify_getter("ZOVXOS01080"), command::VGR::retry);
}

TEST(vlt_gen2_erase, marks_the_correction_not_valid_inside_the_zov_mode) {
    auto gen = gen2_models::vlt_gb.erase_commands();
    // The valid flag is cleared and not set again, unlike in an upload, and no coefficients are
    // sent.
    EXPECT_EQ(gen3_test::wire_texts(*gen), (strings{"ZOVREQ1;", "ZOVVAL0;", "ZOVREQ0;"}));
    gen->rewind();
    gen->next();
    EXPECT_EQ(gen->next()->description(), "Erasing ZOV");
}

} // namespace
} // namespace zov
