// The decoding of a simulated receiver's kept filters and their response, on hand-made kept_slots whose
// response is known.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include <QJsonArray>
#include <QJsonObject>

#include "tests/support/app/uploaded_filters.h"

namespace zov::testing {
namespace {

TEST(uploaded_filters, one_pole_section_gives_its_known_gain_at_dc_and_nyquist) {
    // 1 / (1 - 0.5 z^-1): 2 at 0 Hz, 2/3 at half the rate; then halved by the gain.
    kept_filter filter;
    filter.rate = 48000;
    filter.gain = 0.5;
    filter.sections = {{1.0, 0.0, 0.0, -0.5, 0.0}, {}};
    EXPECT_NEAR(response_db(filter, 0.0), 0.0, 1e-12);
    EXPECT_NEAR(response_db(filter, 24000.0), 20.0 * std::log10(1.0 / 3.0), 1e-12);
    // Rounding in 32-bit floats moves so gentle a section by far less than a thousandth of a dB;
    // the same section stored to Q29/Q30 by less still.
    EXPECT_LT(rounding_db(filter, 100.0), 1e-3);
    filter.words = section_words::q29_q30;
    EXPECT_LT(rounding_db(filter, 100.0), 1e-6);
}

// A generation-2 receiver's kept kept_slots as the protocol lays them out, written out here: per profile
// the length word, runs of 32 payload words behind their headers, two zero words, then for each of
// the 9 rates and 12 channels 8 sections of five words; every channel flat (its first section halved,
// the device's headroom) but those `set` changes, each set over whole kept_slots of 1024 words.
QJsonObject generation_2_state(const std::function<void(int profile, std::vector<int32_t>& payload)>& set) {
    constexpr uint32_t total = 2 + 9 * 12 * 8 * 5, length = total + (total + 31) / 32;
    QJsonObject kept_slots;
    int slot = 0;
    for (int p = 0; p < 4; ++p) {
        std::vector<int32_t> payload(total, 0);
        for (uint32_t channel = 0; channel < 9 * 12; ++channel)
            for (uint32_t s = 0; s < 8; ++s)
                payload[2 + channel * 40 + s * 5] =
                    s == 0 ? int32_t(std::lround(0.5 * 536870911.75)) : int32_t(std::lround(536870911.75));
        set(p, payload);
        std::vector<uint32_t> raw{length};
        for (uint32_t at = 0; at < total; at += 32) {
            const uint32_t n = std::min<uint32_t>(32, total - at);
            raw.push_back(((n - 1) | 0xF500u) << 16 | at);
            for (uint32_t i = 0; i < n; ++i)
                raw.push_back(uint32_t(payload[at + i]));
        }
        raw.resize((raw.size() + 1023) / 1024 * 1024, 0);
        for (std::size_t g = 0; g < raw.size(); g += 1024) {
            QString words;
            for (std::size_t i = g; i < g + 1024; ++i)
                words += QStringLiteral("%1").arg(raw[i], 8, 16, QLatin1Char('0')).toUpper();
            kept_slots.insert(QStringLiteral("%1").arg(slot++, 8, 16, QLatin1Char('0')).toUpper(), words);
        }
    }
    return {{QStringLiteral("__model_name"), QStringLiteral("VLT jc")},
            {QStringLiteral("ZOVVAL"), QStringLiteral("1")},
            {QStringLiteral("__coefficient_slots"), kept_slots}};
}

// The document: Profile 1 only.
QJsonObject document() {
    return {{QStringLiteral("speaker_mapping"),
             QJsonObject{{QStringLiteral("profile_enables"),
                          QJsonArray{QJsonObject{{QStringLiteral("key"), QStringLiteral("Profile 1")},
                                                 {QStringLiteral("value"), true}}}}}}};
}

// A level curve over the band the viewer shows.
shown_curve level(double db) {
    shown_curve curve;
    for (double hz = 15.0; hz < 20000.0; hz *= 1.1) {
        curve.hz.push_back(hz);
        curve.db.push_back(db);
    }
    return curve;
}

TEST(uploaded_filters, generation_2_slots_decode_by_rate_channel_and_profile) {
    // Profile 1's Front Left (channel 0) at full scale in its first section, at every rate: flat at
    // 6 dB once the device's halving is added back; the other profiles, not enabled, take Profile 1's.
    const auto front_left_up = [](int, std::vector<int32_t>& payload) {
        for (uint32_t r = 0; r < 9; ++r)
            payload[2 + r * 12 * 40] = int32_t(std::lround(536870911.75));
    };
    // What the viewer showed: Front Left's correction, none for the other eleven speakers.
    shown_corrections shown;
    for (const char* speaker :
         {"Center", "Front Right", "Surround Left", "Surround Right", "Back Left", "Back Right", "Subwoofer",
          "Height 1 Left", "Height 1 Right", "Height 2 Left", "Height 2 Right"})
        shown[QStringLiteral("Profile 1")][QLatin1String(speaker)] = {};
    shown[QStringLiteral("Profile 1")][QStringLiteral("Front Left")] = level(6.0206);
    const kept_filters kept = decode_kept_filters(generation_2_state(front_left_up), document(), {});
    ASSERT_EQ(kept.not_decoded.toStdString(), "");
    ASSERT_EQ(kept.profiles.size(), 4u);
    const std::vector<kept_filter>& front_left =
        kept.profiles.at(QStringLiteral("Profile 1")).at(QStringLiteral("Front Left"));
    ASSERT_EQ(front_left.size(), 9u);
    EXPECT_EQ(front_left[6].rate, 192000.0);
    EXPECT_NEAR(response_db(front_left[6], 1000.0) + kept.headroom_db, 6.0206, 1e-3);
    EXPECT_NEAR(
        response_db(kept.profiles.at(QStringLiteral("Profile 2")).at(QStringLiteral("Center"))[0], 1000.0) +
            kept.headroom_db,
        0.0, 1e-6);

    const filter_comparison same = compare_filters(generation_2_state(front_left_up), document(), shown);
    EXPECT_EQ(same.not_compared.toStdString(), "");
    EXPECT_EQ(same.compared, 4 * 12);
    EXPECT_TRUE(same.differences.isEmpty()) << same.differences.join(QLatin1Char('\n')).toStdString();
    // A speaker not looked at is not compared.
    shown_corrections front_left_only{
        {QStringLiteral("Profile 1"), {{QStringLiteral("Front Left"), level(6.0206)}}}};
    EXPECT_EQ(compare_filters(generation_2_state(front_left_up), document(), front_left_only).compared, 4);

    // One word altered: Profile 1's Front Left b0 at 48 kHz (rate 0), and the Center (channel 1) of
    // Profile 2 at 192 kHz (rate 6), which the viewer shows no correction for.
    const filter_comparison altered =
        compare_filters(generation_2_state([&](int p, std::vector<int32_t>& payload) {
                            front_left_up(p, payload);
                            if (p == 0)
                                payload[2] /= 2;
                            if (p == 1)
                                payload[2 + (6 * 12 + 1) * 40 + 5] = 1 << 28;
                        }),
                        document(), shown);
    ASSERT_EQ(altered.differences.size(), 2) << altered.differences.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(altered.differences[0].startsWith(
        QLatin1String("Profile 1, Front Left correction at 15 Hz (48 kHz)")))
        << altered.differences[0].toStdString();
    EXPECT_TRUE(
        altered.differences[0].endsWith(QLatin1String("gives 0.00 dB, the Curve Viewer shows 6.02 dB")))
        << altered.differences[0].toStdString();
    EXPECT_TRUE(altered.differences[1].startsWith(QLatin1String("Profile 2, Center correction at ")))
        << altered.differences[1].toStdString();
    EXPECT_TRUE(altered.differences[1].contains(QLatin1String("(192 kHz, taken from Profile 1)")))
        << altered.differences[1].toStdString();
    EXPECT_TRUE(
        altered.differences[1].contains(QLatin1String("a speaker without a correction holds 0.00 dB")))
        << altered.differences[1].toStdString();

    // A slot of zeros holds no set: nothing is decoded.
    const kept_filters broken = decode_kept_filters(
        QJsonObject{{QStringLiteral("ZOVVAL"), QStringLiteral("1")},
                    {QStringLiteral("__coefficient_slots"),
                     QJsonObject{{QStringLiteral("00000000"), QString(8192, QLatin1Char('0'))}}}},
        document(), {});
    EXPECT_FALSE(broken.not_decoded.isEmpty());
}

// A generation-3 image as the protocol lays it out, written out here: four profile slots; in a full
// slot a start marker, 8 bytes more, then per rate (7) and channel (19) a record of the gain and 15
// sections of b1/b0, b2/b0, -a1, -a2; in a compact one per rate and channel (6) 15 sections of b0, b1,
// b2, -a1, -a2. Every channel flat but for `gain` of the channel at `channel` in every slot and rate.
QJsonObject generation_3_state(bool compact, int channel, float gain) {
    const std::size_t slot = compact ? 12600 : 32768, channels = compact ? 6 : 19;
    std::vector<uint8_t> image(4 * slot + 4, 0);
    const auto put = [&](std::size_t at, float value) {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 4; ++i)
            image[at + std::size_t(i)] = uint8_t(bits >> (8 * i));
    };
    for (std::size_t p = 0; p < 4; ++p) {
        std::size_t at = p * slot;
        if (!compact) {
            for (uint8_t i = 0; i < 8; ++i)
                image[at + i] = uint8_t(0x0A + i);
            at += 16;
        }
        for (std::size_t r = 0; r < 7; ++r)
            for (std::size_t c = 0; c < channels; ++c) {
                const float level = int(c) == channel ? gain : 1.0f;
                if (compact) {
                    for (int s = 0; s < 15; ++s, at += 20)
                        put(at, s == 14 ? level : 1.0f); // b0; the gain in the last section
                } else {
                    put(at, level);
                    at += 4 + 15 * 16;
                }
            }
    }
    QString text;
    for (const uint8_t b : image)
        text += QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    QJsonObject state{{QStringLiteral("Z1ZOVVAL"), QStringLiteral("1")},
                      {QStringLiteral("__coefficient_image"), text}};
    if (compact)
        state.insert(QStringLiteral("FTSC"), QStringLiteral("1"));
    return state;
}

TEST(uploaded_filters, generation_3_images_decode_by_rate_channel_and_profile) {
    // The full image: channel 4 is the Surround Right.
    shown_corrections shown;
    for (const char* speaker : {"Front Left", "Center", "Front Right", "Surround Left", "Subwoofer 1"})
        shown[QStringLiteral("Profile 1")][QLatin1String(speaker)] = {};
    shown[QStringLiteral("Profile 1")][QStringLiteral("Surround Right")] = level(6.0206);
    const filter_comparison full = compare_filters(generation_3_state(false, 4, 2.0f), document(), shown);
    EXPECT_EQ(full.not_compared.toStdString(), "");
    EXPECT_EQ(full.compared, 4 * 6);
    EXPECT_TRUE(full.differences.isEmpty()) << full.differences.join(QLatin1Char('\n')).toStdString();
    const filter_comparison wrong_channel =
        compare_filters(generation_3_state(false, 3, 2.0f), document(), shown);
    EXPECT_EQ(wrong_channel.differences.size(), 4 * 7)
        << wrong_channel.differences.join(QLatin1Char('\n')).toStdString();

    // The compact image: with a correction of the Surround Left, channels 3 and 4 are the surrounds,
    // Surround Right first; without, the first heights.
    shown[QStringLiteral("Profile 1")][QStringLiteral("Surround Left")] = level(0.0);
    const filter_comparison compact = compare_filters(generation_3_state(true, 3, 2.0f), document(), shown);
    EXPECT_EQ(compact.not_compared.toStdString(), "");
    EXPECT_EQ(compact.compared, 4 * 6);
    EXPECT_TRUE(compact.differences.isEmpty()) << compact.differences.join(QLatin1Char('\n')).toStdString();
    shown[QStringLiteral("Profile 1")][QStringLiteral("Surround Left")] = {};
    shown[QStringLiteral("Profile 1")].erase(QStringLiteral("Surround Right"));
    shown[QStringLiteral("Profile 1")][QStringLiteral("Height 1 Left")] = level(6.0206);
    const filter_comparison heights = compare_filters(generation_3_state(true, 3, 2.0f), document(), shown);
    EXPECT_EQ(heights.compared, 4 * 5);
    EXPECT_TRUE(heights.differences.isEmpty()) << heights.differences.join(QLatin1Char('\n')).toStdString();

    // An image too short for its slots is not decoded.
    QJsonObject cut = generation_3_state(false, 0, 1.0f);
    cut.insert(QStringLiteral("__coefficient_image"),
               cut.value(QStringLiteral("__coefficient_image")).toString().left(1000));
    EXPECT_FALSE(compare_filters(cut, document(), shown).not_compared.isEmpty());
}

} // namespace
} // namespace zov::testing
