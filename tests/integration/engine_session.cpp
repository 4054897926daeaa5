/*
 * Drives the engine's procedures and turns their callbacks into steps that block until a result is
 * in. A typical step counts an "ended" event, starts a procedure whose callbacks add to the shared
 * log, and waits for the count to rise by one; the outcome is then read from another event or from
 * a stored result. The holder and the document carry state between steps, so connect and
 * query_context have to succeed before the document is filled, uploaded or checked. A clock that
 * skips waits is installed on connecting and taken out again for discovery.
 */
#include "tests/integration/engine_session.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "audio/fake_audio_recorder.h"
#include "calculations/iir_cascade.h"
#include "core/log_helper.h"
#include "device/profile/auto_phase_manager.h"
#include "pals/common/multi_device_finder.h"
#include "procs/auto_meas_context_proc_impl.h"
#include "procs/erase_zov_proc_impl.h"
#include "procs/upload_proc_impl.h"
#include "tests/support/core/temp_folder.h"

namespace zov::integration {

time_source::clock::time_point fast_forward_clock::now() {
    std::lock_guard lock(mutex);
    return clock::now() + skipped;
}

void fast_forward_clock::sleep_for(clock::duration d) {
    // A zero or negative wait must not turn the clock back.
    if (d <= clock::duration::zero())
        return;
    std::lock_guard lock(mutex);
    skipped += d;
}

void fast_forward_clock::sleep_until(clock::time_point t) {
    std::lock_guard lock(mutex);
    // Reads the clock directly instead of through now(), which would lock the same mutex again.
    // With 2 s already skipped and a target 5 s past real time, 3 s are added.
    const auto ahead = t - (clock::now() + skipped);
    if (ahead > clock::duration::zero())
        skipped += ahead;
}

scoped_fast_forward::scoped_fast_forward()
    : previous(time_source::install(std::make_shared<fast_forward_clock>())) {}

scoped_fast_forward::~scoped_fast_forward() {
    time_source::install(previous);
}

const std::string& data_folder() {
    // Logging is set up once per process; the folder lives as long as the process.
    static testing::temp_folder folder{"zov-engine"};
    static const bool ready = [] {
        logging_early_initialize(folder.path());
        return true;
    }();
    (void)ready;
    return folder.path();
}

discovery_and_query_proc_impl::finder_factory simulated_devices_only() {
    using namespace mini_pals::discovery_and_connection;
    // The list of requested finder kinds is ignored. The demo factory alone is copied into
    // otherwise default factories, and the demo kind alone is asked for.
    return [](const std::vector<int>&, demo_device_list demos) -> std::shared_ptr<device_finder> {
        finder_factories transports;
        transports.demo = platform_finder_factories().demo;
        return make_device_finder({finder_kind_demo}, std::move(demos), transports);
    };
}

engine_session::engine_session(bool demo_mode, discovery_and_query_proc_impl::finder_factory transports) {
    // The library gets a pointer to the dispatcher's queue, so the dispatcher is declared before
    // it and outlives it.
    lib = std::make_unique<zov_lib_impl>(&dispatcher.queue, data_folder() + "/firmware",
                                         zov_lib_impl::seams{std::nullopt, std::move(transports)});
    lib->set_demo_mode(demo_mode);
}

engine_session::~engine_session() {
    // Ends the connection and the library while the fast clock is still installed and the members
    // that callbacks write to still exist; in the implicit order the clock and the found list
    // would go before the library.
    disconnect();
    lib.reset();
    fast.reset();
}

std::vector<std::shared_ptr<const dev_info_t>> engine_session::found_devices() {
    std::lock_guard lock(found_mutex);
    return found;
}

std::shared_ptr<const dev_info_t> engine_session::discover(std::string_view model,
                                                           const std::vector<std::string>& others) {
    fast.reset();
    auto* proc = lib->discovery_and_query_proc();
    // Counted before the start, so the wait below is for the end of this run and not of an earlier
    // one.
    const size_t runs = events.count("discovery done");
    proc->start_discovery(
        [this](std::shared_ptr<const dev_info_t> d) {
            const std::string name(d->model_name());
            {
                std::lock_guard lock(found_mutex);
                found.push_back(std::move(d));
            }
            // Logged after the device is in the list, so a waiter that sees the event can find it
            // there. The name was copied before d was moved away.
            events.add("found " + name);
        },
        [](auto) {}, [](auto) {}, [this](auto e) { events.add("discovery error " + std::to_string(e)); },
        [this] { events.add("discovery done"); });
    const bool seen = events.wait_for("found " + std::string(model));
    for (const std::string& other : others)
        events.wait_for("found " + other);
    proc->cancel();
    if (!events.wait_for("discovery done", runs + 1))
        throw std::runtime_error("discovery did not stop");
    if (!seen)
        return nullptr;
    std::lock_guard lock(found_mutex);
    // The event waited for above proves that a matching device was added, and entries are not
    // removed, so the search finds one. The earliest match is returned.
    const auto it =
        std::find_if(found.begin(), found.end(), [&](const auto& d) { return d->model_name() == model; });
    return *it;
}

bool engine_session::connect(const std::shared_ptr<const dev_info_t>& device) {
    using proc_t = discovery_and_query_proc;
    // A second connection keeps the installed clock. Replacing it would build the new one first
    // and then destroy the old one, whose destructor would put the real clock back.
    if (!fast)
        fast = std::make_unique<scoped_fast_forward>();
    const size_t before = events.count("connect ended");
    proc_t::connect_callbacks cb;
    cb.on_firmware_prompt = [](std::string, std::string, proc_t::firmware_reply reply) {
        reply(proc_t::ignore);
    };
    cb.on_update_check = [] {};
    cb.on_update_versions = [](std::string, std::string) {};
    cb.on_update_progress = [](unsigned) {};
    cb.on_passcode_request = [](proc_t::passcode_reply reply) { reply(""); };
    cb.on_error = [this](proc_t::err_t e) {
        events.add("connect error " + std::to_string(e));
        events.add("connect ended");
    };
    cb.on_canceled = [this] {
        events.add("connect canceled");
        events.add("connect ended");
    };
    cb.on_connected = [this](std::shared_ptr<connection_holder> h) {
        holder = std::move(h);
        events.add("connected");
        events.add("connect ended");
    };
    lib->discovery_and_query_proc()->connect(device, false, std::move(cb));
    // A run also ends on an error or a cancel, so success is told by the holder being set; call
    // disconnect first when an earlier connection is still held.
    if (!events.wait_for("connect ended", before + 1) || !holder)
        return false;
    connected_device = device;
    return true;
}

void engine_session::disconnect() {
    holder.reset();
}

bool engine_session::query_context() {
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
            events.add("context ended");
        });
    proc->start();
    const bool ended = events.wait_for("context ended", before + 1);
    if (ended && !context)
        proc->cancel();
    // The success callback writes to this function's locals, so the proc is destroyed before they
    // are, and before this thread takes the lock that callback needs.
    proc.reset();
    std::lock_guard lock(m);
    if (!context)
        return false;
    // Replaces the whole document, so curves and filters of an earlier run do not mix with the new
    // context.
    document = persisted_file{};
    document.info = {std::string(connected_device->friendly_name()),
                     std::string(connected_device->model_name()), std::string(connected_device->brand_name()),
                     std::string(connected_device->serial_number())};
    document.measurement_metadata = measurement_metadata(model_id, std::move(context));
    return true;
}

namespace {

constexpr size_t fitted_sections = 3;

// The mean level of a measured speaker over its positions, as a magnitude curve.
CCurve mean_response(const position_curves& positions) {
    // Averages decibels, not magnitudes: 0 dB and -20 dB give -10 dB, about 0.32, where the
    // magnitudes 1.0 and 0.1 would give 0.55. The first curve supplies the frequencies and the
    // length, so the others must share its grid.
    CCurve mean;
    std::vector<double> sum;
    for (const auto& [position, curve] : positions) {
        CCurve db = curve;
        db.m_cvData.ToDecibels();
        if (sum.empty()) {
            mean = db;
            sum.assign(db.size(), 0.0);
        }
        for (size_t i = 0; i < sum.size(); ++i)
            sum[i] += db.m_cvData.RealVect[i];
    }
    for (size_t i = 0; i < sum.size(); ++i) {
        mean.m_cvData.RealVect[i] = sum[i] / static_cast<double>(positions.size());
        mean.m_cvData.ImagVect[i] = 0.0;
    }
    mean.m_cvData.ToMagnitudePhase();
    return mean;
}

// A flat target at the curve's mean magnitude between lo and hi.
CCurve flat_target(const CCurve& measured, double lo, double hi) {
    double sum = 0.0;
    size_t n = 0;
    for (size_t i = 0; i < measured.size(); ++i)
        if (measured.m_ivIndex.values[i] >= lo && measured.m_ivIndex.values[i] <= hi) {
            sum += measured.m_cvData.RealVect[i];
            ++n;
        }
    CCurve target = measured;
    // The level fills the whole curve, also outside lo to hi: 0.5, 1.0 and 1.5 in range give 1.0
    // throughout. With no point in range it is 1.0, which avoids a division by zero.
    std::fill(target.m_cvData.RealVect.begin(), target.m_cvData.RealVect.end(), n ? sum / n : 1.0);
    return target;
}

} // namespace

void engine_session::fill_document() {
    const measurement_context& context = *document.measurement_metadata.measurement_context;
    const measurement_settings& settings = *holder->profile->measurement_settings();

    testing_hooks::reset_demo_curve_counters();
    fake_audio_recorder microphone(0);
    microphone.start();
    for (const measurement_info& m : context.measurement_plan()) {
        CCurve curve;
        if (microphone.poll_for_fr(curve, m.speaker, 0.0, {}) != response_ready)
            throw std::runtime_error("the demonstration microphone gave no response");
        document.measurements[m.profile][m.speaker].insert_or_assign(m.position, std::move(curve));
    }

    const speaker_profile* first = nullptr;
    for (const speaker_profile* p : context.speaker_profiles({})) {
        first = first ? first : p;
        // Of two profiles the first is enabled and the second is not, yet both get a name and a
        // customisation.
        document.speaker_mapping.profile_enables.insert_or_assign(p, p == first);
        document.speaker_mapping.profile_names.insert_or_assign(p, context.profile_name(p));
        customization_info c;
        c.room_curve = detection_start_room_curve;
        for (const auto& [profile, speakers] : context.speakers()) {
            if (profile != p)
                continue;
            for (const speaker* who : speakers) {
                const speaker_combination* combination = who->combination();
                const crossover_options* options = context.speaker_info(p, combination);
                // 80 stands in when the context has no crossover options for the combination.
                // Speakers of one combination write the same entry, so the repeat changes nothing.
                const freq_t fx{options ? options->default_frequency : 80u};
                if (who->is_sub())
                    c.subwoofer_combination_infos.insert_or_assign(combination, subwoofer_info_t{fx});
                else
                    c.speaker_combination_infos.insert_or_assign(combination, speaker_info_t{fx});
            }
        }
        document.target_customizations_map.insert_or_assign(p, c);
    }

    for (const auto& [profile, speakers] : document.measurements)
        for (const auto& [who, positions] : speakers) {
            // The fit covers the overlap of the correction range and the speaker's band: 20 to 500
            // and 80 to 16000 give 80 to 500.
            const double lo = std::max(settings.correction_min_hz, who->band().first);
            const double hi = std::min(settings.correction_max_hz, who->band().second);
            const CCurve measured = mean_response(positions);
            iir_cascade design(settings.sample_rate);
            // A few sections keep the fit quick; the rest of the device's sections pass through.
            const size_t fitted =
                std::min<size_t>(fitted_sections, static_cast<size_t>(settings.max_filters));
            design.reset(fitted);
            design.set_target(flat_target(measured, lo, hi));
            design.fit(measured, lo, hi, {});
            auto& rates = document.rate_filters[profile][who];
            for (const sampling_frequency* rate : settings.sampling_frequencies) {
                // Starts from the fitted design for each rate, so the conversions do not build on
                // one another.
                iir_cascade at_rate = design;
                at_rate.retarget_sample_rate(rate->value());
                biquad_set filter = at_rate.get_filter();
                filter.sections.resize(static_cast<size_t>(settings.max_filters));
                rates.insert_or_assign(rate, std::move(filter));
            }
        }
}

std::unique_ptr<upload_proc> engine_session::make_upload(std::string name,
                                                         upload_session_base::progress_callback progress) {
    // The proc gets a pointer to the document and callbacks into this session, so both must
    // outlive it. It is returned unstarted. The outcome is logged before "upload ended", so a
    // waiter can read it.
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
    const size_t before = events.count("upload ended");
    const size_t completed = events.count("upload completed");
    auto proc = make_upload(std::move(name));
    proc->start();
    const bool ended = events.wait_for("upload ended", before + 1);
    // No new completion means an error or a cancel. After one good upload and one failed one the
    // count stays 1, and the second call returns false.
    if (ended && events.count("upload completed") == completed)
        proc->cancel();
    proc.reset();
    return events.count("upload completed") > completed;
}

bool engine_session::erase() {
    const size_t before = events.count("erase ended");
    const size_t completed = events.count("erase completed");
    auto proc = make_erase_proc(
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
        {});
    proc->start();
    const bool ended = events.wait_for("erase ended", before + 1);
    // A cancel logs "erase ended" alone, so it shows as a missing completion, as an error does.
    if (ended && events.count("erase completed") == completed)
        proc->cancel();
    proc.reset();
    return events.count("erase completed") > completed;
}

bool engine_session::correction_valid() {
    const auto* phase = holder->profile->get_auto_phase_manager();
    // Throws rather than returning false, which would read as no correction stored.
    if (!phase)
        throw std::runtime_error("the device's profile cannot tell whether a correction is stored");
    bool uploaded = false;
    auto check = phase->check_uploaded_commands(*document.measurement_metadata.measurement_context, uploaded);
    // The flag gets its answer while the commands run, so it is read afterwards.
    if (!holder->helper.execute_commands(check.get()))
        throw std::runtime_error("the device did not answer the check of its correction");
    return uploaded;
}

} // namespace zov::integration
