/*
 * Drives the library's procedures from a test thread and turns their callbacks into blocking
 * calls. Callbacks arrive on the dispatcher's thread and record named events. A step notes how
 * often its end event has occurred, starts the procedure and waits for one more. The usual order
 * is open(), which discovers, connects and reads the context into the document, then measure(),
 * calculate() and upload(). The connection holder and the document are shared by these steps, and
 * a skipping clock shortens waits from connecting onwards.
 */
#include "tests/support/lib/engine_session.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>

#include "audio/fake_audio_recorder.h"
#include "core/log_helper.h"
#include "device/profile/auto_phase_manager.h"
#include "pals/common/multi_device_finder.h"
#include "procs/auto_meas_context_proc_impl.h"
#include "procs/erase_zov_proc_impl.h"
#include "procs/full_measurement_proc_impl.h"
#include "procs/upload_proc_impl.h"
#include "tests/support/core/temp_folder.h"

namespace zov::integration {

// Real time plus all the sleep skipped so far, so time still runs between sleeps. The lock is
// needed because several threads may sleep and read the clock at once.
time_source::clock::time_point fast_forward_clock::now() {
    std::lock_guard lock(mutex);
    return clock::now() + skipped;
}

// Returns at once and moves the clock forward instead. Zero and negative durations are ignored,
// which keeps the clock from running backwards.
void fast_forward_clock::sleep_for(clock::duration d) {
    if (d <= clock::duration::zero())
        return;
    std::lock_guard lock(mutex);
    skipped += d;
}

void fast_forward_clock::sleep_until(clock::time_point t) {
    std::lock_guard lock(mutex);
    // Only the part still ahead is skipped. If t lies 7 s after the real time and 5 s are already
    // skipped, 2 s are added; a time already passed adds nothing.
    const auto ahead = t - (clock::now() + skipped);
    if (ahead > clock::duration::zero())
        skipped += ahead;
}

// Installing returns the source that was active before, which the destructor puts back. Nested
// guards therefore have to end in reverse order, or an outer source is restored too early.
scoped_fast_forward::scoped_fast_forward()
    : previous(time_source::install(std::make_shared<fast_forward_clock>())) {}

scoped_fast_forward::~scoped_fast_forward() {
    time_source::install(previous);
}

// The demo source in the info is what marks this microphone as simulated. No device object is
// attached, hence the null pointer.
std::shared_ptr<microphone_handle> demonstration_microphone() {
    mini_pals::acap::microphone_info info;
    info.source = mini_pals::acap::source_demo;
    return std::make_shared<microphone_handle>(nullptr, info, "", "");
}

namespace {

// Adds at most one line per curve, such as "target" followed by profile and speaker, however many
// bad values it holds. Real part, imaginary part and index axis are all checked, since a NaN in
// one need not show in the others.
void check_curves(std::vector<std::string>& out, std::string_view what, const curves_per_profile& curves) {
    for (const auto& [profile, speakers] : curves)
        for (const auto& [who, curve] : speakers) {
            const auto finite = [](double v) { return std::isfinite(v); };
            const auto& d = curve.m_cvData;
            if (!std::all_of(d.RealVect.begin(), d.RealVect.end(), finite) ||
                !std::all_of(d.ImagVect.begin(), d.ImagVect.end(), finite) ||
                !std::all_of(curve.m_ivIndex.values.begin(), curve.m_ivIndex.values.end(), finite))
                out.push_back(fmt::format("{} {} {}", what, profile->name(), who->name()));
        }
}

// The overall gain counts as well as the five coefficients of each section. A set without sections
// passes if its gain is finite.
bool finite_filter(const biquad_set& set) {
    if (!std::isfinite(set.gain))
        return false;
    for (const biquad& b : set.sections)
        for (const double v : {b.b0, b.b1, b.b2, b.a1, b.a2})
            if (!std::isfinite(v))
                return false;
    return true;
}

} // namespace

// Returns one readable line per offending entry, so a failing test can print where the bad numbers
// are. An empty result means that none of the checks found any.
std::vector<std::string> non_finite_values(const persisted_file& document) {
    std::vector<std::string> out;
    curves_per_profile measured;
    for (const auto& [profile, speakers] : document.measurements)
        for (const auto& [who, positions] : speakers)
            for (const auto& [position, curve] : positions)
                measured[profile].insert_or_assign(who, curve);
    check_curves(out, "measured", measured);
    check_curves(out, "combined", document.combined_curves);
    check_curves(out, "enabled", document.enabled_curves);
    check_curves(out, "balanced", document.balanced_curves);
    check_curves(out, "bass managed", document.bass_managed_curves);
    check_curves(out, "target", document.target_curves);
    check_curves(out, "filter response", document.filter_curves);
    check_curves(out, "corrected", document.corrected_curves);
    // The reference level and the speaker levels are reported apart, each with both its parts, the
    // level and the offset.
    for (const auto& [profile, levels] : document.levels) {
        if (!std::isfinite(levels.reference_level.db_spl) || !std::isfinite(levels.reference_level.db_offset))
            out.push_back(fmt::format("reference level {}", profile->name()));
        for (const auto& [who, level] : levels.speaker_level)
            if (!std::isfinite(level.db_spl) || !std::isfinite(level.db_offset))
                out.push_back(fmt::format("level {} {}", profile->name(), who->name()));
    }
    for (const auto& [profile, distances] : document.speaker_distances)
        for (const auto& [who, distance] : distances)
            if (!std::isfinite(distance))
                out.push_back(fmt::format("distance {} {}", profile->name(), who->name()));
    for (const auto& [profile, results] : document.optimizations) {
        // The fit keeps its curves per profile, so they are wrapped in a map with one entry to go
        // through the same check as the rest.
        curves_per_profile desired;
        desired.insert_or_assign(profile, results.curves);
        check_curves(out, "desired", desired);
        if (!std::isfinite(results.rms_before) || !std::isfinite(results.rms_after))
            out.push_back(fmt::format("fit error {}", profile->name()));
        for (const auto& [who, filter] : results.filters)
            if (!finite_filter(filter))
                out.push_back(fmt::format("fitted filter {} {}", profile->name(), who->name()));
    }
    for (const auto& [profile, speakers] : document.rate_filters)
        for (const auto& [who, rates] : speakers)
            for (const auto& [rate, filter] : rates)
                if (!finite_filter(filter))
                    out.push_back(fmt::format("filter {} {} {}", profile->name(), who->name(), rate->name()));
    return out;
}

const std::string& data_folder() {
    // Logging is set up once per process; the folder lives as long as the process.
    static testing::temp_folder folder{"zov-engine"};
    // Has to follow `folder`, which its initialiser reads. Both are set up on the first call only,
    // so later calls return the same path and do not initialise logging again.
    static const std::string path = [] {
        logging_early_initialize(folder.path());
        // Whoever set logging up first chose the folder the simulated devices write to.
        return std::filesystem::path(mini_pals::logging::LogHelper::GetLogFilePath("ZovLog.txt"))
            .parent_path()
            .string();
    }();
    return path;
}

discovery_and_query_proc_impl::finder_factory simulated_devices_only() {
    using namespace mini_pals::discovery_and_connection;
    // The list of integers is ignored. Only the demo transport is filled in and only its finder
    // kind is requested, so the search does not go out to real devices on the network.
    return [](const std::vector<int>&, demo_device_list demos) -> std::shared_ptr<device_finder> {
        finder_factories transports;
        transports.demo = platform_finder_factories().demo;
        return make_device_finder({finder_kind_demo}, std::move(demos), transports);
    };
}

engine_session::engine_session(bool demo_mode, discovery_and_query_proc_impl::finder_factory transports) {
    // data_folder() is evaluated before the library is constructed, so logging is ready by then.
    // The library posts to the session's dispatcher queue, which must therefore exist first.
    lib = std::make_unique<zov_lib_impl>(&dispatcher.queue, data_folder() + "/firmware",
                                         zov_lib_impl::seams{std::nullopt, std::move(transports)});
    lib->set_demo_mode(demo_mode);
}

// The order matters: the connection goes first, while library and clock still exist, then the
// library, and the skipping clock last, so that whatever shuts down still sees the time it was
// started with.
engine_session::~engine_session() {
    disconnect();
    lib.reset();
    fast.reset();
}

// Hands out a copy made under the lock, because a running discovery appends to the list from its
// callback.
std::vector<std::shared_ptr<const dev_info_t>> engine_session::found_devices() {
    std::lock_guard lock(found_mutex);
    return found;
}

std::shared_ptr<const dev_info_t> engine_session::discover(std::string_view model,
                                                           const std::vector<std::string>& others) {
    // Discovery runs on real time, so the skipping clock of an earlier connection is removed
    // first. connect() installs a new one.
    fast.reset();
    auto* proc = lib->discovery_and_query_proc();
    // The session may discover more than once, so the wait below asks for one more end than there
    // was before.
    const size_t runs = events.count("discovery done");
    proc->start_discovery(
        [this](std::shared_ptr<const dev_info_t> d) {
            // The name is taken before the pointer is moved away, and the event is added after the
            // entry is in the list. Whoever sees "found" can therefore rely on finding the device
            // there.
            const std::string name(d->model_name());
            {
                std::lock_guard lock(found_mutex);
                found.push_back(std::move(d));
            }
            events.add("found " + name);
        },
        [](auto) {}, [](auto) {}, [this](auto e) { events.add("discovery error " + std::to_string(e)); },
        [this] { events.add("discovery done"); });
    const bool seen = events.wait_for("found " + std::string(model));
    // The other models are waited for but not required: one that does not turn up has no effect on
    // the result.
    for (const std::string& other : others)
        events.wait_for("found " + other);
    // Discovery is stopped and its end awaited before returning, because its callbacks use this
    // session.
    proc->cancel();
    if (!events.wait_for("discovery done", runs + 1))
        throw std::runtime_error("discovery did not stop");
    if (!seen)
        return nullptr;
    std::lock_guard lock(found_mutex);
    // Earlier runs also leave entries in the list, and the first one with this model name is
    // taken. `seen` implies a match, since the entry is stored before its event.
    const auto it =
        std::find_if(found.begin(), found.end(), [&](const auto& d) { return d->model_name() == model; });
    return *it;
}

bool engine_session::open(std::string_view model) {
    const auto device = discover(model);
    // Each step needs the one before it: query_context() uses the holder that connect() stores, so
    // the chain stops at the first failure.
    return device && connect(device) && query_context();
}

bool engine_session::connect(const std::shared_ptr<const dev_info_t>& device) {
    using proc_t = discovery_and_query_proc;
    // Waits are skipped from here on. An existing guard is kept, as a second one would install
    // another clock starting again without the time already skipped.
    if (!fast)
        fast = std::make_unique<scoped_fast_forward>();
    const size_t before = events.count("connect ended");
    proc_t::connect_callbacks cb;
    // The prompts are answered within the callback, since no user is there to do it and the
    // connection would otherwise wait. The firmware prompt is told to ignore the update.
    cb.on_firmware_prompt = [](std::string, std::string, proc_t::firmware_reply reply) {
        reply(proc_t::ignore);
    };
    cb.on_update_check = [] {};
    cb.on_update_versions = [](std::string, std::string) {};
    cb.on_update_progress = [](unsigned) {};
    cb.on_passcode_request = [](proc_t::passcode_reply reply) { reply(""); };
    // Each outcome adds its own event first and "connect ended" second. A thread woken by the end
    // can then already read which outcome it was.
    cb.on_error = [this](proc_t::err_t e) {
        events.add("connect error " + std::to_string(e));
        events.add("connect ended");
    };
    cb.on_canceled = [this] {
        events.add("connect canceled");
        events.add("connect ended");
    };
    // The holder is stored before any event, so the waiting thread finds it set when it checks.
    cb.on_connected = [this](std::shared_ptr<connection_holder> h) {
        holder = std::move(h);
        events.add("connected");
        events.add("connect ended");
    };
    lib->discovery_and_query_proc()->connect(device, false, std::move(cb));
    if (!events.wait_for("connect ended", before + 1) || !holder)
        return false;
    // Remembered for query_context(), which copies the names and the serial number into the
    // document.
    connected_device = device;
    return true;
}

void engine_session::disconnect() {
    // Gives up this session's share of the connection. The document stays and can still be
    // inspected, but steps that talk to the device need a new connect().
    holder.reset();
}

bool engine_session::query_context() {
    // Guards the two results below, which the callback writes on another thread and this function
    // reads.
    std::mutex m;
    std::unique_ptr<measurement_context> context;
    std::string model_id;
    const size_t before = events.count("context ended");
    auto proc = std::make_unique<auto_meas_context_proc_impl>(
        holder,
        [this](auto_meas_context_proc::err_t e) {
            events.add("context error " + std::to_string(e));
            events.add("context ended");
        },
        [this] { events.add("context ended"); },
        [&](std::unique_ptr<measurement_context> c, std::string id) {
            {
                std::lock_guard lock(m);
                context = std::move(c);
                model_id = std::move(id);
            }
            // Added after the lock is released and the results are stored, so the waiter neither
            // blocks on the mutex nor sees an empty context after success.
            events.add("context ended");
        });
    proc->start();
    const bool ended = events.wait_for("context ended", before + 1);
    // The procedure ended with an error or a cancellation, so it is told to stop before it is
    // destroyed.
    if (ended && !context)
        proc->cancel();
    // Destroyed while the locals are still alive, because its callbacks refer to them.
    proc.reset();
    std::lock_guard lock(m);
    if (!context)
        return false;
    // Starts over: measurements and results of an earlier context are dropped. If no context
    // arrived, the old document is left as it was.
    document = persisted_file{};
    document.info = {std::string(connected_device->friendly_name()),
                     std::string(connected_device->model_name()), std::string(connected_device->brand_name()),
                     std::string(connected_device->serial_number())};
    // Set before the next line and before calculator_args(), which both read it. The context is
    // applied last, when the arguments can be built.
    document.settings = holder->profile->measurement_settings();
    document.measure_delays_ms = document.settings->measures_delays;
    document.measurement_metadata.model_name = std::move(model_id);
    document.apply_configuration(calculator_args(), std::move(context));
    return true;
}

bool engine_session::measure(const std::shared_ptr<microphone_handle>& microphone,
                             const std::function<bool(const measurement_info&)>& cancel_at) {
    using proc_t = full_measurement_proc;
    // Every run hears the demonstration curves from the first position on.
    testing_hooks::reset_demo_curve_counters();
    // One procedure per profile. The first one that does not complete ends the whole measurement
    // with false, and later profiles are not started.
    for (const speaker_profile* profile : document.speaker_profiles()) {
        // The run's results, filled on the dispatcher's thread and read here
        // once its end was recorded.
        zov::measurement_metadata metadata = document.measurement_metadata;
        speaker_measurements curves;
        // Continues from what the document already holds, so a repeated run adds to earlier curves
        // or replaces them speaker by speaker and position by position.
        if (const speaker_measurements* known = document.measurements.try_get(profile))
            curves = *known;
        speaker_delays delays;
        if (const speaker_delays* known = document.delays_ms.try_get(profile))
            delays = *known;

        auto proc = make_full_measurement_proc(holder, microphone, *metadata.measurement_context, document,
                                               profile, curves, delays, document.measure_delays_ms);
        // The callbacks need the procedure, but it owns them, so they get a plain pointer. It
        // stays valid because the procedure is destroyed only after the wait.
        proc_t* const run = proc.get();
        const size_t before = events.count("measure ended");
        proc_t::callbacks cb;
        // Plays the part of the user at each prompt: go on, unless the test's predicate picks this
        // speaker and position to cancel at. The predicate runs in the callback, not on the test's
        // thread.
        cb.on_prompt = [this, run, &cancel_at](measurement_info info, region_of_room) {
            events.add(fmt::format("prompt {} {}", info.speaker->name(), info.position->name()));
            if (cancel_at && cancel_at(info))
                run->cancel();
            else
                run->resume();
        };
        cb.on_error = [this, run](proc_t::err_t e, proc_t::error_argument argument) {
            events.add("measure error " + std::to_string(e));
            // Stands in for the user's answer to each question. Level and distance warnings are
            // accepted through the flag in the argument, plain notices are just resumed, and
            // anything else cancels the run.
            switch (e) {
            case proc_t::noisy_measurement:
                return; // told only; the procedure measures again by itself
            case proc_t::subwoofer_too_quiet:
            case proc_t::subwoofer_too_loud:
                *std::get<proc_t::err_level_argument>(argument).accept = true;
                // Leaves the switch for the common resume() below. The flag has to be set before
                // that call, as the procedure then goes on with the answer.
                break;
            case proc_t::speaker_distance_failed:
            case proc_t::relative_delay_fallback:
                *std::get<proc_t::err_speaker_distance_argument>(argument).accept = true;
                break;
            case proc_t::ready_for_relative_delays:
            case proc_t::continuing_from_previous_position:
            case proc_t::measurement_paused:
                break;
            default:
                // A failing device or capture would be asked about forever.
                run->cancel();
                return;
            }
            run->resume();
        };
        cb.on_paused = [] {};
        cb.on_canceled = [this] {
            events.add("measure canceled");
            events.add("measure ended");
        };
        cb.on_complete = [this] {
            events.add("measure completed");
            events.add("measure ended");
        };
        cb.on_frequency_range = [&metadata](frequency_range_t range) {
            metadata.mic_eq_range = {range.low, range.high};
        };
        // Values go into the locals, not the document, so the document changes in one place after
        // the run.
        cb.on_relative_delay = [&delays](measurement_info info, double ms) {
            delays.insert_or_assign(info.speaker, ms);
        };
        cb.on_measurement = [this, &curves](measurement_info info, const CCurve& curve, double) {
            // Keyed by position, so measuring a position again replaces its curve.
            curves[info.speaker].insert_or_assign(info.position, curve);
            events.add("measured");
        };
        // Taken before the start, as a short run could complete before a later count. Comparing it
        // afterwards tells a completed run from a cancelled or failed one.
        const size_t completed = events.count("measure completed");
        proc->start_measuring(std::move(cb));
        // A plan of many speakers takes a while under the sanitizers on a loaded machine.
        bool ended = false;
        // Up to five waits in a row, leaving as soon as the end is recorded.
        for (int tries = 0; tries < 5 && !ended; ++tries)
            ended = events.wait_for("measure ended", before + 1);
        if (!ended)
            proc->cancel();
        // Must come before the locals are read and moved from below, because the callbacks write
        // to them by reference.
        proc.reset();
        if (events.count("measure completed") == completed) {
            // Left during the run: the screen keeps what was measured.
            document.measurement_metadata = std::move(metadata);
            // A run that was left stores its curves directly, without the processing that
            // add_measurements() is given the calculator arguments for.
            document.measurements.insert_or_assign(profile, std::move(curves));
            document.delays_ms.insert_or_assign(profile, std::move(delays));
            return false;
        }
        document.add_measurements(calculator_args(), profile, std::move(metadata), std::move(curves),
                                  std::move(delays));
    }
    return true;
}

calculations::calculator_base_args engine_session::calculator_args() {
    // Built anew for each use, since the settings pointer follows the document and changes with
    // query_context(). The pool belongs to the session, so the arguments must not outlive it.
    return {&pool, nullptr, document.settings, nullptr};
}

void engine_session::calculate(size_t fitted_sections) {
    auto args = calculator_args();
    const auto device_sections = static_cast<size_t>(document.settings->max_filters);
    // Zero asks for the full fit. A count at or above the device's own limit is treated alike,
    // which also keeps the subtraction below from wrapping around.
    if (fitted_sections == 0 || fitted_sections >= device_sections) {
        document.calculate(args);
        return;
    }
    // Kept in a member because the arguments hold only its address. The device's settings stay
    // unchanged, so the document still refers to the real limit.
    quick_settings = *document.settings;
    quick_settings.max_filters = static_cast<int>(fitted_sections);
    args.settings = &quick_settings;
    document.calculate(args);
    // Fewer sections than the device's channel records hold: the rest pass through.
    const size_t pass_through = device_sections - fitted_sections;
    // With a device limit of 16 and 4 fitted sections, 12 are appended: a filter holding 4 grows
    // to 16. Appending keeps the fitted sections at the front and in order.
    for (auto& [profile, speakers] : document.rate_filters)
        for (auto& [who, rates] : speakers)
            for (auto& [rate, filter] : rates)
                filter.sections.resize(filter.sections.size() + pass_through);
}

// Only builds the procedure; the caller starts it. It is given the address of the session's
// document, so the session has to outlive it. Events carry the prefix "upload", which run_to_end()
// expects for that name.
std::unique_ptr<upload_proc> engine_session::make_upload(std::string name,
                                                         upload_session_base::progress_callback progress) {
    return make_upload_proc(
        holder, std::move(name), &document,
        [this](upload_proc::err_t e) {
            events.add("upload error " + std::to_string(e));
            events.add("upload ended");
        },
        [this] {
            events.add("upload canceled");
            events.add("upload ended");
        },
        [this] {
            events.add("upload completed");
            events.add("upload ended");
        },
        std::move(progress));
}

bool engine_session::upload(std::string name) {
    return run_to_end(make_upload(std::move(name)), "upload");
}

// Needs only the connection, not the document. The events follow the same naming as those of an
// upload, so both share run_to_end(). No progress callback is given.
bool engine_session::erase() {
    return run_to_end(make_erase_proc(
                          holder,
                          [this](upload_proc::err_t e) {
                              events.add("erase error " + std::to_string(e));
                              events.add("erase ended");
                          },
                          [this] { events.add("erase ended"); },
                          [this] {
                              events.add("erase completed");
                              events.add("erase ended");
                          },
                          {}),
                      "erase");
}

// `what` must be the prefix the procedure's callbacks use, as the waits are built from it: "erase"
// waits for "erase ended". It takes ownership, and the procedure is gone when it returns.
bool engine_session::run_to_end(std::unique_ptr<upload_proc> proc, const std::string& what) {
    const size_t before = events.count(what + " ended");
    // Both counts are taken before the start, so earlier uploads or erasures in the same session
    // do not pass for this one.
    const size_t completed = events.count(what + " completed");
    proc->start();
    // An error waits for the user's answer: cancel it so the procedure ends.
    const bool ended = events.wait_for(what + " ended", before + 1);
    if (ended && events.count(what + " completed") == completed)
        proc->cancel();
    proc.reset();
    // Read after the procedure is destroyed. A cancellation, an error or a wait that ran out
    // leaves the count unchanged and gives false.
    return events.count(what + " completed") > completed;
}

// Asks the device itself, not the document. A profile that cannot check and a device that does not
// answer both throw, so false is left to mean that no correction was reported.
bool engine_session::correction_valid() {
    const auto* phase = holder->profile->get_auto_phase_manager();
    if (!phase)
        throw std::runtime_error("the device's profile cannot tell whether a correction is stored");
    // The check reports into this variable while its commands run, so it has to outlive them and
    // is read only after they have succeeded.
    bool uploaded = false;
    auto check = phase->check_uploaded_commands(*document.measurement_metadata.measurement_context, uploaded);
    if (!holder->helper.execute_commands(check.get()))
        throw std::runtime_error("the device did not answer the check of its correction");
    return uploaded;
}

} // namespace zov::integration
