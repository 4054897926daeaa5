/*
 * Turns measured curves into a customization: a crossover or roll-off for each speaker
 * combination, a low-pass and roll-off for each subwoofer combination, and a room gain.
 * AutoDetector builds a model response in dB for every candidate value and keeps the one that fits
 * the curves best. auto_detect drives it in a fixed order: a first fit with the starting room
 * curve, the room gain fitted on those results, a second speaker fit with that gain, and last the
 * speakers raised to meet the subwoofers. detect_customization then lays existing choices over
 * what was detected, and detect_customizations does so for each profile with curves.
 */
#include "calculations/auto_detect.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "calculations/level_conversions.h"
#include "dsp/high_freq_tilt.h"
#include "dsp/rolloff.h"
#include "dsp/section_model.h"

ZOV_DEFINE_LOGGER(optimizer_log, "OPTIMIZER");

namespace zov {

namespace {

using response_models::rolloff;
using response_models::section_model;

constexpr double butterworth_q = 0.7071067811865475;
constexpr double quarter_octave_up = 1.189207115002721;    // 2^(1/4)
constexpr double quarter_octave_down = 0.8408964152537146; // 2^(-1/4)
constexpr double sqrt2 = 1.4142135623730951;
constexpr double infinity = std::numeric_limits<double>::infinity();

// The numerator 1, -2, 1 puts both zeros at 0 Hz. The section is not scaled to unity gain at the
// top, so OptRoomGain divides by its magnitude at fs / 2.
section_model highpass_model(double f, double fs) {
    section_model m{-2.0, 1.0, 0.0, 0.0, fs};
    m.set_poles(f, butterworth_q);
    return m;
}

// The numerator 1, 2, 1 puts both zeros at fs / 2. The gain at 0 Hz is not 1, so a user of this
// section has to divide by it, as lowpass_db does in OptSub.
section_model lowpass_model(double f, double fs) {
    section_model m{2.0, 1.0, 0.0, 0.0, fs};
    m.set_poles(f, butterworth_q);
    return m;
}

// A second-order shelf that lifts the bass by level_db over the treble. Zeros at f * g and poles
// at f / g lie a ratio of g^2 apart, which two orders turn into g^4, hence the quarter of the
// level in g. For 4 dB, g is 1 dB or about 1.122, so the zeros sit 12 % above f and the poles 12 %
// below it. At 0 dB they coincide and the shelf is flat.
section_model shelf_model(double level_db, double f, double fs) {
    const double g = calculations::from_db(level_db * 0.25);
    section_model m{0.0, 0.0, 0.0, 0.0, fs};
    m.set_butterworth_zeros(f * g);
    m.set_poles(f / g, butterworth_q);
    return m;
}

double db_of(double magnitude) {
    return calculations::to_db(magnitude);
}

// The room curve's shelves and tilt as the speaker fits use them.
struct room_model {
    section_model a;
    section_model b;
    // Subtracted from shelves_db by the fits, so that the treble end stands at 0 dB and the
    // shelves show only as a lift of the bass.
    double norm_db; // level of both shelves at fs / 2
    // Only a reference: the room curve must outlive the model.
    const room_curve_t& room;

    room_model(const room_curve_t& r, double fs)
        : a(shelf_model(r.room_gain_level, r.room_gain_f_mid, fs)),
          b(shelf_model(r.deep_bass_boost_level, r.deep_bass_boost_fmid, fs)),
          norm_db(db_of(a.magnitude_at(fs / 2.0) * b.magnitude_at(fs / 2.0))), room(r) {}

    double shelves_db(double f) const { return db_of(a.magnitude_at(f) * b.magnitude_at(f)); }

    // The tilt on a curve's grid, in dB per point.
    std::vector<double> tilt(const CCurve& grid) const {
        const std::size_t n = grid.size();
        const std::vector<double> zeros(n, 0.0);
        CCurve flat(n, 0, CCurveValues::decibel_format, zeros.data(), zeros.data(),
                    grid.m_ivIndex.values.data());
        calculations::apply_high_freq_tilt(room.high_freq_tilt_freq, room.high_freq_tilt_level, flat);
        return flat.m_cvData.RealVect;
    }
};

// The window walk of the roll-off fits: the lower edge first drops to the grid
// point before the window, then climbs over points where both the model and
// the measurement are still far below the level.
struct edge_walk {
    double lo;
    double hi;
    bool started = false;

    // Whether point i is skipped; may move the lower edge.
    template <class Skip> bool skip(const std::vector<double>& x, std::size_t i, Skip&& far_below) {
        if (!started) {
            started = true;
            if (i > 0 && x[i - 1] < lo)
                lo = x[i - 1];
        }
        if (i > 0 && lo == x[i - 1] && far_below()) {
            lo = x[i];
            return true;
        }
        return false;
    }

    // Counts with the edge where the walk left it, so it must run after the loop over the curve's
    // points.
    std::size_t points(const std::vector<double>& x) const {
        return static_cast<std::size_t>(
            std::count_if(x.begin(), x.end(), [this](double f) { return f >= lo && f <= hi; }));
    }
};

const char* ordinal_suffix(int n) {
    switch (n) {
    case 1:
        return "st";
    case 2:
        return "nd";
    case 3:
        return "rd";
    default:
        return "th";
    }
}

std::string order_text(int ordinal) {
    if (ordinal <= 0)
        return "high pass = flat";
    return "high pass = " + std::to_string(ordinal) + ordinal_suffix(ordinal) + " order";
}

// A candidate search: the acceptable candidate of smallest error, or the one
// of smallest error when none was acceptable, or the start without candidates.
template <class T> struct candidate_search {
    T chosen;
    T fallback;
    double best = infinity;
    double smallest = infinity;
    bool kept = false;

    explicit candidate_search(T start) : chosen(start), fallback(start) {}
    void offer(T value, double error, bool acceptable) {
        if (error < smallest) {
            smallest = error;
            fallback = value;
        }
        if (error < best && acceptable) {
            best = error;
            chosen = value;
            kept = true;
        }
    }
    T result() const { return kept ? chosen : fallback; }
};

// The smallest of the candidates at which the curve rises above `threshold`,
// starting from `start`; each new smallest value is logged.
template <class Range>
double first_point_above(const CCurve& curve, const Range& frequencies, double start, double threshold,
                         double shown_db, const char* message) {
    double found = start;
    for (const double f : frequencies) {
        if (f < found && curve.InterpolateAt(f, 0).first > threshold) {
            found = f;
            ZOV_INFO(optimizer_log, fmt::runtime(message), shown_db, found);
        }
    }
    return found;
}

} // namespace

// A tie goes to the candidate listed first: 70 Hz between 60 and 80 gives 60 when 60 comes first.
// Without candidates the frequency itself is rounded and used.
freq_t AutoDetector::nearest_candidate(std::span<const unsigned> candidates, double f) {
    if (candidates.empty())
        return freq_t::rounded(f);
    unsigned best = candidates.front();
    double distance = std::fabs(static_cast<double>(best) - f);
    for (const unsigned c : candidates) {
        const double d = std::fabs(static_cast<double>(c) - f);
        if (d < distance) {
            distance = d;
            best = c;
        }
    }
    return freq_t{best};
}

// Scales the mean error e by penalties for a high crossover and for a marked shortfall of the
// speaker. p grows from 0 at 120 Hz to 0.2 at 240 Hz. With fc = 180, dmax = 11, wdmax = 10 and
// avg10 = 9, p is 0.1 and h is 5, none of the lenient conditions holds, l is (11 - 8) / 6 = 0.5,
// and the factor is 1 + 0.5 * (0.1 + 0.4) = 1.25 instead of the lenient 1.1.
double AutoDetector::crossover_score(double e, double fc, double dmax, double wdmax, double avg10) {
    const double p = fc > 120.0 ? std::min((fc - 120.0) / 120.0, 1.0) * 0.2 : 0.0;
    const double h = wdmax / 2.0;
    if ((dmax <= 8.0 && h <= 10.0) || h <= 3.0 || avg10 <= 7.0)
        return (1.0 + p) * e;
    const double l = std::max((h - 20.0) / 12.0, (dmax - 8.0) / 6.0);
    return (1.0 + std::min(l, 1.0) * (p + 0.4)) * e;
}

// Favours gains near 3 dB, where the weight is 1. It rises faster below than above: 0 dB gives
// 1.333 and 6 dB gives 1.1.
double AutoDetector::room_gain_weight(double g) {
    return g < 3.0 ? 1.0 + (3.0 - g) / 9.0 : 1.0 + (g - 3.0) / 30.0;
}

// Fits one combination's curves, which must already be in dB. A full-range speaker gets a roll-off
// frequency and order, another one a crossover, and both then get the top-end fit. `previous` is
// null on a first pass; on a second one the new frequency is averaged with it geometrically and
// moved to a candidate.
void AutoDetector::OptSpkr(speaker_info_t& out, std::span<const unsigned> candidates,
                           std::span<const double> q_table, const std::vector<const CCurve*>& curves,
                           bool full_range, unsigned highest, const speaker_info_t* previous, double level,
                           const room_curve_t& room) const {
    // These values stay when there are no candidates, except the low-pass Q, which fit_top_end
    // sets at the end in every case.
    out = {freq_t{80}, speaker_info_t::small, 30.0, freq_t{highest}};
    const room_model shelves(room, fs);
    std::vector<std::vector<double>> tilts;
    for (const CCurve* c : curves)
        tilts.push_back(shelves.tilt(*c));

    if (full_range && !candidates.empty()) {
        // Room gain lifts the bass, so the point sought moves up with it: with 2 dB of gain, n_db
        // is 1 and the curve must rise above level - 1 instead of level - 3.
        const double n_db = 3.0 - room.room_gain_level;
        double pn_all = 0.0;
        double p0_all = 0.0;
        // The maximum over the curves lets the speaker with the least bass decide for its whole
        // combination. Taking the last candidate as the largest requires the list to be ascending.
        for (const CCurve* c : curves) {
            const double largest = candidates.back();
            pn_all = std::max(pn_all, first_point_above(*c, candidates, largest, level - n_db, n_db,
                                                        "Found {:.1f} dB point @ {:.1f} Hz"));
            p0_all = std::max(p0_all, first_point_above(*c, candidates, largest, level, 0.0,
                                                        "Found {:.1f} dB point @ {:.1f} Hz"));
        }
        // Flat means the curve is already above the threshold at 15 Hz and reaches the level
        // itself below about 17.8 Hz, a quarter octave higher. The exact comparison holds only
        // when 15 is itself a candidate, as the found value is copied from the list.
        if (pn_all == 15.0 && 15.0 * quarter_octave_up > p0_all) {
            out.fx = candidates.front();
            out.high_pass_order_ordinal = speaker_info_t::flat;
        } else {
            freq_t fx = freq_t::rounded(pn_all);
            if (previous != nullptr)
                fx = nearest_candidate(candidates, std::sqrt(static_cast<double>(previous->fx.hz) * pn_all));
            // Tries slopes of the first to the sixth order at the fixed fx. A slope is acceptable
            // when the model stands nowhere more than 12 dB above a measured point it was compared
            // with.
            candidate_search<std::uint32_t> orders(1);
            for (std::uint32_t k = 1; k <= 6; ++k) {
                const rolloff slope{fx.hz, k};
                double sum = 0.0;
                std::size_t count = 0;
                double worst = 0.0;
                for (std::size_t ci = 0; ci < curves.size(); ++ci) {
                    const auto& x = curves[ci]->m_ivIndex.values;
                    const auto& v = curves[ci]->m_cvData.RealVect;
                    // The window runs from half an octave below fx to an octave above it, within
                    // 15 Hz and the lower of 1000 Hz and fs / 2.
                    edge_walk walk{std::max(butterworth_q * fx.hz, 15.0),
                                   std::min({fs / 2.0, 1000.0, 2.0 * fx.hz})};
                    for (std::size_t i = 0; i < x.size(); ++i) {
                        const double f = x[i];
                        if (f < walk.lo || f > walk.hi)
                            continue;
                        const double model =
                            slope.db_at(f) + shelves.shelves_db(f) + tilts[ci][i] + level - shelves.norm_db;
                        // Deep in the stop band, where model and measurement are both low, the
                        // slope is not judged. The last condition stops the climb once the edge
                        // reaches pn_all / sqrt2.
                        if (walk.skip(x, i, [&] {
                                return model < level - 5.0 && v[i] < level - 4.0 && pn_all / sqrt2 > walk.lo;
                            }))
                            continue;
                        const double d = model - v[i];
                        worst = std::max(worst, d);
                        // Only the positive side is limited: a measurement far above the model
                        // counts in full, while one far below it counts as 12 dB.
                        sum += std::min(d, 12.0) * std::min(d, 12.0);
                    }
                    count += walk.points(x);
                }
                orders.offer(k, count > 0 ? sum / static_cast<double>(count) : infinity, worst <= 12.0);
            }
            out.fx = fx;
            // Speaker orders are stored one higher than the slope, so a second-order roll-off is
            // stored as 3. OptRoomGain and log_cust_info subtract the one again.
            out.high_pass_order_ordinal = speaker_info_t::order_t(orders.result() + 1);
        }
    } else if (!full_range && !candidates.empty()) {
        // One peak between 20 and 2000 Hz is shared by all curves of the combination, and each
        // curve's lower limit is then measured against it.
        double peak = -infinity;
        double fpeak = 0.0;
        for (const CCurve* c : curves) {
            const auto& x = c->m_ivIndex.values;
            for (std::size_t i = CCurve::find_x_index(*c, 20.0); i < x.size() && x[i] < 2000.0; ++i) {
                if (c->m_cvData.RealVect[i] > peak) {
                    peak = c->m_cvData.RealVect[i];
                    fpeak = x[i];
                }
            }
        }
        // Becomes the highest of the frequencies at which the curves, followed downwards from the
        // peak, have fallen 18 dB below it, and is never under 20 Hz. A curve that ends before the
        // peak has no say, and one that never falls that far gives its first point.
        double f18 = 20.0;
        for (const CCurve* c : curves) {
            const auto& x = c->m_ivIndex.values;
            const auto& v = c->m_cvData.RealVect;
            std::size_t j = static_cast<std::size_t>(std::lower_bound(x.begin(), x.end(), fpeak) - x.begin());
            if (j >= x.size())
                continue;
            while (j > 0 && !(v[j] < peak - 18.0))
                --j;
            f18 = std::max(f18, x[j]);
        }
        const double g_db = level - shelves.norm_db;
        // Ranked by score, falling back to the smallest error.
        double best_score = infinity;
        // 80 Hz remains if no candidate has a single point in its window.
        candidate_search<unsigned> crossovers(80);
        for (const unsigned fc_hz : candidates) {
            const double fc = fc_hz;
            const section_model hp = highpass_model(fc, fs);
            double sum_w = 0.0, sum_dw = 0.0, max_dw = 0.0, max_d = -infinity;
            std::vector<double> raw;
            for (std::size_t ci = 0; ci < curves.size(); ++ci) {
                const auto& x = curves[ci]->m_ivIndex.values;
                const auto& v = curves[ci]->m_cvData.RealVect;
                // For fc = 80 and f18 = 30 the window is 30 to 400 Hz. The floor of a tenth of fc
                // takes over only when f18 lies lower still.
                const double lo = std::max(0.1 * fc, std::min(f18, fc / 2.0));
                const double hi = std::max(4.0 * fc, 400.0);
                for (std::size_t i = 0; i < x.size(); ++i) {
                    const double f = x[i];
                    if (f < lo || f > hi)
                        continue;
                    const double model = db_of(hp.magnitude_at(f)) + shelves.shelves_db(f) + tilts[ci][i];
                    const double deviation = g_db + model - v[i];
                    // Kept without limits for the ten-point mean below, while the sums use the
                    // limited value.
                    raw.push_back(deviation);
                    double d = std::min(deviation, 12.0);
                    // The weight falls as the model leaves 0 dB, to about half at 12 dB. The two
                    // additions make a shortfall of the speaker count more: below the crossover
                    // from 3 dB on, so that 9 dB adds 3, and from the crossover up to 200 Hz from
                    // 6 dB on, so that 12 dB adds 2.
                    double w = std::pow(10.0, -std::fabs(model) / 40.0);
                    if (f < fc && d > 3.0)
                        w += (d - 3.0) / 2.0;
                    if (f >= fc && f < 200.0 && d > 6.0)
                        w += (d - 6.0) / 3.0;
                    max_d = std::max(max_d, d);
                    max_dw = std::max(max_dw, d * w);
                    // Here the speaker is louder than the model. Limiting that surplus to 9 dB
                    // above the crossover and 18 dB below it keeps a single resonance from ruling
                    // the mean.
                    if (f > fc && d < -9.0)
                        d = -9.0;
                    if (f <= fc && d < -18.0)
                        d = -18.0;
                    sum_w += w;
                    sum_dw += std::fabs(d) * w;
                }
            }
            // The largest mean over ten neighbouring deviations tells a broad shortfall from a
            // narrow dip. With ten points or fewer it stays 0, which crossover_score treats as
            // lenient.
            double avg10 = 0.0;
            if (raw.size() > 10) {
                avg10 = -infinity;
                for (std::size_t s = 0; s + 10 < raw.size(); ++s) {
                    double mean = 0.0;
                    for (std::size_t j = s; j < s + 10; ++j)
                        mean += raw[j];
                    avg10 = std::max(avg10, mean / 10.0);
                }
            }
            const double e = sum_w > 0.0 ? sum_dw / sum_w : infinity;
            const double score = crossover_score(e, fc, max_d, max_dw, avg10);
            // Offered as not acceptable, so the search only records the smallest plain error as
            // its fallback. The choice itself goes by the score and is written into the search by
            // hand.
            crossovers.offer(fc_hz, e, false);
            if (score < best_score) {
                best_score = score;
                crossovers.chosen = fc_hz;
                crossovers.kept = true;
            }
        }
        out.fx = crossovers.result();
        out.high_pass_order_ordinal = speaker_info_t::small;
        // The geometric mean takes the midpoint on a logarithmic scale: 60 and 100 Hz give about
        // 77.5, which then goes to the nearest candidate.
        if (previous != nullptr) {
            const double product = static_cast<double>(previous->fx.hz) * static_cast<double>(out.fx.hz);
            out.fx = nearest_candidate(candidates, std::sqrt(product));
        }
    }
    fit_top_end(out, q_table, curves, level);
}

// Chooses the Q of a low-pass at 24 kHz whose droop matches the curves from 3 kHz up. The model is
// designed at 48 kHz whatever fs is; fs only limits which points are compared.
void AutoDetector::fit_top_end(speaker_info_t& out, std::span<const double> q_table,
                               const std::vector<const CCurve*>& curves, double level) const {
    candidate_search<double> qs(32.5);
    for (const double q : q_table) {
        section_model top{2.0, 1.0, 0.0, 0.0, 48000.0};
        top.set_poles(24000.0, q);
        // Lifts the section's gain at 0 Hz to the level, since lowpass numerators are not scaled
        // to unity.
        const double offset = level - db_of(top.magnitude_at(0.0));
        double sum_wd2 = 0.0, sum_w = 0.0, max_d = 0.0;
        for (const CCurve* c : curves) {
            const auto& x = c->m_ivIndex.values;
            const auto& v = c->m_cvData.RealVect;
            const double peak = c->ValueAtMaximum(fs / 2.0 - 1.0).first;
            // At fs = 48000 the limit is 21000 Hz; at fs = 32000 it is 15999, just under half the
            // rate.
            const double top_hz = std::min(fs / 2.0 - 1.0, 21000.0);
            for (std::size_t i = 0; i < x.size(); ++i) {
                if (x[i] < 3000.0 || !(x[i] < top_hz))
                    continue;
                const double d = offset + db_of(top.magnitude_at(x[i])) - v[i];
                // A point 20 dB below its curve's peak weighs a tenth, so deep notches hardly
                // steer the mean. They still count in max_d, which rejects a Q whose model stands
                // more than 6 dB above any compared point.
                const double w = std::pow(10.0, (v[i] - peak) / 20.0);
                sum_wd2 += w * d * d;
                sum_w += w;
                max_d = std::max(max_d, d);
            }
        }
        qs.offer(q, sum_w > 0.0 ? sum_wd2 / sum_w : infinity, max_d <= 6.0);
    }
    out.low_pass_q = qs.result();
}

// Fits in two stages: first the low-pass frequency, then, with that low-pass fixed, the frequency
// and order of the roll-off at the bottom. The second stage depends on lp_hz for its search range,
// its window and its model.
void AutoDetector::OptSub(subwoofer_info_t& out, std::span<const unsigned> candidates,
                          const std::vector<const CCurve*>& curves, double level) const {
    double peak = -infinity;
    // The geometric middle of 20 Hz and fs / 2, used when no curve has a point above 20 Hz.
    double fpeak = std::sqrt(20.0 * fs / 2.0);
    for (const CCurve* c : curves) {
        for (std::size_t i = 0; i < c->size(); ++i) {
            if (c->m_ivIndex.values[i] > 20.0 && c->m_cvData.RealVect[i] > peak) {
                peak = c->m_cvData.RealVect[i];
                fpeak = c->m_ivIndex.values[i];
            }
        }
    }
    // fl and fh close in on the band that all the curves share: the highest lower limit and the
    // lowest upper limit, each 18 dB below the common peak. Unlike in OptSpkr, a curve that ends
    // before the peak is still used, from its last point.
    double fl = 20.0;
    double fh = fs / 2.0;
    for (const CCurve* c : curves) {
        const auto& x = c->m_ivIndex.values;
        const auto& v = c->m_cvData.RealVect;
        if (x.empty())
            continue;
        std::size_t j = static_cast<std::size_t>(std::lower_bound(x.begin(), x.end(), fpeak) - x.begin());
        j = std::min(j, x.size() - 1);
        while (j > 0 && !(v[j] < peak - 18.0))
            --j;
        fl = std::max(fl, x[j]);
        std::size_t k = static_cast<std::size_t>(std::upper_bound(x.begin(), x.end(), fpeak) - x.begin());
        k = std::min(k, x.size() - 1);
        while (k + 1 < x.size() && !(v[k] < peak - 18.0))
            ++k;
        fh = std::min(fh, x[k]);
    }
    const double centre = std::min(std::sqrt(fl * fh), fpeak * quarter_octave_down);

    // Fourth-order low-pass at lp with its passband at the level, in dB at f.
    const auto lowpass_db = [this, level](const section_model& lp, double f) {
        const double dc = lp.magnitude_at(0.0);
        return level + 2.0 * db_of(lp.magnitude_at(f) / dc);
    };

    candidate_search<double> lowpasses(120.0);
    {
        for (const unsigned candidate : candidates) {
            const double lp = candidate;
            const section_model section = lowpass_model(lp, fs);
            // The window is an octave to either side of the candidate, widened where needed to
            // take in the centre of the subwoofer's band. A candidate of 120 Hz with a centre of
            // 45 is judged from 45 to 240 Hz.
            const double lo = std::min(lp / 2.0, centre);
            const double hi = std::max(2.0 * lp, centre);
            double sum_wd2 = 0.0, sum_w = 0.0, max_d = 0.0, max_dw = 0.0;
            for (const CCurve* c : curves) {
                for (std::size_t i = 0; i < c->size(); ++i) {
                    const double f = c->m_ivIndex.values[i];
                    if (f < lo || f > hi)
                        continue;
                    const double model = lowpass_db(section, f);
                    const double deviation = model - c->m_cvData.RealVect[i];
                    // Taken before the limit of 10 dB is applied; afterwards the test for 10 dB or
                    // less would always pass.
                    max_d = std::max(max_d, deviation);
                    const double d = std::min(deviation, 10.0);
                    const double w = std::pow(10.0, model / 40.0);
                    sum_wd2 += w * d * d;
                    sum_w += w;
                    max_dw = std::max(max_dw, d * w);
                }
            }
            lowpasses.offer(lp, sum_w > 0.0 ? sum_wd2 / sum_w : infinity, max_d <= 10.0 || max_dw <= 5.0);
        }
    }
    const double lp_hz = lowpasses.result();

    double p3_all = 0.0;
    double p0_all = 0.0;
    for (const CCurve* c : curves) {
        // Whole hertz from 15 up to, but not including, half the low-pass frequency. For 120 Hz
        // these are 15 to 59, and 60 is the result when the curve rises above the threshold at
        // none of them.
        std::vector<double> steps;
        for (double f = 15.0; f < lp_hz / 2.0; f += 1.0)
            steps.push_back(f);
        const double start = std::max(lp_hz / 2.0, 25.0);
        p3_all = std::max(p3_all, first_point_above(*c, steps, start, level - 3.0, 3.0,
                                                    "Found {:.1f} dB point for sub @ {:.1f} Hz"));
        p0_all = std::max(p0_all, first_point_above(*c, steps, start, level, 0.0,
                                                    "Found {:.1f} dB point for sub @ {:.1f} Hz"));
    }

    out.fx = freq_t::rounded(lp_hz);
    // The same test for flat as for full-range speakers. No order is fitted then, and equalizing
    // may start where the curves reach the level.
    if (p3_all == 15.0 && 15.0 * quarter_octave_up > p0_all) {
        out.high_pass_order_ordinal = subwoofer_info_t::flat;
        out.high_pass_freq = 15;
        out.min_eq_freq = freq_t::rounded(p0_all);
        return;
    }
    const freq_t hp = freq_t::rounded(p3_all);
    const section_model section = lowpass_model(lp_hz, fs);
    candidate_search<std::uint32_t> orders(2);
    // Unlike the speakers' fit, this one averages absolute deviations instead of squares and goes
    // up to the fifteenth order. Its result is stored as it is, without the added one.
    for (std::uint32_t n = 1; n <= 15; ++n) {
        const rolloff slope{hp.hz, n};
        double sum = 0.0, worst = 0.0;
        std::size_t count = 0;
        for (const CCurve* c : curves) {
            const auto& x = c->m_ivIndex.values;
            const auto& v = c->m_cvData.RealVect;
            edge_walk walk{std::max(butterworth_q * hp.hz, 15.0), lp_hz};
            for (std::size_t i = 0; i < x.size(); ++i) {
                const double f = x[i];
                if (f < walk.lo || f > walk.hi)
                    continue;
                const double model = lowpass_db(section, f) + slope.db_at(f);
                if (walk.skip(x, i, [&] {
                        return model < level - 6.0 && v[i] < level - 4.0 && hp.hz / sqrt2 > walk.lo;
                    }))
                    continue;
                const double d = model - v[i];
                worst = std::max(worst, d);
                sum += std::fabs(std::min(d, 12.0));
            }
            count += walk.points(x);
        }
        orders.offer(n, count > 0 ? sum / static_cast<double>(count) : infinity, worst <= 12.0);
    }
    out.high_pass_order_ordinal = subwoofer_info_t::order_t(orders.result());
    out.high_pass_freq = hp;
    // A quarter octave below the roll-off, but not under 15 Hz: 30 Hz gives 25, while 16 Hz would
    // give 13 and is raised to 15.
    out.min_eq_freq = std::max(freq_t::rounded(hp.hz * quarter_octave_down).hz, 15u);
}

// Needs one info for each curve at the same index. With no curves, or lists of different length,
// the output is the starting room curve unchanged.
void AutoDetector::OptRoomGain(room_curve_t& out, const std::vector<const CCurve*>& curves,
                               const std::vector<speaker_info_t>& infos, double level) const {
    out = detection_start_room_curve;
    if (curves.empty() || curves.size() != infos.size())
        return;
    double best = infinity;
    double best_g = 0.0;
    // Forty-nine gains from 0 to 6 dB in steps of 0.125 dB. Only the gain varies; the shelf's
    // frequency stays that of the starting curve.
    for (int step = 0; step <= 48; ++step) {
        const double g = step * 0.125;
        const section_model shelf = shelf_model(g, out.room_gain_f_mid, fs);
        double sum = 0.0;
        std::size_t count = 0;
        for (std::size_t ci = 0; ci < curves.size(); ++ci) {
            const speaker_info_t& info = infos[ci];
            const int order = info.high_pass_order_ordinal;
            const section_model hp = highpass_model(info.fx, fs);
            // The model's magnitude at fs / 2, which sets its treble end to 0 dB. The slope of a
            // full-range speaker is not part of it.
            double norm = shelf.magnitude_at(fs / 2.0);
            double window_fx = info.fx;
            if (order == speaker_info_t::small)
                norm *= hp.magnitude_at(fs / 2.0);
            else if (order == speaker_info_t::flat)
                window_fx = 0.0;
            // The limit at 0 keeps a low stored order from wrapping to a huge unsigned number. The
            // slope is used only for stored orders of 2 and more.
            const rolloff slope{info.fx.hz, static_cast<std::uint32_t>(std::max(order - 1, 0))};
            const CCurve& c = *curves[ci];
            for (std::size_t i = 0; i < c.size(); ++i) {
                const double f = c.m_ivIndex.values[i];
                // A crossover at 80 Hz is judged from 40 to 500 Hz, a flat speaker from 15 Hz,
                // since its window_fx was set to 0.
                if (f < std::max(15.0, window_fx / 2.0) || f > 500.0)
                    continue;
                double magnitude = shelf.magnitude_at(f);
                if (order == speaker_info_t::small)
                    magnitude *= hp.magnitude_at(f);
                else if (order >= 2)
                    magnitude *= slope.magnitude_at(f);
                const double model = db_of(magnitude / norm);
                // Points where the model has dropped more than 12 dB say more about the roll-off
                // than about the room gain.
                if (model < -12.0)
                    continue;
                const double d = model + level - c.m_cvData.RealVect[i];
                sum += d * d;
                ++count;
            }
        }
        // An exact fit (no error at all) is the best fit, not one to pass over.
        if (count == 0)
            continue;
        const double e = sum / static_cast<double>(count) * room_gain_weight(g);
        if (e < best) {
            best = e;
            best_g = g;
        }
    }
    out.room_gain_level = best_g;
}

// The stored speaker order is one above the slope, so the text is made from order - 1.
void log_cust_info(named_logger& logger, const speaker_profile* profile,
                   const speaker_combination* combination, const speaker_info_t& info) {
    const int order = info.high_pass_order_ordinal;
    if (order == speaker_info_t::small)
        ZOV_INFO(logger, "{}:{} xover @ {} Hz", profile->name(), combination->name(), info.fx);
    else if (order == speaker_info_t::flat)
        ZOV_INFO(logger, "{}:{} {} [full range]", profile->name(), combination->name(), order_text(0));
    else
        ZOV_INFO(logger, "{}:{} {} @ {} Hz [full range]", profile->name(), combination->name(),
                 order_text(order - 1), info.fx);
}

// A subwoofer's order is stored without an offset, and 0 means flat.
void log_cust_info(named_logger& logger, const speaker_profile* profile,
                   const speaker_combination* combination, const subwoofer_info_t& info) {
    const int order = info.high_pass_order_ordinal;
    if (order != 0)
        ZOV_INFO(logger, "{}:{} {} @ {} Hz, fx = {} Hz", profile->name(), combination->name(),
                 order_text(order), info.high_pass_freq, info.fx);
    else
        ZOV_INFO(logger, "{}:{} {}, fx = {} Hz", profile->name(), combination->name(), order_text(0),
                 info.fx);
}

void log_room_curve(named_logger& logger, const speaker_profile* profile,
                    const customization_info& customization) {
    const room_curve_t& r = customization.room_curve;
    ZOV_INFO(logger, "{} room gain = {}", profile->name(), r.room_gain_level);
    ZOV_INFO(logger, "{} room_gain_f_mid = {}", profile->name(), r.room_gain_f_mid);
    ZOV_INFO(logger, "{} deep_bass_boost_level = {}", profile->name(), r.deep_bass_boost_level);
    ZOV_INFO(logger, "{} deep_bass_boost_fmid = {}", profile->name(), r.deep_bass_boost_fmid);
    ZOV_INFO(logger, "{} high_freq_tilt_level = {}", profile->name(), r.high_freq_tilt_level);
    ZOV_INFO(logger, "{} high_freq_tilt_freq = {}", profile->name(), r.high_freq_tilt_freq);
}

} // namespace zov

namespace zov::calculations {

namespace {

// The fallback is static because callers keep the reference, and candidates_for hands out spans
// into it.
const crossover_options& options_of(const measurement_context& context, const speaker_profile* profile,
                                    const speaker_combination* combination) {
    static const crossover_options none{};
    const crossover_options* options = context.speaker_info(profile, combination);
    return options ? *options : none;
}

// Limits the setting to 5000 Hz and rounds it to whole hertz, the 0.5 turning truncation into
// rounding: 499.6 gives 500.
unsigned highest_correction(const measurement_settings& settings) {
    return static_cast<unsigned>(std::min(settings.correction_max_hz, 5000.0) + 0.5);
}

double level_of(const level_entry& reference) {
    return reference.db_spl + reference.db_offset;
}

// Works on a copy, so the caller's curves keep their format. The detector reads RealVect as
// decibels without checking, so every entry point below converts first.
speaker_curves in_decibels(const speaker_curves& curves) {
    speaker_curves copy = curves;
    for (auto& [who, curve] : copy)
        curve.m_cvData.ToDecibels();
    return copy;
}

// The span points into `options`, which must outlive its use.
std::span<const unsigned> candidates_for(const crossover_options& options, bool full_range) {
    return full_range ? std::span<const unsigned>(options.alternate_frequency_choices)
                      : std::span<const unsigned>(options.frequency_choices);
}

} // namespace

// The pointers lead into `curves`, which must stay alive and unchanged while they are used.
// Combinations are compared by address, not by content.
std::vector<const CCurve*> select_by_combination(const speaker_curves& curves,
                                                 const speaker_combination* combination) {
    std::vector<const CCurve*> selected;
    for (const auto& [who, curve] : curves) {
        if (who->combination() == combination)
            selected.push_back(&curve);
    }
    return selected;
}

// Raises the speaker's frequency so that no gap is left above the subwoofers, and never lowers it.
// With a default of 80 Hz, a speaker at 40 goes to 80 if the largest subwoofer frequency is 120,
// but only to 60 if that is 60. A speaker at 100 stays there.
void auto_detect::meet_subwoofers(speaker_info_t& info, const crossover_options& options,
                                  freq_t largest_sub_fx) const {
    info.fx = std::max(info.fx.hz, std::min(options.default_frequency, largest_sub_fx.hz));
}

void auto_detect::operator()(customization_info& output, const speaker_curves& balanced,
                             const level_entry& reference, const speaker_profile* profile) {
    const AutoDetector detector(design_rate());
    const measurement_context& context = required_context();
    const unsigned highest = highest_correction(required_settings());
    const double level = level_of(reference);
    const speaker_curves curves = in_decibels(balanced);

    customization_info result;
    result.room_curve = detection_start_room_curve;
    const bool has_sub =
        std::any_of(curves.begin(), curves.end(), [](const auto& e) { return e.first->is_sub(); });
    freq_t largest_sub_fx{0};
    // Filled side by side, one entry per speaker that is not a subwoofer, as OptRoomGain requires.
    // A combination of two speakers thus counts twice in the room gain, with the same info.
    std::vector<const CCurve*> room_curves;
    std::vector<speaker_info_t> room_infos;

    for (const auto& [who, curve] : curves) {
        const speaker_combination* c = who->combination();
        const crossover_options& options = options_of(context, profile, c);
        const std::vector<const CCurve*> group = select_by_combination(curves, c);
        if (who->is_sub()) {
            // The fit takes in all curves of the combination, so its first subwoofer settles it
            // for the others.
            if (result.subwoofer_combination_infos.try_get(c) == nullptr) {
                subwoofer_info_t info;
                detector.OptSub(info, options.frequency_choices, group, level);
                log_cust_info(optimizer_log, profile, c, info);
                result.subwoofer_combination_infos.insert_or_assign(c, info);
                largest_sub_fx = std::max(largest_sub_fx.hz, info.fx.hz);
            }
            continue;
        }
        if (const speaker_info_t* existing = result.speaker_combination_infos.try_get(c)) {
            ZOV_INFO(optimizer_log, "Info existed. {}:{} => {}", profile->name(), c->name(), who->name());
            room_infos.push_back(*existing);
        } else {
            // A full-range fit applies only without subwoofers and where the options require a
            // crossover. It also switches candidates_for to the alternate frequencies.
            const bool full = !has_sub && options.crossover_required;
            speaker_info_t info;
            detector.OptSpkr(info, candidates_for(options, full), low_pass_q_table, group, full, highest,
                             nullptr, level, detection_start_room_curve);
            log_cust_info(optimizer_log, profile, c, info);
            result.speaker_combination_infos.insert_or_assign(c, info);
            ZOV_INFO(optimizer_log, "Info new. {}:{} => {}", profile->name(), c->name(), who->name());
            room_infos.push_back(info);
        }
        room_curves.push_back(&curve);
    }

    // Must come between the two passes: it needs the first pass's infos, and the second pass
    // models the speakers with the gain found here.
    detector.OptRoomGain(result.room_curve, room_curves, room_infos, level);
    log_room_curve(optimizer_log, profile, result);

    // Every speaker of a combination refines the same first-pass value, so
    // neither the order of the speakers nor their number moves the result.
    const dictionary<const speaker_combination*, speaker_info_t> first_pass =
        result.speaker_combination_infos;
    for (const auto& [who, curve] : curves) {
        if (who->is_sub())
            continue;
        const speaker_combination* c = who->combination();
        const speaker_info_t& previous = first_pass.at(c);
        const crossover_options& options = options_of(context, profile, c);
        const bool full = !has_sub && options.crossover_required;
        speaker_info_t info;
        detector.OptSpkr(info, candidates_for(options, full), low_pass_q_table,
                         select_by_combination(curves, c), full, highest, &previous, level,
                         result.room_curve);
        log_cust_info(optimizer_log, profile, c, info);
        result.speaker_combination_infos.insert_or_assign(c, info);
    }

    // Done after the refinement, so the raised frequency does not enter the geometric mean with
    // the first pass.
    if (has_sub) {
        for (auto& [c, info] : result.speaker_combination_infos) {
            if (c->is_sub())
                continue;
            meet_subwoofers(info, options_of(context, profile, c), largest_sub_fx);
            log_cust_info(optimizer_log, profile, c, info);
        }
    }
    // Written only at the end, so an exception on the way leaves the caller's output as it was.
    output = std::move(result);
}

// Fits the gain alone, for speaker infos that are already settled. Each speaker's combination must
// be in `speaker_infos`, because at() throws for a missing one.
void auto_detect::fit_room_gain(room_curve_t& output, const speaker_curves& curves,
                                const level_entry& reference,
                                const dictionary<const speaker_combination*, speaker_info_t>& speaker_infos) {
    const speaker_curves db = in_decibels(curves);
    std::vector<const CCurve*> room_curves;
    std::vector<speaker_info_t> room_infos;
    for (const auto& [who, curve] : db) {
        if (who->is_sub())
            continue;
        room_infos.push_back(speaker_infos.at(who->combination()));
        room_curves.push_back(&curve);
    }
    AutoDetector(design_rate()).OptRoomGain(output, room_curves, room_infos, level_of(reference));
}

// A single pass for one combination, with the caller's room curve and no previous value to average
// with. Whether subwoofers exist is read from `subwoofer_infos`, not from the curves.
void auto_detect::detect_speaker(
    speaker_info_t& output, const speaker_curves& curves,
    const dictionary<const speaker_combination*, subwoofer_info_t>& subwoofer_infos,
    const level_entry& reference, const room_curve_t& room, const speaker_profile* profile,
    const speaker_combination* combination) {
    const crossover_options& options = options_of(required_context(), profile, combination);
    const bool full = subwoofer_infos.empty() && options.crossover_required;
    const speaker_curves db = in_decibels(curves);
    speaker_info_t info;
    AutoDetector(design_rate())
        .OptSpkr(info, candidates_for(options, full), low_pass_q_table,
                 select_by_combination(db, combination), full, highest_correction(required_settings()),
                 nullptr, level_of(reference), room);
    log_cust_info(optimizer_log, profile, combination, info);
    if (!subwoofer_infos.empty()) {
        freq_t largest{0};
        for (const auto& [c, sub] : subwoofer_infos)
            largest = std::max(largest.hz, sub.fx.hz);
        meet_subwoofers(info, options, largest);
        log_cust_info(optimizer_log, profile, combination, info);
    }
    output = info;
}

// Detects everything anew and then puts existing choices back. Combinations found only in
// `existing` are dropped, and those found only in the curves keep their detected values.
void detect_customization::operator()(customization_info& output, const customization_info* existing,
                                      const speaker_curves& balanced, const level_entry& reference,
                                      const speaker_profile* profile) {
    customization_info detected;
    auto_detect detect(args());
    detect(detected, balanced, reference, profile);
    if (existing != nullptr) {
        // The whole room curve is kept, including a gain that the detection has just fitted
        // differently.
        detected.room_curve = existing->room_curve;
        for (auto& [c, info] : detected.subwoofer_combination_infos) {
            if (const subwoofer_info_t* mine = existing->subwoofer_combination_infos.try_get(c))
                info = *mine;
        }
        // True only if there were subwoofers before and the curves now have none. The affected
        // speakers then keep the result of the new full-range fit.
        const bool subwoofers_gone =
            !existing->subwoofer_combination_infos.empty() && detected.subwoofer_combination_infos.empty();
        for (auto& [c, info] : detected.speaker_combination_infos) {
            const speaker_info_t* mine = existing->speaker_combination_infos.try_get(c);
            if (mine == nullptr)
                continue;
            // A crossover to subwoofers that are gone is no choice to keep.
            if (subwoofers_gone && options_of(required_context(), profile, c).crossover_required &&
                mine->high_pass_order_ordinal == speaker_info_t::small)
                continue;
            info = *mine;
        }
    }
    output = std::move(detected);
}

// Each profile with curves must also have levels, because at() throws otherwise.
target_customizations_map detect_customizations::operator()(const target_customizations_map& existing,
                                                            const curves_per_profile& balanced,
                                                            const levels_per_profile& levels) {
    // Profiles without curves keep what they had.
    target_customizations_map result = existing;
    for (const auto& [profile, curves] : balanced) {
        const levels_t& profile_levels = levels.at(profile);
        // The entry is emptied here, so the earlier choices are read from `existing` and not from
        // `result`.
        customization_info& out = result.insert_or_assign(profile, customization_info{});
        detect_customization detect(args());
        detect(out, existing.try_get(profile), curves, profile_levels.reference_level, profile);
    }
    return result;
}

} // namespace zov::calculations
