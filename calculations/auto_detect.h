#pragma once
// Proposes a profile's target customization from its balanced curves: the
// crossover or roll-off and top-end Q of each main-speaker combination, the
// low-pass and high-pass of each subwoofer combination, and the room gain.
// Each proposal is the candidate whose model curve fits the measurements best;
// the log lines are the only trace of the decisions.

#include <span>
#include <vector>

#include "calculations/calculator_base.h"
#include "calculations/customization_info.h"
#include "calculations/levels_t.h"
#include "calculations/speaker_curves.h"

namespace zov {

class AutoDetector {
public:
    explicit AutoDetector(double sample_rate) : fs(sample_rate) {}

    // The curves are in decibels; `level` is the profile's reference level.
    void OptSpkr(speaker_info_t& out, std::span<const unsigned> candidates, std::span<const double> q_table,
                 const std::vector<const CCurve*>& curves, bool full_range, unsigned highest,
                 const speaker_info_t* previous, double level, const room_curve_t& room) const;
    void OptSub(subwoofer_info_t& out, std::span<const unsigned> candidates,
                const std::vector<const CCurve*>& curves, double level) const;
    // One info per curve; a count that differs leaves the default room curve.
    void OptRoomGain(room_curve_t& out, const std::vector<const CCurve*>& curves,
                     const std::vector<speaker_info_t>& infos, double level) const;

    static double crossover_score(double e, double fc, double dmax, double wdmax, double avg10);
    // The earliest candidate at the smallest distance from f; f itself without candidates.
    static freq_t nearest_candidate(std::span<const unsigned> candidates, double f);
    // How much a room gain of g dB is held against its fit: 1 at 3 dB, more away from it.
    static double room_gain_weight(double g);

    double fs;

private:
    void fit_top_end(speaker_info_t& out, std::span<const double> q_table,
                     const std::vector<const CCurve*>& curves, double level) const;
};

void log_cust_info(named_logger& logger, const speaker_profile* profile,
                   const speaker_combination* combination, const speaker_info_t& info);
void log_cust_info(named_logger& logger, const speaker_profile* profile,
                   const speaker_combination* combination, const subwoofer_info_t& info);
void log_room_curve(named_logger& logger, const speaker_profile* profile,
                    const customization_info& customization);

} // namespace zov

namespace zov::calculations {

// The curves whose speaker belongs to the combination, in order.
std::vector<const CCurve*> select_by_combination(const speaker_curves& curves,
                                                 const speaker_combination* combination);

class auto_detect : public calculator_base {
public:
    using calculator_base::calculator_base;

    void operator()(customization_info& output, const speaker_curves& balanced, const level_entry& reference,
                    const speaker_profile* profile);
    // The default room curve with the room gain fitted to the main speakers;
    // a main speaker whose combination has no info throws std::out_of_range.
    void fit_room_gain(room_curve_t& output, const speaker_curves& curves, const level_entry& reference,
                       const dictionary<const speaker_combination*, speaker_info_t>& speaker_infos);
    // One combination again, with the profile's room curve and subwoofers.
    void detect_speaker(speaker_info_t& output, const speaker_curves& curves,
                        const dictionary<const speaker_combination*, subwoofer_info_t>& subwoofer_infos,
                        const level_entry& reference, const room_curve_t& room,
                        const speaker_profile* profile, const speaker_combination* combination);

private:
    // The crossover a bass-managed speaker needs to meet its subwoofers.
    void meet_subwoofers(speaker_info_t& info, const crossover_options& options, freq_t largest_sub_fx) const;
};

// The detection with the user's earlier choices of the profile kept.
class detect_customization : public calculator_base {
public:
    using calculator_base::calculator_base;
    void operator()(customization_info& output, const customization_info* existing,
                    const speaker_curves& balanced, const level_entry& reference,
                    const speaker_profile* profile);
};

// detect_customization for every profile of the curves; a profile without
// levels throws std::out_of_range.
class detect_customizations : public calculator_base {
public:
    using calculator_base::calculator_base;
    target_customizations_map operator()(const target_customizations_map& existing,
                                         const curves_per_profile& balanced,
                                         const levels_per_profile& levels);
};

} // namespace zov::calculations
