#pragma once
// A profile for the Targets pages: two front speakers rolling off at 60 Hz,
// a centre combination without measurements and one subwoofer, at a 75 dB
// reference, on a device that offers one crossover list for "Small" and
// another for the other slopes.

#include <cmath>
#include <vector>

#include "calculations/persisted_file.h"
#include "core/sampling_frequency.h"
#include "core/speaker.h"
#include "core/speaker_combination.h"
#include "core/speaker_profile.h"
#include "core/worker_threadpool.h"
#include "qml_cpp/base/gui_thread_context.h"
#include "qml_cpp/binders/targets_binder.h"
#include "tests/support/device/test_profile.h"

namespace zov3_qml_cpp::targets_testing {

class crossover_context : public zov::testing::test_measurement_context {
public:
    std::unique_ptr<zov::measurement_context> clone() const override {
        return std::make_unique<crossover_context>(*this);
    }
    const zov::crossover_options* speaker_info(const zov::speaker_profile*,
                                               const zov::speaker_combination*) const override {
        return &options;
    }
    bool accepts_speaker(const zov::speaker_profile*, const zov::speaker_combination* c) const override {
        return c != zov::basic_speaker_combination::centers();
    }
    // "Small" list first, the other slopes' list second.
    zov::crossover_options options{false, {40, 60, 80, 120}, {40, 60, 70, 80, 100, 150}, 80};
};

// |H| of a high-pass (or low-pass) of order `order` at `corner` Hz, at `level` dB.
inline zov::CCurve response(const char* name, double level, double corner, int order, bool low_pass) {
    std::vector<double> hz, magnitude, phase;
    for (double f = 10.0; f <= 24000.0; f *= std::exp2(1.0 / 24.0)) {
        const double r = low_pass ? f / corner : corner / f;
        hz.push_back(f);
        magnitude.push_back(std::pow(10.0, level / 20.0) / std::sqrt(1.0 + std::pow(r, 2.0 * order)));
        phase.push_back(0.0);
    }
    zov::CCurve curve(hz.size(), 0, zov::CCurveValues::magnitude_phase_format, magnitude.data(), phase.data(),
                      hz.data());
    curve.m_Text = name;
    return curve;
}

// The GUI-thread context, installed for as long as it exists.
struct installed_context {
    installed_context() : previous(gui_context) { gui_context = &gui; }
    ~installed_context() { gui_context = previous; }

    context gui;
    context* previous;
};

struct targets_inputs {
    targets_inputs() {
        settings.sampling_frequencies = {zov::basic_sampling_frequency::fs_48k()};
        settings.speaker_combinations = {fronts, centers, subs};
        settings.speakers = {left, right, center, sub};
        document.current_profile = profile;
        auto& curves = document.balanced_curves[profile];
        curves.insert_or_assign(left, response("Front Left", 75.0, 60.0, 2, false));
        curves.insert_or_assign(right, response("Front Right", 74.0, 60.0, 2, false));
        curves.insert_or_assign(sub, response("Subwoofer 1", 76.0, 110.0, 4, true));
        auto& levels = document.levels[profile];
        levels.reference_level = {75.0, 0.0};
        for (const zov::speaker* who : {left, right, sub})
            levels.speaker_level.insert_or_assign(who, zov::level_entry{75.0, 0.0});
        // A room curve the user shaped, away from where the detection starts.
        customization.room_curve = {zov::freq_t{40}, 2.0, zov::freq_t{250}, 4.0, zov::freq_t{2000}, -1.5};
        // "2nd" at 70 Hz; the centre as it was stored, never detected again.
        customization.speaker_combination_infos.insert_or_assign(
            fronts, zov::speaker_info_t{70, static_cast<zov::speaker_info_t::order_t>(3), 1.29, 20000});
        customization.speaker_combination_infos.insert_or_assign(
            centers, zov::speaker_info_t{100, static_cast<zov::speaker_info_t::order_t>(4), 0.8, 10000});
        customization.subwoofer_combination_infos.insert_or_assign(
            subs, zov::subwoofer_info_t{120, zov::subwoofer_info_t::flat, 100, 90});
    }

    graph_settings_bind_result bind() {
        return bind_targets(args, nullptr, document, customization, phase_filters, legend);
    }

    const zov::speaker_profile* profile = zov::basic_speaker_profile::profile_1();
    const zov::speaker_combination* fronts = zov::basic_speaker_combination::fronts();
    const zov::speaker_combination* centers = zov::basic_speaker_combination::centers();
    const zov::speaker_combination* subs = zov::basic_speaker_combination::subwoofer_1();
    const zov::speaker* left = zov::basic_speaker::front_left();
    const zov::speaker* right = zov::basic_speaker::front_right();
    const zov::speaker* center = zov::basic_speaker::center();
    const zov::speaker* sub = zov::basic_speaker::subwoofer_1();

    installed_context gui;
    zov::measurement_settings settings = zov::common_measurement_settings(0, 2.0, 20000.0);
    crossover_context measurement_context;
    zov::calculations::calculator_base_args args{&pool, nullptr, &settings, &measurement_context};
    zov::persisted_file document;
    zov::customization_info customization;
    phase_filters_t phase_filters;
    qgraph_legend legend;
    // Last, so that it has stopped before anything its jobs read goes.
    zov::worker_threadpool pool{2, std::chrono::milliseconds(200)};
};

} // namespace zov3_qml_cpp::targets_testing
