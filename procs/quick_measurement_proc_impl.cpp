#include "procs/quick_measurement_proc_impl.h"

#include <chrono>

#include "calculations/level_conversions.h"
#include "core/time_source.h"

namespace zov {

// The quick measurement writes no log lines of its own; the base reports only
// a body that ends by an unexpected exception.
ZOV_DEFINE_LOGGER(quick_log, "MEASUREMENT");

namespace {

constexpr auto poll_interval = std::chrono::milliseconds(100);

// Subwoofers are judged over their band, every other speaker over the midrange.
double response_level_db(CCurve& response, const speaker* who) {
    const bool sub = who && who->is_sub();
    return calculations::to_db(sub ? response.RmsBetween(30.0, 200.0) : response.RmsBetween(300.0, 3000.0));
}

// Ends the helper's session without letting anything escape: it runs on the
// way out of a task, where the token may already be canceled.
void end_session_quietly(connection_helper& helper) {
    helper.hook = {};
    try {
        helper.end_session();
    } catch (...) {
        // The device keeps its session at worst.
    }
}

} // namespace

quick_measurement_proc_impl::quick_measurement_proc_impl(std::shared_ptr<connection_holder> h,
                                                         std::shared_ptr<microphone_handle> microphone,
                                                         std::function<void(err_t)> error,
                                                         std::function<void()> stopped, curve_callback curve)
    : quick_measurement_proc_impl(
          h, make_continuous_audio_recorder(*h->profile->measurement_settings(), std::move(microphone), true),
          std::move(error), std::move(stopped), std::move(curve)) {}

quick_measurement_proc_impl::quick_measurement_proc_impl(std::shared_ptr<connection_holder> h,
                                                         std::unique_ptr<audio_recorder> r,
                                                         std::function<void(err_t)> error,
                                                         std::function<void()> stopped, curve_callback curve)
    : async_pauseable_base(std::move(h), connection_lost, quick_log), on_curve(std::move(curve)),
      settings(holder->profile->measurement_settings()), recorder(std::move(r)) {
    on_error = std::move(error);
    on_canceled = std::move(stopped);
}

quick_measurement_proc_impl::~quick_measurement_proc_impl() {
    token.cancel();
    pool.wait();
}

void quick_measurement_proc_impl::prepare(std::function<void()> done) {
    start_async_task([this, done = final_callback<>(std::move(done))] { return prepare_task(done); });
}

void quick_measurement_proc_impl::cleanup(std::function<void()> done) {
    start_async_task([this, done = final_callback<>(std::move(done))] { return cleanup_task(done); });
}

void quick_measurement_proc_impl::start(bool apply_processing, const speaker_profile* profile,
                                        const speaker* who) {
    start_async_task([this, apply_processing, profile, who] {
        measure_task(apply_processing, profile, who);
        return last_report{};
    });
}

// The selectors ask before prepare has completed only by mistake: they get nothing.
std::vector<const speaker_profile*> quick_measurement_proc_impl::speaker_profiles() const {
    return context ? context->speaker_profiles() : std::vector<const speaker_profile*>{};
}

std::vector<const speaker*> quick_measurement_proc_impl::speakers(const speaker_profile* profile) const {
    return context ? context->speakers(profile) : std::vector<const speaker*>{};
}

bool quick_measurement_proc_impl::profile_flag(const speaker_profile* profile) const {
    return context && context->profile_flag(profile);
}

void quick_measurement_proc_impl::start_recorder() {
    while (!recorder->start())
        report_error(audio_failure);
}

void quick_measurement_proc_impl::run_until_sent(command_generator& commands) {
    while (!holder->helper.execute_commands(&commands))
        report_error(connection_lost);
}

last_report quick_measurement_proc_impl::prepare_task(const final_callback<>& done) {
    connection_helper& helper = holder->helper;
    const target_profile& device = *holder->profile;
    bool prepared = false;
    type_erased_guard leave([&helper, &prepared] {
        if (!prepared)
            end_session_quietly(helper);
    });
    helper.hook = token.make_hook();
    // Without start commands nothing is sent unless the connection must be made again.
    helper.start_session(nullptr, device.control_commands(false, false, nullptr));
    auto [commands, fresh] = device.pre_quick_measurement_commands();
    while (!fresh)
        report_error(quick_measure_not_supported);
    if (commands)
        run_until_sent(*commands);
    start_recorder();
    context = std::move(fresh);
    token.commit();
    prepared = true;
    helper.hook = {};
    return report_at_end(done);
}

last_report quick_measurement_proc_impl::cleanup_task(const final_callback<>& done) {
    connection_helper& helper = holder->helper;
    type_erased_guard unhook([&helper] { helper.hook = {}; });
    helper.hook = token.make_hook();
    auto release = holder->profile->control_commands(false, false, nullptr);
    helper.execute_commands(release.get());
    token.commit();
    helper.hook = {};
    return report_at_end(done);
}

void quick_measurement_proc_impl::measure_task(bool apply_processing, const speaker_profile* profile,
                                               const speaker* who) {
    connection_helper& helper = holder->helper;
    // The task ends only by a cancel or a pause; the session's stop commands
    // (the context's exit commands) leave the device as it was.
    type_erased_guard leave([this, &helper] {
        helper.hook = {};
        try {
            recorder->stop();
        } catch (...) {
            // A capture that fails to stop is released with the recorder.
        }
        end_session_quietly(helper);
    });
    helper.hook = token.make_hook();
    // Started without a successful preparation: the device offers nothing to measure.
    while (!context)
        report_error(quick_measure_not_supported);
    start_recorder();
    while (!helper.start_session(context->enter_commands(apply_processing, profile),
                                 context->exit_commands(apply_processing, profile)))
        report_error(connection_lost);

    auto sweep_start = context->chirp_commands(apply_processing, profile, who);
    auto sweep_stop = context->chirp_commands(apply_processing, profile, basic_speaker::none());
    run_until_sent(*sweep_start);
    for (;;) {
        token.check();
        if (!check_for_audio_buffers(apply_processing, profile, who)) {
            // The capture failed or heard too little: sweep and capture start over.
            if (!recorder->is_fake()) {
                auto restore = helper.push_settings({.progress = {}, .retry = false, .reconnect = true});
                helper.execute_commands(sweep_stop.get());
            }
            start_recorder();
            while (!recorder->is_fake() && !helper.execute_commands(sweep_start.get()))
                report_error(connection_lost);
        }
        token.check();
        sleep_for(poll_interval);
    }
}

bool quick_measurement_proc_impl::check_for_audio_buffers(bool, const speaker_profile* profile,
                                                          const speaker* who) {
    // Read before every poll: the context may change its offset at any time.
    const double offset = context->chirp_level_offset(profile, who);
    CCurve curve;
    const int r = recorder->poll_for_fr(
        curve, who, offset, [] {}, nullptr);
    token.check();
    if (r == recording_incomplete)
        return true;
    if (r != response_ready)
        return false;
    // The level comes from the response as recorded, before smoothing evens out its peaks.
    const double level = response_level_db(curve, who);
    curve.Smooth(12, 100);
    curve.m_cvData.ToDecibels();
    if (on_curve)
        dispatch_sync(dispatcher, on_curve, curve, level);
    return true;
}

} // namespace zov
