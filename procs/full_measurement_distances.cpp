// The relative delays of the full measurement: one recording holds a sweep
// through the reference speaker followed by one through the measured speaker;
// the difference of their arrivals is the delay.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>

#include "audio/capture.h"
#include "audio/single_shot.h"
#include "core/named_logger.h"
#include "core/time_source.h"
#include "dsp/biquad_section.h"
#include "dsp/engine/dsp_engine.h"
#include "dsp/sweep_analysis.h"
#include "procs/full_measurement_proc_impl.h"

namespace zov {

ZOV_DEFINE_LOGGER(full_measurement_distances_log, "MEASUREMENT");

namespace {

constexpr double capture_input_level_db = 12.0;
// The loudness window is the response length divided by this, so a subwoofer gets the wider one:
// 65536 samples give a window of 6553 for a subwoofer and 4096 for another speaker.
constexpr unsigned subwoofer_divisor = 10;
constexpr unsigned speaker_divisor = 16;

// Seconds to whole milliseconds, truncated.
std::chrono::milliseconds to_ms(double seconds) {
    return std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000.0));
}

// Band-limits a copy of the recording and finds the two sweeps in it.
CDSPEngine::chirp_pair locate_sweeps(std::vector<double> samples, const speaker* a, const speaker* b,
                                     const measurement_settings& settings) {
    const double rate = settings.sample_rate;
    // The mean goes first because the filters start from a zero state: a constant offset would hit
    // them as a step and ring through the start of the recording.
    CDSPEngine::remove_mean(static_cast<int>(samples.size()), samples.data());
    // One subwoofer in the pair is enough to choose the low band, since both sweeps are searched
    // in a single filtered buffer.
    const bool sub = a->is_sub() || b->is_sub();
    const double lo = sub ? 5.0 : 300.0;
    const double hi = sub ? 1000.0 : 3000.0;

    const auto high = response_models::butterworth_pole_pair(lo, rate);
    // The gain scales the section to 1 at half the sample rate, where the numerator sums to 4 *
    // gh. The low-pass does the same at 0 Hz with 4 * gl. Both sections take c2 before c1.
    const double gh = (1.0 - high.c1 + high.c2) / 4.0;
    const response_models::biquad_section high_pass{gh, -2.0 * gh, gh, high.c2, high.c1};
    const auto low = response_models::butterworth_pole_pair(hi, rate);
    const double gl = (1.0 + low.c1 + low.c2) / 4.0;
    const response_models::biquad_section low_pass{gl, 2.0 * gl, gl, low.c2, low.c1};
    // Running each section twice doubles the slope at both band edges. The state is cleared for
    // every run, as the memory of one filter means nothing to the next. The delay the filters add
    // is the same for both sweeps.
    for (const auto& section : {high_pass, high_pass, low_pass, low_pass}) {
        std::array<double, 2> state{};
        response_models::run_biquads(samples.data(), samples.size(), {&section, 1}, state);
    }
    return CDSPEngine::FindConsecutiveWindowedLogChirps(samples.data(), static_cast<uint32_t>(samples.size()),
                                                        settings.sweep_length, settings.sweep_start_hz,
                                                        settings.sweep_end_hz, lo, hi);
}

// The capture gets a raw pointer to the stream, so the stream has to outlive it.
std::unique_ptr<mini_pals::acap::capture> open_capture(const std::shared_ptr<microphone_handle>& microphone,
                                                       mini_pals::acap::single_shot& stream, int rate) {
    return mini_pals::acap::make_capture(microphone, &stream, rate, capture_input_level_db);
}

} // namespace

// Finds where the energy of a response begins by asking for the loudest window at five slightly
// different widths and averaging the middle three answers, so that one stray result at either end
// cannot move the arrival.
size_t arrival_index(const CCurve& response, unsigned divisor) {
    const size_t n = response.size();
    const size_t window = n / divisor;
    CCurveValues values = response.m_cvData;
    values.ToComplex();
    std::array<size_t, 5> found{};
    for (size_t k = 0; k < found.size(); ++k) {
        // The rotation works in the buffer it is given, so every width starts from a fresh copy.
        // With a window of 4096 the widths are 4096, 4106, 4116, 4126 and 4136.
        std::vector<double> samples = values.RealVect;
        const auto w =
            static_cast<size_t>((1.0 + 0.0025 * static_cast<double>(k)) * static_cast<double>(window));
        found[k] = CDSPEngine::rotate_to_loudest_window(samples.data(), n, w);
    }
    std::sort(found.begin(), found.end());
    // Sorted results of 100, 102, 103, 104 and 900 give 309 / 3 = 103; the division drops any
    // fraction.
    return (found[1] + found[2] + found[3]) / 3;
}

// Cuts two adjacent blocks of one sweep length from the recording, divides each by the reference
// spectrum to get an impulse response, and compares the arrivals within the blocks. The result is
// positive when b arrives later than a and negative when it arrives earlier.
double full_measurement_proc_impl::extract_relative_delay(const CCurve& reference, const CCurve& recording,
                                                          const speaker* a, const speaker* b, uint32_t first,
                                                          uint32_t second) const {
    const int64_t length = settings->sweep_length;
    // The sum is widened to 64 bits, since two 32-bit positions could wrap. Positions 100000 and
    // 165536 give 265536 / 96000 - 1.36533, about 1.4007.
    const double cut = static_cast<double>(uint64_t{first} + second) * (1.0 / 96000.0) - 1.3653333333333333;
    const auto i = static_cast<int64_t>(CCurve::find_x_index(recording, cut));
    const auto impulse = [&](int64_t start) {
        CCurve spectrum = recording.Splice(start, length).ToFrequencyDomain();
        CCurve divisor = reference;
        spectrum.Divide(divisor);
        return spectrum.ToTimeDomain();
    };
    const CCurve ia = impulse(i);
    // The second block starts exactly one sweep length after the first, so the common start drops
    // out of the difference and only the relative delay is left.
    const CCurve ib = impulse(i + length);
    const size_t arrival_a = arrival_index(ia, a->is_sub() ? subwoofer_divisor : speaker_divisor);
    const size_t arrival_b = arrival_index(ib, b->is_sub() ? subwoofer_divisor : speaker_divisor);
    // Both indexes are unsigned and are converted before the subtraction, or an earlier b would
    // wrap. Arrivals of 1000 and 1096 at 48000 Hz give 2.0 ms.
    const double delay = (static_cast<double>(arrival_b) - static_cast<double>(arrival_a)) * 1000.0 /
                         static_cast<double>(settings->sample_rate);
    ZOV_INFO(full_measurement_distances_log, "{} leads {} by {:0.2f} ms", a->name(), b->name(), delay);
    return delay;
}

void full_measurement_proc_impl::do_distance_checks() {
    if (!settings->measures_delays || delay_plan.empty())
        return;
    // The demo source reports a delay of zero for each entry and sends nothing to the device.
    if (microphone && microphone->info().source == mini_pals::acap::source_demo) {
        for (const auto& entry : delay_plan)
            post(on_relative_delay, entry, 0.0);
        return;
    }
    const uint32_t length = settings->sweep_length;
    const auto rate = static_cast<int>(settings->sample_rate);
    const double period = static_cast<double>(length) / settings->sample_rate;
    auto& helper = holder->helper;
    const target_profile& device = *holder->profile;

    // Declared before the capture that writes into it, so that it is destroyed after it.
    mini_pals::acap::single_shot stream(3 * length);
    std::unique_ptr<mini_pals::acap::capture> capture;
    // Closes the old capture before opening another and returns only once one is open. The first
    // call passes an empty text, so nothing is reported until an attempt has failed; after that
    // the failure's text is shown before each new try.
    const auto reopen_capture = [&](std::string text) {
        capture.reset();
        for (;;) {
            if (!text.empty())
                report_error(audio_capture_failure, text);
            try {
                capture = open_capture(microphone, stream, rate);
                return;
            } catch (const mini_pals::acap::audio_capture_exception& e) {
                ZOV_ERROR(full_measurement_distances_log, "got error: {}", e.what());
                text = e.what();
            }
        }
    };
    reopen_capture({});
    sleep_for(to_ms(0.4125 * period));

    // The first entry's speaker is the reference of every take, its own included.
    const speaker* reference_speaker = delay_plan.front().speaker;
    auto start_a = device.chirp_commands(*context, reference_speaker, true);
    auto stop = device.chirp_commands(*context, basic_speaker::none(), true);
    // Retries are off during the takes: a failed send upsets the timing of the sweeps, so the loop
    // reports it and repeats the whole take instead of one command.
    auto restore = helper.push_settings({.progress = {}, .retry = false, .reconnect = true});
    const CCurve reference = fr_analysis::generate_log_sweep(length, settings->sample_rate,
                                                             settings->sweep_start_hz, settings->sweep_end_hz)
                                 .ToFrequencyDomain();

    // The stop is a best effort whose result is ignored; the take begins with another stop that is
    // checked. The caller must continue afterwards to start the take again.
    const auto network_fallback = [&](const std::string& text) {
        ZOV_ERROR(full_measurement_distances_log, "got error: {}", text);
        helper.execute_commands(stop.get());
        report_network_failure_until_reconnected(text);
    };
    const auto capture_fallback = [&](const std::string& text) {
        ZOV_ERROR(full_measurement_distances_log, "got error: {}", text);
        helper.execute_commands(stop.get());
        reopen_capture(text);
    };

    // Reported once, ahead of the loop, so a repeated check does not announce itself again.
    report_error(ready_for_relative_delays, std::string{});
    for (;;) {
        // A retried check starts from an empty list, so a speaker that now
        // lies in range is no longer listed.
        std::vector<std::pair<const speaker*, double>> out_of_range;
        const distance_reference setup = context->profile_setup(profile);
        const double reference_ms = settings->distance_units.scale_value(setup.offset, setup.unit);
        for (const auto& entry : delay_plan) {
            const speaker* b = entry.speaker;
            auto start_b = device.chirp_commands(*context, b, true);
            // Every continue below repeats the full take for the same speaker, starting with the
            // stop; only a posted delay sets done.
            bool done = false;
            while (!done) {
                if (!helper.execute_commands(stop.get())) {
                    network_fallback("failed to stop");
                    continue;
                }
                // More than one sweep period passes between the stop and the restart of the
                // stream, so a sweep still sounding does not enter the new recording. For 65536
                // samples at 48000 Hz this is 1501 ms.
                sleep_for(to_ms(1.1 * period));
                stream.restart({});
                sleep_for(std::chrono::milliseconds(500));
                prompt_position({profile, reference_speaker, entry.position},
                                context->room_region(profile, reference_speaker));
                if (!helper.execute_commands(start_a.get())) {
                    network_fallback("failed to start speaker A");
                    continue;
                }
                sleep_for(to_ms(0.3 * period));
                if (!helper.execute_commands(start_b.get())) {
                    network_fallback("failed to start speaker A");
                    continue;
                }
                sleep_for(to_ms(0.6 * period));
                prompt_position({profile, b, entry.position}, context->room_region(profile, b));
                sleep_for(to_ms(0.3 * period));
                if (!helper.execute_commands(stop.get())) {
                    network_fallback("failed to start speaker A");
                    continue;
                }
                try {
                    // The token is checked on each round, so the wait can be interrupted even if
                    // the stream never fills.
                    while (!stream.is_complete()) {
                        token.check();
                        sleep_for(std::chrono::milliseconds(100));
                    }
                } catch (const std::exception& e) {
                    ZOV_ERROR(full_measurement_distances_log, "Failed to get audio capture: {}", e.what());
                    capture_fallback(e.what());
                    continue;
                }
                std::vector<double> samples = stream.take_buffer();
                // Has to be built before locate_sweeps takes the samples over, as they must not be
                // read after the move.
                const CCurve recording =
                    CCurve::FromSamples(samples.size(), settings->sample_rate, samples.data());
                const auto pair = locate_sweeps(std::move(samples), reference_speaker, b, *settings);
                if (!pair.found) {
                    // The screen writes accept through the pointer before report_error returns.
                    // Accepting records a delay of zero; refusing leaves done false and repeats
                    // the take.
                    bool accept = false;
                    report_error(speaker_distance_failed,
                                 error_argument{err_speaker_distance_argument{
                                     &accept, "Couldn't calculate the speaker distance"}});
                    if (accept) {
                        post(on_relative_delay, entry, 0.0);
                        done = true;
                    }
                    continue;
                }
                const double delay = extract_relative_delay(reference, recording, reference_speaker, b,
                                                            pair.first, pair.second);
                const auto limits = settings->distance_units.row_in_milliseconds(setup.unit);
                // The target's limits apply to the whole distance, so the profile's own offset is
                // added first. With an offset of 10 ms, limits of 0 to 20 ms and a delay of -12
                // ms, the total of -2 ms is out of range.
                const double total = delay + reference_ms;
                if (total > limits.maximum || limits.minimum > total)
                    set_speaker_value(out_of_range, b, total);
                // The bare delay is posted, without the offset, and also when the total is out of
                // range. A repeated check posts the entry again.
                post(on_relative_delay, entry, delay);
                done = true;
            }
        }
        if (out_of_range.empty())
            break;
        std::string message = "The following speaker distances exceed the maximum supported by the target.\n";
        // The heading ends with a line break already, so one is added only between speakers. A
        // speaker that was out of range at several positions appears once, with its last such
        // total.
        for (size_t k = 0; k < out_of_range.size(); ++k) {
            const auto& [who, total] = out_of_range[k];
            if (k > 0)
                message += "\n";
            message += std::string(who->name()) + ":" +
                       format_distance(settings->distance_units,
                                       settings->distance_units.round_to_step(total, setup.unit), setup.unit);
        }
        message += "\nZOVS will switch to relative delays";
        bool accepted = false;
        report_error(relative_delay_fallback,
                     error_argument{err_speaker_distance_argument{&accepted, message}});
        // Accepting only ends the loop and keeps the delays already posted; refusing measures the
        // whole delay plan again.
        if (accepted)
            break;
    }
}

} // namespace zov
