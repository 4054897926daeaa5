/*
 * Checks the filter coefficients a device keeps in its saved state against the correction curves a
 * user interface plots. The curves come first: read_curve_viewer drives the window through request
 * and wait callbacks and returns points keyed by profile and speaker. compare_filters then has
 * decode_kept_filters turn the stored words into sections, evaluates their magnitude at the
 * curve's frequencies, and reports the points that differ by more than the words' rounding and a
 * small allowance explain. Both sides use the same English profile and speaker names as map keys,
 * which is how they meet. Decoding trouble travels as text in not_decoded, driving trouble in the
 * caller's failure string.
 */
#include "tests/support/app/uploaded_filters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <optional>

#include <QJsonArray>

#include "tests/support/app/uploaded_document.h"

namespace zov::testing {

namespace {

using complex = std::complex<double>;

// The index counts from 1. Decoded filters and viewer curves are both keyed by this text, so the
// two maps match only as long as both go through here.
QString profile_name(int index) {
    return QStringLiteral("Profile %1").arg(index);
}

// The numerator's steps of generation 2, and its feedback's.
constexpr double q29 = 536870911.75, q30 = 1073741823.5;

// The rates in the order each generation lays out its slots.
const double gen2_rates[] = {48000, 44100, 32000, 96000, 88200, 64000, 192000, 176400, 128000};
// The image carries no rate labels: decode_generation_3 moves one cursor through it, so a record's
// rate follows from its position in this order alone. Swapping two entries would still decode, but
// at the wrong rates.
const double gen3_rates[] = {32000, 44100, 48000, 88200, 96000, 176400, 192000};

// Generation 2's channels in their order, with 12 channels and with 8 (a model without heights, or
// without backs of its own, whose image keeps their slots all the same).
const QStringList gen2_channels_12{
    QStringLiteral("Front Left"),     QStringLiteral("Center"),         QStringLiteral("Front Right"),
    QStringLiteral("Surround Left"),  QStringLiteral("Surround Right"), QStringLiteral("Back Left"),
    QStringLiteral("Back Right"),     QStringLiteral("Subwoofer"),      QStringLiteral("Height 1 Left"),
    QStringLiteral("Height 1 Right"), QStringLiteral("Height 2 Left"),  QStringLiteral("Height 2 Right")};
// With five words a section this makes 9 rates * 8 sections * 5 = 360 words a channel, and 12 *
// 360 + 2 = 4322 payload words a set, the one size decode_generation_2 accepts.
constexpr int gen2_sections = 8;

// Generation 3's full image: 19 channels a rate, whatever the model's layout.
const QStringList gen3_channels{
    QStringLiteral("Front Left"),     QStringLiteral("Center"),         QStringLiteral("Front Right"),
    QStringLiteral("Right Wide"),     QStringLiteral("Surround Right"), QStringLiteral("Back Right"),
    QStringLiteral("Back Left"),      QStringLiteral("Surround Left"),  QStringLiteral("Left Wide"),
    QStringLiteral("Height 1 Left"),  QStringLiteral("Height 1 Right"), QStringLiteral("Height 2 Right"),
    QStringLiteral("Height 3 Right"), QStringLiteral("Height 3 Left"),  QStringLiteral("Height 2 Left"),
    QStringLiteral("Subwoofer 1"),    QStringLiteral("Subwoofer 2"),    QStringLiteral("Subwoofer 3"),
    QStringLiteral("Subwoofer 4")};
// The record sizes below follow from this count: 4 + 15 * 16 = 244 bytes with a separate gain, 15
// * 20 = 300 without one.
constexpr int gen3_sections = 15;
// The compact slot is filled exactly, 7 rates * 6 channels * 300 = 12600 bytes. The full one uses
// 16 + 7 * 19 * 244 = 32468 of its 32768 bytes, and the last 300 are not read.
constexpr std::size_t full_slot = 32768, full_record = 244, compact_slot = 12600, compact_record = 300;
const uint8_t start_marker[] = {0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11};

// Takes either letter case and gives -1 for anything else, which the callers must test before
// shifting the digit into a word.
int hex_digit(QChar c) {
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

// Eight hex digits make a word, most significant first, so "0000000A" is 10. A length that is no
// multiple of 8 or a stray character gives no value, while empty text gives an empty list, so
// callers still have to check the count.
std::optional<std::vector<uint32_t>> words_of(const QString& text) {
    if (text.size() % 8 != 0)
        return std::nullopt;
    std::vector<uint32_t> words(std::size_t(text.size() / 8));
    for (std::size_t w = 0; w < words.size(); ++w)
        for (int d = 0; d < 8; ++d) {
            const int digit = hex_digit(text[int(8 * w) + d]);
            if (digit < 0)
                return std::nullopt;
            // The word starts at zero and moves up four bits a digit, so the first of the eight
            // digits ends in the top four bits.
            words[w] = words[w] << 4 | uint32_t(digit);
        }
    return words;
}

// Keeps the bytes in the order of the text, with no word swapping: "3F" becomes 63. Whatever joins
// several bytes, such as float_at, decides their order itself.
std::optional<std::vector<uint8_t>> bytes_of(const QString& text) {
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::vector<uint8_t> bytes(std::size_t(text.size() / 2));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = hex_digit(text[int(2 * i)]), low = hex_digit(text[int(2 * i + 1)]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes[i] = uint8_t(high << 4 | low);
    }
    return bytes;
}

// Little-endian IEEE single precision.
double float_at(const std::vector<uint8_t>& bytes, std::size_t at) {
    // Each byte is widened before its shift, because a byte of 0x80 or more moved up 24 bits would
    // not fit a signed int. The bytes 00 00 80 3F give 0x3F800000, which is 1.0. The four bytes
    // must lie inside the vector; decode_generation_3 checks the image's size before the first
    // call.
    const uint32_t bits = uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
                          uint32_t(bytes[at + 3]) << 24;
    float value = 0.0f;
    // Copying the bits reinterprets them as a float without breaking the language's aliasing
    // rules, as a pointer cast would.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Generation 2: per profile a set of raw words over whole slots of 1024: the length word L, then runs of
// up to 32 payload words, each behind its header (0xF500 | n - 1) << 16 | its first payload index; the
// payload two zero words, then five words a section for every rate, channel and section.
// The slots as the state file keeps them, "<slot>=<words>" split by ";", as slot and words.
QJsonObject slots_of(const QString& text) {
    // Gives the text form the same shape as the object form, so decode_generation_2 handles both.
    // A slot listed twice keeps its last words.
    QJsonObject kept;
    for (const QString& entry : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int equals = entry.indexOf(QLatin1Char('='));
        // Without "=" the position is -1, for which left() returns the whole entry. The slot then
        // has empty words, and the decoder's size check refuses it by that name.
        kept.insert(entry.left(equals), equals < 0 ? QString() : entry.mid(equals + 1));
    }
    return kept;
}

// Works in two passes: first all kept slots become blocks of 1024 words, then each profile's
// consecutive slots are joined and their runs unpacked. An error stops the work with not_decoded
// set and may leave earlier profiles in `out`; decode_kept_filters clears them.
void decode_generation_2(const QJsonObject& kept, kept_filters& out) {
    std::map<int, std::vector<uint32_t>> blocks;
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        bool ok = false;
        // Slot keys are hexadecimal, so "1F" is slot 31. Reading them as decimal would refuse that
        // key and misplace "10".
        const int slot = it.key().toInt(&ok, 16);
        const std::optional<std::vector<uint32_t>> words = words_of(it.value().toString());
        // One malformed slot fails the whole decoding, even a slot that no profile would use.
        if (!ok || !words || words->size() != 1024) {
            out.not_decoded = QStringLiteral("kept slot %1 is not 1024 words").arg(it.key());
            return;
        }
        blocks[slot] = *words;
    }
    // Slot 0 must be there because its first word gives the length from which the number of slots
    // a profile is worked out.
    if (!blocks.count(0)) {
        out.not_decoded = QStringLiteral("no kept slot 0");
        return;
    }
    const uint32_t length = blocks[0][0];
    // L = T + ceil(T / 32).
    uint32_t total = length * 32 / 33;
    // For a length that some T produces, the estimate above is already exact: 4458 * 32 / 33 gives
    // 4322, and 4322 + 136 = 4458. The loop only steps on for impossible lengths: 34 starts at 32,
    // which makes 33, then goes to 33, which makes 35, and the next check refuses it.
    while (total + (total + 31) / 32 < length)
        ++total;
    if (total + (total + 31) / 32 != length) {
        out.not_decoded = QStringLiteral("slot 0 begins with no length word (%1)").arg(length);
        return;
    }
    const std::size_t per_channel = std::size(gen2_rates) * gen2_sections * 5;
    // The two leading words are taken off first. 4322 - 2 = 4320 is 12 times 360, and any other
    // quotient or a remainder is refused, so the channel loop below can rely on twelve channels.
    if ((total - 2) % per_channel != 0 || (total - 2) / per_channel != 12) {
        out.not_decoded = QStringLiteral("a set of %1 words, which no known channel layout has").arg(total);
        return;
    }
    // Rounds up to whole slots, the 1 being the length word, which does not count itself. For 4458
    // this is 5482 / 1024 = 5, so Profile 2 starts at slot 5 and Profile 4 ends at slot 19.
    const int groups = int((1 + length + 1023) / 1024);
    out.design_rate = 192000;
    // About 6.02 dB, the factor of two that worst_against adds back to each computed level.
    out.headroom_db = 20.0 * std::log10(2.0);
    out.heights = QStringList{QStringLiteral("Height 1 Left"), QStringLiteral("Height 1 Right"),
                              QStringLiteral("Height 2 Left"), QStringLiteral("Height 2 Right")};
    for (int p = 0; p < 4; ++p) {
        std::vector<uint32_t> raw;
        for (int g = 0; g < groups; ++g) {
            const auto found = blocks.find(p * groups + g);
            if (found == blocks.end()) {
                if (p == 0)
                    out.not_decoded = QStringLiteral("slot %1 of the first profile is not kept").arg(g);
                // Profiles decoded so far stay valid, as no error is set for a later profile. A
                // profile with only some of its slots kept counts as not there.
                return; // a device of fewer profiles
            }
            raw.insert(raw.end(), found->second.begin(), found->second.end());
        }
        const QString profile = profile_name(p + 1);
        // All sets must have the first one's length, since the slot count and the payload size
        // were worked out from it once for all profiles.
        if (raw[0] != length) {
            out.not_decoded = QStringLiteral("%1's set begins with %2, not its length %3")
                                  .arg(profile)
                                  .arg(raw[0])
                                  .arg(length);
            return;
        }
        std::vector<int32_t> payload;
        std::size_t at = 1;
        // Takes 32 words a turn and the remainder last: 4322 words are 135 full runs and one of 2.
        // Together with their headers they end at word 4458 of the 5120 joined words, so the reads
        // stay inside.
        while (payload.size() < total) {
            const uint32_t n = std::min<uint32_t>(32, total - uint32_t(payload.size()));
            const uint32_t header = raw[at++];
            // The payload index in the header proves that no run is missing or out of order. The
            // first header is F51F0000 (32 words from 0), the last F50110E0 (2 words from 4320).
            // The count less one is at most 31 and so leaves the F5 above it untouched.
            if (header != (((n - 1) | 0xF500u) << 16 | uint32_t(payload.size()))) {
                out.not_decoded = QStringLiteral("%1's run header at word %2 is %3")
                                      .arg(profile)
                                      .arg(at - 1)
                                      .arg(header, 8, 16, QLatin1Char('0'));
                return;
            }
            // The words are signed fixed-point numbers, so they are reinterpreted here, before the
            // division that scales them.
            for (uint32_t i = 0; i < n; ++i)
                payload.push_back(int32_t(raw[at++]));
        }
        auto& speakers = out.profiles[profile];
        for (std::size_t r = 0; r < std::size(gen2_rates); ++r)
            for (int k = 0; k < gen2_channels_12.size(); ++k) {
                kept_filter filter;
                filter.rate = gen2_rates[r];
                filter.words = section_words::q29_q30;
                // Skips the two leading words, then counts 40 words a filter. The Subwoofer (k =
                // 7) at 44100 (r = 1) starts at 2 + (12 + 7) * 40 = 762. The last filter starts at
                // 4282 and ends at 4322, the payload's end.
                std::size_t w =
                    2 + (r * std::size_t(gen2_channels_12.size()) + std::size_t(k)) * gen2_sections * 5;
                // The feedback words hold -a1 and -a2, while kept_section has them with a plus
                // sign in the denominator. Dividing by the negative scale turns the sign; without
                // it the response would be that of another filter.
                for (int s = 0; s < gen2_sections; ++s, w += 5)
                    filter.sections.push_back({payload[w] / q29, payload[w + 1] / q29, payload[w + 2] / q29,
                                               payload[w + 3] / -q30, payload[w + 4] / -q30});
                speakers[gen2_channels_12[k]].push_back(std::move(filter));
            }
    }
}

// Generation 3: four slots, one a profile; per rate, channel by channel, the full image's record the
// gain and per section b1/b0, b2/b0, -a1, -a2 (b0 made 1), the compact one's per section b0, b1, b2,
// -a1, -a2 with the gain in the last section. The compact receiver sends the surrounds in place of the
// first heights when the profile's correction has them.
void decode_generation_3(const QString& text, bool compact, const shown_corrections& shown,
                         const QJsonObject& document, kept_filters& out) {
    // Needs room for four slots, 131072 bytes or 50400 for the compact layout, and ignores
    // whatever follows. This one check keeps the later float_at reads inside the image.
    const std::optional<std::vector<uint8_t>> image = bytes_of(text);
    const std::size_t slot = compact ? compact_slot : full_slot;
    if (!image || image->size() < 4 * slot) {
        out.not_decoded = QStringLiteral("a kept image of %1 bytes").arg(image ? image->size() : 0);
        return;
    }
    out.design_rate = 192000;
    out.heights = QStringList{QStringLiteral("Height 1 Left"), QStringLiteral("Height 1 Right"),
                              QStringLiteral("Height 2 Left"), QStringLiteral("Height 2 Right"),
                              QStringLiteral("Height 3 Left"), QStringLiteral("Height 3 Right")};
    for (int p = 1; p <= 4; ++p) {
        const QString profile = profile_name(p);
        const std::size_t base = std::size_t(p - 1) * slot;
        // Only the full layout has a marker at the start of a slot; a compact slot begins straight
        // with its first record.
        if (!compact &&
            !std::equal(std::begin(start_marker), std::end(start_marker), image->begin() + long(base))) {
            out.not_decoded = QStringLiteral("%1's slot has no start marker").arg(profile);
            return;
        }
        QStringList channels = gen3_channels;
        if (compact) {
            // A profile that is not enabled is sent another's values, so the channel choice must
            // be looked up under the source profile. Having an entry named "Surround Left"
            // decides, whether or not its curve has points; a source that was not looked at falls
            // to the heights.
            const auto source = shown.find(profile_source(document, profile));
            const bool surrounds =
                source != shown.end() && source->second.count(QStringLiteral("Surround Left"));
            // The order is that of the records, and the pairs differ in it: the surrounds stand
            // right before left, the heights left before right. Exchanging them would compare each
            // side with the other's curve.
            channels =
                QStringList{QStringLiteral("Front Left"), QStringLiteral("Center"),
                            QStringLiteral("Front Right")} +
                (surrounds ? QStringList{QStringLiteral("Surround Right"), QStringLiteral("Surround Left")}
                           : QStringList{QStringLiteral("Height 1 Left"), QStringLiteral("Height 1 Right")}) +
                QStringList{QStringLiteral("Subwoofer 1")};
        }
        auto& speakers = out.profiles[profile];
        // The full slot's records begin after 16 bytes, of which the marker takes the first 8.
        std::size_t at = compact ? base : base + 16;
        for (const double rate : gen3_rates)
            for (const QString& channel : channels) {
                kept_filter filter;
                filter.rate = rate;
                filter.words = section_words::float32;
                // The cursor runs on across sections, channels and rates without being set again,
                // so each branch must move it by exactly its record's size. In the compact layout
                // the gain member stays 1, as the gain is already inside a section.
                if (compact) {
                    for (int s = 0; s < gen3_sections; ++s, at += 20)
                        filter.sections.push_back({float_at(*image, at), float_at(*image, at + 4),
                                                   float_at(*image, at + 8), -float_at(*image, at + 12),
                                                   -float_at(*image, at + 16)});
                } else {
                    filter.gain = float_at(*image, at);
                    at += 4;
                    for (int s = 0; s < gen3_sections; ++s, at += 16)
                        filter.sections.push_back({1.0, float_at(*image, at), float_at(*image, at + 4),
                                                   -float_at(*image, at + 8), -float_at(*image, at + 12)});
                }
                speakers[channel].push_back(std::move(filter));
            }
        // Where the cursor ends depends on the tables and strides above, not on the image's
        // values. A changed rate, channel or section count that no longer fits the record sizes is
        // caught here instead of giving shifted filters.
        if (at != (compact ? base + 7 * 6 * compact_record : base + 16 + 7 * 19 * full_record)) {
            out.not_decoded = QStringLiteral("%1's slot ends at byte %2").arg(profile).arg(at - base);
            return;
        }
    }
}

// The largest quantum of a stored value: half a unit of its last place.
double half_quantum(double value, section_words words, bool feedback) {
    // Fixed-point steps have the same size whatever the value, so only the choice between
    // numerator and feedback matters here; floating-point steps below grow with the value and
    // ignore `feedback`.
    if (words == section_words::q29_q30)
        return 0.5 / (feedback ? q30 : q29);
    // Zero is stored exactly. Without this case frexp's exponent of 0 would give it the quantum of
    // a value near 1.
    if (value == 0.0)
        return 0.0;
    int exponent = 0;
    std::frexp(value, &exponent);
    // frexp gives a fraction from 0.5 up to 1, and a float has 24 significant bits, so the last
    // place is worth 2^(exponent - 24). For 1.0 the exponent is 1, the step 2^-23 and the result
    // 2^-24.
    return std::ldexp(0.5, exponent - 24);
}

// The negative start means "within tolerance", since callers only ask whether the excess is above
// zero. A curve with no point to compare therefore raises no difference.
struct worst_point {
    double excess = -1.0; // beyond the tolerance, dB
    double hz = 0.0, device_db = 0.0, shown_db = 0.0;
};

// Short form for messages: 63 gives "63 Hz", 12345 gives "12.3 kHz".
QString hertz(double hz) {
    return hz < 1000.0 ? QStringLiteral("%1 Hz").arg(std::round(hz))
                       : QStringLiteral("%1 kHz").arg(hz / 1000.0, 0, 'g', 3);
}

// The filter without its last two sections: an up-firing height's fixed ones.
kept_filter without_fixed(kept_filter filter) {
    // Works on its own copy, so the caller's filter keeps all its sections. A filter of two
    // sections or fewer comes back unchanged rather than empty.
    if (filter.sections.size() > 2)
        filter.sections.resize(filter.sections.size() - 2);
    return filter;
}

// A filter re-mapped from the design rate to another keeps each section's resonance and its gain at
// 0 Hz, not its shape near the top of the band: 0.5 to 2 dB apart at an eighth of the rate on the demo
// receiver's corrections. Up to a sixteenth of the rate and 2 kHz it kept the shape within 0.1 dB
// (0.18 dB for a subwoofer at 176.4 kHz, mostly its words' rounding): compared there, with room.
constexpr double remapped_band = 1.0 / 16.0;
// The lowest rate in the tables, 32000, gives 32000 / 16 = 2000 Hz, the same as this cap. For the
// listed rates the cap therefore decides, and the sixteenth would only matter for a lower rate.
constexpr double remapped_top_hz = 2000.0;
constexpr double remapped_allowance_db = 0.25;
// The plotted and the computed magnitude differ only by the arithmetic's last digits.
constexpr double plot_allowance_db = 0.01;

// Finds the point that goes furthest beyond its own tolerance, which need not be the one with the
// largest difference in dB, as the tolerance changes with frequency.
worst_point worst_against(const kept_filter& filter, double headroom_db, const shown_curve& curve,
                          bool design) {
    worst_point worst;
    for (std::size_t i = 0; i < curve.hz.size(); ++i) {
        const double hz = curve.hz[i];
        // Leaves the loop instead of skipping the point, which relies on the curve's frequencies
        // rising.
        if (!design && hz > std::min(filter.rate * remapped_band, remapped_top_hz))
            break;
        const double device = response_db(filter, hz) + headroom_db;
        const double tolerance =
            rounding_db(filter, hz) + plot_allowance_db + (design ? 0.0 : remapped_allowance_db);
        // With the device at -4.2 dB, the curve at -1.0 dB and a tolerance of 0.27 dB, the excess
        // is 3.2 - 0.27 = 2.93. Zero or less counts as agreement.
        const double excess = std::abs(device - curve.db[i]) - tolerance;
        if (excess > worst.excess)
            worst = {excess, hz, device, curve.db[i]};
    }
    return worst;
}

} // namespace

// Evaluates each section on the unit circle at z^-1 = e^(-j 2 pi hz / rate) and multiplies the
// magnitudes. At 0 Hz z^-1 is 1, so a section gives (b0 + b1 + b2) / (1 + a1 + a2). The gain's
// sign drops out, so a reversed polarity does not show.
double response_db(const kept_filter& filter, double hz) {
    const complex z1 = std::polar(1.0, -2.0 * std::numbers::pi * hz / filter.rate);
    const complex z2 = z1 * z1;
    double magnitude = std::abs(filter.gain);
    for (const kept_section& s : filter.sections)
        magnitude *= std::abs(s.b0 + s.b1 * z1 + s.b2 * z2) / std::abs(1.0 + s.a1 * z1 + s.a2 * z2);
    return 20.0 * std::log10(magnitude);
}

double rounding_db(const kept_filter& filter, double hz) {
    // d(ln |H|) / d(b_k) = Re(z^-k / N), d(ln |H|) / d(a_k) = -Re(z^-k / D); |z^-k| = 1.
    const complex z1 = std::polar(1.0, -2.0 * std::numbers::pi * hz / filter.rate);
    const complex z2 = z1 * z1;
    // The gain's relative error; the tiny floor avoids a division by zero. A gain left at 1 and a
    // b0 made 1 are counted as well although they are not stored, which widens the bound only by a
    // hair.
    double bound = half_quantum(filter.gain, filter.words, false) / std::max(std::abs(filter.gain), 1e-30);
    for (const kept_section& s : filter.sections) {
        // Dividing by these two is what makes the bound depend on frequency. Close to a pole or a
        // zero they become small and the same rounding moves the level much more, as with
        // low-frequency sections at high rates, whose poles lie near z = 1.
        const double n = std::abs(s.b0 + s.b1 * z1 + s.b2 * z2), d = std::abs(1.0 + s.a1 * z1 + s.a2 * z2);
        const double numerator = half_quantum(s.b0, filter.words, false) +
                                 half_quantum(s.b1, filter.words, false) +
                                 half_quantum(s.b2, filter.words, false);
        const double feedback =
            half_quantum(s.a1, filter.words, true) + half_quantum(s.a2, filter.words, true);
        bound += numerator / std::max(n, 1e-30) + feedback / std::max(d, 1e-30);
    }
    // Turns a relative change into decibels: 20 / ln 10 is about 8.686 dB for each unit of ln |H|.
    return 20.0 / std::log(10.0) * bound;
}

kept_filters decode_kept_filters(const QJsonObject& device_state, const QJsonObject& document,
                                 const shown_corrections& shown) {
    kept_filters out;
    // The layout is told from which keys the state holds, not from the model name, which only
    // appears in messages. Kept slots are read only without this key, and an image is decoded only
    // with it.
    const bool gen3 = device_state.contains(QStringLiteral("Z1ZOVVAL"));
    const QJsonValue kept_slots = device_state.value(QStringLiteral("__coefficient_slots"));
    if (!gen3 && (kept_slots.isObject() || kept_slots.isString()))
        decode_generation_2(kept_slots.isObject() ? kept_slots.toObject() : slots_of(kept_slots.toString()),
                            out);
    else if (gen3 && device_state.value(QStringLiteral("__coefficient_image")).isString())
        decode_generation_3(device_state.value(QStringLiteral("__coefficient_image")).toString(),
                            device_state.contains(QStringLiteral("FTSC")), shown, document, out);
    else if (!gen3 && device_state.value(QStringLiteral("__coefficient_image")).isString())
        // The amplifier's and the subwoofers' images are judged with their uploaded values.
        out.not_decoded = QStringLiteral("an image judged with the uploaded values (%1)")
                              .arg(device_state.value(QStringLiteral("__model_name")).toString());
    else
        out.not_decoded = QStringLiteral("the device keeps no coefficients (%1)")
                              .arg(device_state.value(QStringLiteral("__model_name")).toString());
    // Drops profiles decoded before an error, so a result holds either profiles or a reason, not a
    // mixture.
    if (!out.not_decoded.isEmpty())
        out.profiles.clear();
    return out;
}

filter_comparison compare_filters(const QJsonObject& device_state, const QJsonObject& document,
                                  const shown_corrections& shown) {
    filter_comparison result;
    const kept_filters kept = decode_kept_filters(device_state, document, shown);
    if (!kept.not_decoded.isEmpty()) {
        result.not_compared = kept.not_decoded;
        return result;
    }
    // A flat filter reads 0 dB (after the headroom) everywhere: checked on a grid over the band shown.
    shown_curve flat;
    // Steps of a sixth of an octave from 15 Hz give 63 points, the last near 19.35 kHz. They rise,
    // as worst_against needs.
    for (double hz = 15.0; hz <= 20000.0; hz *= std::pow(2.0, 1.0 / 6.0)) {
        flat.hz.push_back(hz);
        flat.db.push_back(0.0);
    }
    for (const auto& [profile, speakers] : kept.profiles) {
        // The device's filter is judged by the curve of the profile it was filled from. If only
        // Profile 1 was looked at, a Profile 3 that is not enabled is still compared, with the
        // first one's curve.
        const QString source = profile_source(document, profile);
        const auto curves = shown.find(source);
        if (curves == shown.end())
            continue; // not looked at
        for (const auto& [speaker, filters] : speakers) {
            const auto found = curves->second.find(speaker);
            if (found == curves->second.end())
                continue;
            // An entry without points means the viewer showed no correction, so the filter must be
            // flat. A speaker with no entry at all was skipped above, as nothing is known about
            // it.
            const bool corrected = !found->second.hz.empty();
            const shown_curve* curve = corrected ? &found->second : &flat;
            ++result.compared;
            for (const kept_filter& filter : filters) {
                // Exact comparison works because both numbers come from the same literal, 192000.
                // At other rates only the low band is compared, with the wider allowance.
                const bool design = filter.rate == kept.design_rate;
                worst_point worst = worst_against(filter, kept.headroom_db, *curve, design);
                // A height may carry two extra sections that the plotted curve lacks, so it passes
                // if it fits either with or without them. When neither fits, the report keeps the
                // figures of the whole filter.
                if (worst.excess > 0.0 && corrected && kept.heights.contains(speaker)) {
                    const worst_point bare =
                        worst_against(without_fixed(filter), kept.headroom_db, *curve, design);
                    if (bare.excess <= 0.0)
                        worst = bare;
                }
                if (worst.excess <= 0.0)
                    continue;
                result.differences.push_back(
                    QStringLiteral(
                        "%1, %2 correction at %3 (%4 kHz%5): the device's filter gives %6 dB, %7 %8 dB")
                        .arg(profile, speaker, hertz(worst.hz))
                        .arg(filter.rate / 1000.0)
                        .arg(profile == source ? QString() : QStringLiteral(", taken from ") + source)
                        .arg(worst.device_db, 0, 'f', 2)
                        .arg(corrected ? QStringLiteral("the Curve Viewer shows")
                                       : QStringLiteral("a speaker without a correction holds"))
                        .arg(worst.shown_db, 0, 'f', 2));
            }
        }
    }
    return result;
}

namespace {

// Holds references only, so it must not outlive the callbacks and the failure string it was built
// from. Controls are listed anew for each question, because a click can change what is on screen.
// The steps that return false write the reason into `failure`, through the reference, although
// they are const.
struct viewer_reader {
    const driver_request& request;
    const driver_wait& wait;
    const std::function<QString(const QString&)>& english;
    QString& failure;

    // The main window's controls as "controls" lists them, those under the viewer left out.
    QJsonArray controls() const {
        // A missing window gives an empty list, not an error, so a condition passed to until()
        // simply stays false and is asked again. A control without a "covered" value counts as
        // open.
        for (const QJsonValue& window : request({{QStringLiteral("op"), QStringLiteral("controls")}})
                                            .value(QStringLiteral("windows"))
                                            .toArray())
            if (window.toObject().value(QStringLiteral("key")).toString() == QLatin1String("mainWindow")) {
                QJsonArray open;
                for (const QJsonValue& c : window.toObject().value(QStringLiteral("controls")).toArray())
                    if (!c.toObject().value(QStringLiteral("covered")).toBool())
                        open.append(c);
                return open;
            }
        return {};
    }

    // Keeps the listing's order, on which drop_down relies to tell the profile's box from the
    // speaker's.
    static std::vector<QJsonObject> named(const QJsonArray& controls, const QString& name) {
        std::vector<QJsonObject> found;
        for (const QJsonValue& c : controls)
            if (c.toObject().value(QStringLiteral("name")).toString() == name)
                found.push_back(c.toObject());
        return found;
    }

    // `what` becomes the failure text when the wait runs out, so callers word it as what went
    // wrong, for instance "no drop-down 1".
    bool until(const QString& what, const std::function<bool()>& done) const {
        if (wait(what, done))
            return true;
        failure = QStringLiteral("the Curve Viewer: ") + what;
        return false;
    }

    // Sends the index the control was listed with, not its place in a filtered list: several
    // controls share a name, and leaving out covered ones shifts the places. A reply without "ok"
    // counts as a failure.
    bool click(const QJsonObject& control) const {
        const QJsonObject reply =
            request({{QStringLiteral("op"), QStringLiteral("click")},
                     {QStringLiteral("window"), QStringLiteral("mainWindow")},
                     {QStringLiteral("name"), control.value(QStringLiteral("name"))},
                     {QStringLiteral("index"), control.value(QStringLiteral("index"))}});
        if (!reply.value(QStringLiteral("ok")).toBool())
            failure = QStringLiteral("the Curve Viewer: clicking %1 failed: %2")
                          .arg(control.value(QStringLiteral("name")).toString(),
                               reply.value(QStringLiteral("error")).toString());
        return reply.value(QStringLiteral("ok")).toBool();
    }

    // The `which`th drop-down of the viewer (0 the profile, 1 the speaker).
    std::optional<QJsonObject> drop_down(int which) const {
        const std::vector<QJsonObject> found = named(controls(), QStringLiteral("dropDown"));
        if (int(found.size()) <= which)
            return std::nullopt;
        return found[std::size_t(which)];
    }

    // Chooses the entry shown as `text` from the `which`th drop-down, as a user does: opens its list,
    // clicks the entry, sees the drop-down show it.
    bool choose(int which, const QString& text) const {
        std::optional<QJsonObject> box;
        if (!until(QStringLiteral("no drop-down %1").arg(which),
                   [&] { return (box = drop_down(which)).has_value(); }))
            return false;
        // Already showing the entry: returning here avoids opening a list that nothing would then
        // close.
        if (box->value(QStringLiteral("text")).toString() == text)
            return true;
        if (!click(*box))
            return false;
        QJsonObject entry;
        // The list may take time to appear, so its entry is looked for until found. Other controls
        // can bear the same name, hence the test of the type, which picks the list's own row.
        if (!until(QStringLiteral("its list shows no entry ") + text, [&] {
                for (const QJsonObject& c : named(controls(), text))
                    if (c.value(QStringLiteral("type")).toString().contains(QLatin1String("Delegate"))) {
                        entry = c;
                        return true;
                    }
                return false;
            }))
            return false;
        if (!click(entry))
            return false;
        // Waits for the box to show the choice, since a plot requested straight after the click
        // could still be the previous entry's.
        return until(QStringLiteral("the drop-down does not show ") + text, [&] {
            const std::optional<QJsonObject> now = drop_down(which);
            return now && now->value(QStringLiteral("text")).toString() == text;
        });
    }

    // Reads the box's model as a property, so the list need not be opened. It does not wait and
    // sets no failure; a missing box just gives no entries.
    QStringList entries(int which) const {
        const std::optional<QJsonObject> box = drop_down(which);
        if (!box)
            return {};
        QStringList texts;
        for (const QJsonValue& v : request({{QStringLiteral("op"), QStringLiteral("property")},
                                            {QStringLiteral("window"), QStringLiteral("mainWindow")},
                                            {QStringLiteral("name"), QStringLiteral("dropDown")},
                                            {QStringLiteral("index"), box->value(QStringLiteral("index"))},
                                            {QStringLiteral("property"), QStringLiteral("model")}})
                                       .value(QStringLiteral("value"))
                                       .toArray())
            texts.push_back(v.toString());
        return texts;
    }
};

} // namespace

shown_corrections read_curve_viewer(const driver_request& request, const driver_wait& wait,
                                    const std::function<QString(const QString&)>& english, QString& failure,
                                    int profiles_looked_at,
                                    const std::function<QStringList(const QStringList&)>& pick) {
    // Clearing first lets a caller reuse the string. An empty result alone does not prove a
    // failure, as a `pick` that chooses nobody gives one too.
    failure.clear();
    const viewer_reader r{request, wait, english, failure};
    shown_corrections shown;
    const QJsonObject button = {{QStringLiteral("op"), QStringLiteral("click")},
                                {QStringLiteral("name"), QStringLiteral("curveViewer")}};
    const QJsonObject opened = request(button);
    if (!opened.value(QStringLiteral("ok")).toBool()) {
        failure =
            QStringLiteral("the Curve Viewer's button: ") + opened.value(QStringLiteral("error")).toString();
        return {};
    }
    // Waits for the second drop-down as well as the Done button, because the steps below read the
    // entries of both boxes.
    if (!r.until(QStringLiteral("it did not open with its two drop-downs"), [&] {
            return !r.named(r.controls(), QStringLiteral("curveViewerDone")).empty() && r.drop_down(1);
        }))
        return {};
    // The correction's check box: the one labelled so, else the last (the list's order).
    std::optional<QJsonObject> eq;
    // The held candidate is replaced as long as its English label is not the wanted one. Once the
    // labelled box is held it stays; if there is none, the loop ends with the last box.
    for (const QJsonObject& c : r.named(r.controls(), QStringLiteral("switch")))
        if (!eq ||
            english(eq->value(QStringLiteral("label")).toString()) != QLatin1String("Show ZOV Adjustment"))
            eq = c;
    if (!eq) {
        failure = QStringLiteral("the Curve Viewer shows no check boxes");
        return {};
    }
    // The state is read before clicking, because a click on a box that is already ticked would
    // untick it and hide the correction.
    const QJsonObject checked = request({{QStringLiteral("op"), QStringLiteral("property")},
                                         {QStringLiteral("window"), QStringLiteral("mainWindow")},
                                         {QStringLiteral("name"), QStringLiteral("switch")},
                                         {QStringLiteral("index"), eq->value(QStringLiteral("index"))},
                                         {QStringLiteral("property"), QStringLiteral("checked")}});
    if (!checked.value(QStringLiteral("value")).toBool() && !r.click(*eq))
        return {};
    const QStringList profiles = r.entries(0);
    for (int p = 0; p < std::min(int(profiles.size()), profiles_looked_at); ++p) {
        if (!r.choose(0, profiles[p]))
            return {};
        // The speakers are listed again after each change of profile, so each profile is walked by
        // its own list. Without a `pick` all of them are read.
        const QStringList speakers = pick ? pick(r.entries(1)) : r.entries(1);
        for (const QString& speaker : speakers) {
            if (!r.choose(1, speaker))
                return {};
            const QJsonObject plot = request({{QStringLiteral("op"), QStringLiteral("plot")},
                                              {QStringLiteral("name"), QStringLiteral("curveViewerGraph")},
                                              {QStringLiteral("plot"), QStringLiteral("EQ Curve")}});
            if (!plot.value(QStringLiteral("ok")).toBool()) {
                failure = QStringLiteral("the Curve Viewer's graph: ") +
                          plot.value(QStringLiteral("error")).toString();
                return {};
            }
            shown_curve curve;
            for (const QJsonValue& point : plot.value(QStringLiteral("points")).toArray()) {
                // The plot's horizontal axis is the base-10 logarithm of the frequency: 1.8 stands
                // for about 63.1 Hz. A plot without points leaves the curve empty, which
                // compare_filters takes as no correction.
                curve.hz.push_back(std::pow(10.0, point.toArray().at(0).toDouble()));
                curve.db.push_back(point.toArray().at(1).toDouble());
            }
            // The profile is named by its place in the list, as its shown text may be translated,
            // and the speaker by its English name. These are the keys the decoded filters use.
            shown[profile_name(p + 1)][english(speaker)] = std::move(curve);
        }
    }
    const QJsonObject done = request({{QStringLiteral("op"), QStringLiteral("click")},
                                      {QStringLiteral("name"), QStringLiteral("curveViewerDone")}});
    // Closing belongs to the reading: if the Done button is still listed when the wait ends, the
    // curves are dropped and the caller gets an empty result.
    if (!done.value(QStringLiteral("ok")).toBool() || !r.until(QStringLiteral("Done did not close it"), [&] {
            return r.named(r.controls(), QStringLiteral("curveViewerDone")).empty();
        }))
        return {};
    return shown;
}

} // namespace zov::testing
