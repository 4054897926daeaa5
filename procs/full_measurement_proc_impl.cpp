/*
 * Runs a measurement session on its own task: it opens the session on the device, checks levels,
 * measures delays and then works through the plan. For each entry the screen is prompted, a sweep
 * is recorded, and the response is smoothed, reduced to a sensitivity and handed to the screen.
 * The plan's cursor and the sweep level are shared by these steps, so a level check can already
 * settle an entry of the plan. Network and audio failures are reported and tried again rather than
 * ending the run, and a pause arrives as an exception that the measuring loops catch.
 */
#include "procs/full_measurement_proc_impl.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "calculations/level_conversions.h"
#include "core/curve_writer.h"
#include "core/time_source.h"

namespace zov {

ZOV_DEFINE_LOGGER(full_measurement_proc_impl_log, "MEASUREMENT");

namespace {

constexpr int recorder_attempts = 4;
constexpr auto poll_interval = std::chrono::milliseconds(50);

// A response the recorder accepted but that holds no usable number is treated
// as a poor recording: a level or a curve made of it would poison the session.
bool usable(const CCurve& curve) {
    // Needs its own test, because all_of is true for an empty range and would let an empty curve
    // through.
    if (curve.size() == 0)
        return false;
    const auto finite = [](double v) { return std::isfinite(v); };
    return std::all_of(curve.m_cvData.RealVect.begin(), curve.m_cvData.RealVect.end(), finite) &&
           std::all_of(curve.m_cvData.ImagVect.begin(), curve.m_cvData.ImagVect.end(), finite);
}

} // namespace

// The context is cloned, so level changes during the run stay in this object's copy. The
// initializers use holder, the base's member, because h has been moved from by then. The count in
// remaining is taken from plan, so plan has to be declared before it.
full_measurement_proc_impl::full_measurement_proc_impl(std::shared_ptr<connection_holder> h,
                                                       std::shared_ptr<microphone_handle> mic,
                                                       const measurement_context& ctx, const file& document,
                                                       const speaker_profile* p,
                                                       const speaker_measurements& measurements,
                                                       const speaker_delays& delays, bool measure_delays)
    : async_pauseable_base(std::move(h), network_failure, full_measurement_proc_impl_log),
      context(ctx.clone()), profile(p), level_manager(holder->profile->make_auto_level_manager(ctx)),
      microphone(std::move(mic)),
      plan(document.pending_measurements(p, measurements, true, delays, measure_delays)),
      delay_plan(document.pending_measurements(p, {}, false, delays, measure_delays)),
      remaining(static_cast<unsigned>(plan.size())), settings(holder->profile->measurement_settings()),
      sweep_level_offset(ctx.chirp_level_offset()) {
    // Collects each speaker once, in the order of the plan: entries for L, R, L and S give L, R,
    // S. An empty plan leaves the list empty, which is what lets the level checks skip their work.
    for (const auto& entry : plan)
        if (std::find(level_speakers.begin(), level_speakers.end(), entry.speaker) == level_speakers.end())
            level_speakers.push_back(entry.speaker);
    ZOV_INFO(full_measurement_proc_impl_log, "full_measurement_proc_impl()");
}

full_measurement_proc_impl::~full_measurement_proc_impl() {
    // The task uses this object's members, so it has to end here, before they are destroyed.
    end_task_for_destruction("~full_measurement_proc_impl()");
}

void full_measurement_proc_impl::start_measuring(callbacks&& cb) {
    // Tested before anything is moved, so a call during a run leaves the running callbacks and the
    // caller's cb as they were.
    if (token.state() != progress_token::state_idle)
        return;
    on_prompt = std::move(cb.on_prompt);
    on_error = std::move(cb.on_error);
    on_paused = std::move(cb.on_paused);
    on_canceled = std::move(cb.on_canceled);
    on_complete = std::move(cb.on_complete);
    on_frequency_range = std::move(cb.on_frequency_range);
    on_relative_delay = std::move(cb.on_relative_delay);
    on_measurement = std::move(cb.on_measurement);
    // Started last, since the task reads the callbacks stored above.
    start_async_task([this] { return body(); });
}

last_report full_measurement_proc_impl::body() {
    // Kept apart: the release empties on_error before an unexpected failure is told.
    error_callback report_failure = on_error;
    try {
        // Lives inside the try block, so the callbacks are dropped and the session is ended before
        // the handler below builds its report.
        type_erased_guard release([this] { release_run(); });
        holder->helper.hook = token.make_hook();

        const target_profile& device = *holder->profile;
        // A reconnection runs the session's start commands again.
        if (!holder->helper.start_session(device.control_commands(true, true, context.get()),
                                          device.control_commands(false, true, context.get()))) {
            // There is no second start_session call: a successful reconnection has already run the
            // start commands. The token is checked first, so the loop can be left while the device
            // stays away.
            do {
                token.check();
                ZOV_ERROR(full_measurement_proc_impl_log,
                          "Critical network error - couldn't prepare for measurement");
                report_error(network_failure, std::string{});
            } while (!holder->helper.reconnect());
        }

        // The levels come first because the later steps play their sweeps at the level settled
        // here.
        do_level_checks();
        do_distance_checks();
        measure_positions();

        token.commit();
        ZOV_INFO(full_measurement_proc_impl_log, "Measurement was successful");
        // The report is built from on_complete before the guard runs and empties it.
        return report_at_end(on_complete);
    } catch (const std::exception& e) {
        ZOV_ERROR(full_measurement_proc_impl_log, "measurement failed: {}", e.what());
        mark_failed();
        return report_at_end(report_failure, network_failure, error_argument{std::string{}});
    }
}

void full_measurement_proc_impl::release_run() {
    on_frequency_range = nullptr;
    on_prompt = nullptr;
    on_error = nullptr;
    on_complete = {};
    on_measurement = nullptr;
    on_paused = nullptr;
    on_relative_delay = nullptr;
    // The hook is removed before the session ends, so a pending cancel or pause cannot interrupt
    // the closing commands.
    holder->helper.hook = {};
    // Runs from a guard's destructor, possibly while another exception unwinds, where a second one
    // leaving it would end the program.
    try {
        holder->helper.end_session();
    } catch (const std::exception& e) {
        ZOV_ERROR(full_measurement_proc_impl_log, "couldn't end the measurement session: {}", e.what());
    }
}

std::unique_ptr<audio_recorder> full_measurement_proc_impl::make_started_recorder() {
    auto recorder = make_single_shot_audio_recorder(*settings, recorder_attempts, true, microphone);
    // Returns only with a running recorder; each failed start is reported before the next try.
    while (!recorder->start())
        report_error(audio_capture_failure, std::string{});
    if (on_frequency_range)
        on_frequency_range(recorder->frequency_range());
    return recorder;
}

void full_measurement_proc_impl::measure_positions() {
    auto recorder = make_started_recorder();
    // A pause before an entry was measured leaves it at the cursor, so the
    // loop prompts it again instead of going past it.
    while (remaining > 0) {
        // A copy of the entry, as handle_measurement moves the cursor on before it hands the entry
        // to the screen.
        const measurement_info entry = plan[next_entry];
        try {
            const region_of_room region = context->room_region(entry.profile, entry.speaker);
            token.check();
            prompt_position(entry, region);
            handle_measurement(*recorder, entry, context->chirp_level_offset());
            // A pause found here comes after the cursor moved, so the finished entry is not
            // measured again.
            token.check();
        } catch (const progress_token::paused&) {
            token.resume_after_pause();
            post(on_paused);
        }
    }
}

// Shows the entry to the screen and blocks until the token completes the wait. Curves written
// afterwards carry the names of the entry's profile, speaker and position.
void full_measurement_proc_impl::prompt_position(const measurement_info& info, region_of_room region) {
    auto reply = std::make_shared<one_shot<void>>();
    // The wait is registered before the prompt is posted, or a quick answer could arrive with
    // nothing there to receive it. The reply is shared so that it lives as long as the token's
    // callback.
    token.enter_wait([reply] { reply->complete(); });
    post(on_prompt, info, region);
    reply->wait();
    token.leave_wait();
    curve_writer->SetPrefix(
        fmt::format("{} {} {}", info.profile->name(), info.speaker->name(), info.position->name()));
}

// Moves the cursor only when the measured entry is the next one. A level check of that entry
// counts as its measurement, while a repeat or an entry further on leaves the plan alone. The test
// of remaining comes first and keeps the index inside the plan.
void full_measurement_proc_impl::advance_plan(const measurement_info& info) {
    if (remaining != 0 && plan[next_entry] == info) {
        --remaining;
        ++next_entry;
    }
}

double full_measurement_proc_impl::handle_measurement(audio_recorder& recorder, const measurement_info& info,
                                                      double offset) {
    CCurve curve = capture_measurement(recorder, info.speaker, offset);
    curve.Smooth(12, 100);
    const bool sub = info.speaker->is_sub();
    // Taken from the smoothed curve while it is still linear; after ToDecibels the RMS would be
    // formed from decibel values. Subwoofers are judged from 30 to 200 Hz, other speakers from 300
    // to 3000 Hz.
    const double sensitivity =
        calculations::to_db(sub ? curve.RmsBetween(30.0, 200.0) : curve.RmsBetween(300.0, 3000.0));
    ZOV_INFO(full_measurement_proc_impl_log, "sensitivity = {}", sensitivity);
    curve.m_cvData.ToDecibels();
    advance_plan(info);
    // The call waits for the callback, so the local curve is still alive while the screen reads
    // it.
    if (on_measurement)
        dispatch_sync(dispatcher, on_measurement, info, curve, sensitivity);
    return sensitivity;
}

void full_measurement_proc_impl::report_network_failure_until_reconnected(const std::string& text) {
    do
        report_error(network_failure, text);
    while (!holder->helper.reconnect());
}

// Sends the same generator again after each reconnection and returns only when it went through.
void full_measurement_proc_impl::run_until_sent(command_generator& gen, const char* what) {
    while (!holder->helper.execute_commands(&gen)) {
        do {
            ZOV_ERROR(full_measurement_proc_impl_log, "{}", what);
            report_error(network_failure, std::string{});
        } while (!holder->helper.reconnect());
    }
}

void full_measurement_proc_impl::stop_sweep_quietly(bool delay_mode) {
    // It also runs while a cancel or pause unwinds: the token would throw that
    // again from a transport's wait (a reconnection), so the stop runs unhooked.
    auto& helper = holder->helper;
    // The exchange empties the hook at once, and the guard puts it back on every way out. It
    // stands outside the try block, so the hook is still off while the exceptions below are
    // handled.
    type_erased_guard rehook(
        [&helper, hook = std::exchange(helper.hook, {})]() mutable { helper.hook = std::move(hook); });
    try {
        auto stop = holder->profile->chirp_commands(*context, basic_speaker::none(), delay_mode);
        auto restore = helper.push_settings({.progress = {}, .retry = false, .reconnect = true});
        helper.execute_commands(stop.get());
    } catch (const std::exception& e) {
        // Nothing may escape, because a guard's destructor calls this method. The result of the
        // stop is ignored for the same reason: the caller has no way to act on it.
        ZOV_ERROR(full_measurement_proc_impl_log, "couldn't stop the sweep: {}", e.what());
    } catch (...) {
        ZOV_ERROR(full_measurement_proc_impl_log, "couldn't stop the sweep");
    }
}

// Plays the sweep and polls the recorder until it has a usable response. The inner loop repeats
// poor or failed recordings, and the outer one starts afresh after a pause, with newly made
// commands.
CCurve full_measurement_proc_impl::capture_measurement(audio_recorder& recorder, const speaker* who,
                                                       double offset) {
    static constexpr const char* start_failed =
        "Critical network error - couldn't send start measurement commands to target";
    for (;;) {
        try {
            auto start = holder->profile->chirp_commands(*context, who, false);
            auto stop = holder->profile->chirp_commands(*context, basic_speaker::none(), false);
            run_until_sent(*start, start_failed);
            bool stopped = false;
            // Stops the sweep when a pause, a cancel or an error leaves the block early. The flag
            // is captured by reference and so is declared before the guard.
            type_erased_guard quiet([this, &stopped] {
                if (!stopped)
                    stop_sweep_quietly(false);
            });
            const std::function<void()> on_recorded = [this] { stop_sweep_quietly(false); };
            CCurve result;
            for (;;) {
                int r = capture_buffer_helper(recorder, result, who, offset, on_recorded);
                if (r == response_ready && usable(result))
                    break;
                if (r == response_ready) {
                    ZOV_ERROR(full_measurement_proc_impl_log,
                              "the recorder's response holds no usable values");
                    // A response without usable numbers takes the path of a rejected recording: it
                    // is reported and the sweep is played again.
                    r = rejected;
                }
                // This result is only posted and the next try follows at once, whereas a rejected
                // recording goes through report_error.
                if (r == rejected_may_retry)
                    post(on_error, noisy_measurement, error_argument{std::string{}});
                stop_sweep_quietly(false);
                if (r == rejected)
                    report_error(audio_quality_failure, std::string{});
                // What is left is a failure of the recorder itself, so it has to be started again
                // before the next sweep.
                if (r != rejected_may_retry && r != rejected) {
                    do {
                        ZOV_ERROR(full_measurement_proc_impl_log,
                                  "Critical audio setup error - couldn't capture audio");
                        report_error(audio_capture_failure, std::string{});
                    } while (!recorder.start());
                }
                run_until_sent(*start, start_failed);
            }
            run_until_sent(*stop,
                           "Critical network error - couldn't send stop measurement commands to target");
            // Set only after the stop was sent, so an exception during the sending still leaves
            // the guard to stop the sweep.
            stopped = true;
            return result;
        } catch (const progress_token::paused&) {
            // The guard has already run during unwinding, so the sweep is silent while the pause
            // lasts.
            token.resume_after_pause();
            report_error(measurement_paused, std::string{});
        }
    }
}

int full_measurement_proc_impl::capture_buffer_helper(audio_recorder& recorder, CCurve& curve,
                                                      const speaker* who, double offset,
                                                      const std::function<void()>& on_recorded) {
    ZOV_INFO(full_measurement_proc_impl_log, "Waiting for audio buffer...");
    int r = recording_incomplete;
    do {
        token.check();
        sleep_for(poll_interval);
        // Checked again after the sleep, so a cancel or pause that came meanwhile is seen before
        // the recorder is polled.
        token.check();
        r = recorder.poll_for_fr(curve, who, offset, on_recorded, nullptr);
    } while (r == recording_incomplete);
    ZOV_INFO(full_measurement_proc_impl_log, "{}", r == response_ready ? "done." : "error.");
    return r;
}

std::unique_ptr<full_measurement_proc> make_full_measurement_proc(
    std::shared_ptr<connection_holder> holder, std::shared_ptr<microphone_handle> microphone,
    const measurement_context& context, const file& document, const speaker_profile* profile,
    const speaker_measurements& measurements, const speaker_delays& delays, bool measure_delays) {
    return std::make_unique<full_measurement_proc_impl>(std::move(holder), std::move(microphone), context,
                                                        document, profile, measurements, delays,
                                                        measure_delays);
}

} // namespace zov
