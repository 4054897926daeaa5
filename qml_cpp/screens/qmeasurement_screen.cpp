/*
 * Runs the measuring procedure for the current profile and shows its progress. A run starts from
 * copies of the profile's metadata, curves and delays; the procedure's callbacks are brought to
 * the GUI thread, where they fill these copies and drive the graph, the room view and the
 * messages. At a new microphone position the run waits until the user resumes it. At the end the
 * copies are merged into a copy of the document on the worker pool, which then replaces the open
 * one. Each callback carries its run's number, and raising that number cuts off the older ones.
 */
#include "qml_cpp/screens/qmeasurement_screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <thread>
#include <utility>
#include <variant>

#include <QPointer>
#include <QtDebug>

#include "core/named_logger.h"
#include "core/worker_threadpool.h"
#include "qml_cpp/base/gui_thread_context.h"
#include "qml_cpp/base/string_helper.h"
#include "qml_cpp/binders/qhelpers.h"

namespace zov3_qml_cpp {

namespace {

ZOV_DEFINE_LOGGER(measurement_screen_log, "qmeasurement_screen");

// Where the microphone's front faces, by region of the room, in the language installed now.
QString region_text(zov::region_of_room region) {
    static constexpr std::array<const char*, 6> texts{
        QT_TRANSLATE_NOOP("zov3_qml_cpp::qmeasurement_screen", "speaker(s)"),
        QT_TRANSLATE_NOOP("zov3_qml_cpp::qmeasurement_screen", "front of your room"),
        QT_TRANSLATE_NOOP("zov3_qml_cpp::qmeasurement_screen", "ceiling of your room"),
        QT_TRANSLATE_NOOP("zov3_qml_cpp::qmeasurement_screen", "back left of your room"),
        QT_TRANSLATE_NOOP("zov3_qml_cpp::qmeasurement_screen", "back right of your room"),
        QT_TRANSLATE_NOOP("zov3_qml_cpp::qmeasurement_screen", "invalid region of your room"),
    };
    // The value serves as the index, so the texts must stay in the order of the enumeration. A
    // value of 6 or more, or a negative one, which turns into a huge index, gets the last text.
    const auto index = static_cast<std::size_t>(region);
    return qmeasurement_screen::tr(index < texts.size() ? texts[index] : texts.back());
}

int index_of(const zov::measurement_position* position) {
    return position ? position->index() : -1;
}

QString latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<int>(text.size()));
}

// The states in which a stop for the user may turn the screen to paused. Others are left alone, so
// a prompt that arrives during cancel_pending does not undo the cancel.
bool resumes_when_paused(int state) {
    return state == qsub_screen::ready || state == qsub_screen::initializing ||
           state == qsub_screen::working || state == qsub_screen::pausing;
}

} // namespace

qmeasurement_screen::qmeasurement_screen(back_end_base& owner, measurement_links links)
    : qsub_screen(owner, RUN_ZOV_STATE::MEASUREMENT, sub_screen_options{1, 5, 2}, links.continue_action,
                  links.cancel_action),
      links_(std::move(links)), graph_(qgraph::create(QString())) {}

qmeasurement_screen::~qmeasurement_screen() {
    // A curve on its way waits for this thread; it is let through (and dropped) before the
    // procedure's thread is joined, and later ones no longer wait.
    ++run_;
    hops_->closing = true;
    // The queued calls have to be run inside the loop: a curve in flight waits for this very
    // thread, and merely waiting for the count to drop would never end.
    while (hops_->in_flight > 0) {
        owner().gui().doing_on_context();
        std::this_thread::yield();
    }
    // The procedure's thread ends before the callbacks' target goes.
    proc_.reset();
}

void qmeasurement_screen::show_help() {
    owner().prompt().show_ok(
        tr("Measurement Help"),
        tr("The Measurement step plays a series of tones through each speaker channel and records the "
           "resulting output for later use when calculating ZOV corrections. This process will be repeated "
           "at "
           "multiple positions (we recommend measuring 5 positions for most rooms).\n\nPlease pay careful "
           "attention to the onscreen instructions during this process. These instructions vary depending on "
           "the model of ZOV compatible microphone that is being used. Following these instructions will "
           "result in better ZOV corrections."),
        [] {});
}

void qmeasurement_screen::on_ready() {
    // Raised before anything else, so calls still queued from the previous run no longer match and
    // cannot touch the state of the new one.
    ++run_;
    hand_over_pending_ = false;
    results_pending_ = false;
    // Lets keep_partial_results work once more, as it does so a single time per run.
    results_kept_ = false;
    pending_leave_ = nullptr;
    if (!start_run()) {
        // Nothing to run: the page says why, Continue has nothing to start, and the step can be left.
        on_work_failed();
        continue_button()->set_enabled(false);
        return;
    }
    if (work_state() == ready || work_state() == working)
        set_state(initializing);
}

bool qmeasurement_screen::start_run() {
    zov::persisted_file& document = links_.document();
    profile_ = document.current_profile;
    // The run works on copies that start from what the document already holds, so earlier curves
    // stay unless they are measured again. The document itself changes only when the results are
    // kept or handed over.
    metadata_ = document.measurement_metadata;
    const zov::speaker_measurements* known_curves = document.measurements.try_get(profile_);
    measurements_ = known_curves ? *known_curves : zov::speaker_measurements{};
    const zov::speaker_delays* known_delays = document.delays_ms.try_get(profile_);
    delays_ = known_delays ? *known_delays : zov::speaker_delays{};

    const zov::measurement_context* context = metadata_.measurement_context.get();
    const QString nothing_to_measure = tr("This document has no speakers set up for measuring. Go back to "
                                          "the configuration step to choose the speakers to measure.");
    if (!profile_ || !context) {
        ZOV_WARN(measurement_screen_log, "no speaker profile or measurement context to measure");
        show_cannot_measure(nothing_to_measure);
        return false;
    }
    const auto speakers = context->speakers();
    const std::vector<const zov::speaker*>* listed = speakers.try_get(profile_);
    if (!listed) {
        // The configuration step sets every measured profile up in the context.
        ZOV_WARN(measurement_screen_log, "the measurement context lists no speakers for the profile");
        show_cannot_measure(nothing_to_measure);
        return false;
    }
    profile_speakers_ = *listed;
    room_speaker_codes_.clear();
    for (const zov::speaker* speaker : profile_speakers_)
        room_speaker_codes_.push_back(context->speaker_code(speaker, profile_));
    room_3d_.set_speakers(room_speaker_codes_);

    graph_->set_title(QString());
    legend_.removeAll();
    set_status_message(tr("Initializing"));
    set_current_message(tr("Please wait..."), false);
    // Forgets the position of an earlier run. The first prompt of this run then counts as a move
    // and stops for the instructions, even if it names the position where the earlier run ended.
    update_room(nullptr, zov::region_of_room::INVALID, nullptr, nullptr);

    // The links point to the holders of the connection and the microphone, so there are two things
    // to check: whether there is a holder and whether it is filled. Reading them here gives each
    // run the device and microphone chosen at that time.
    const auto* connection = links_.connection;
    const auto* microphone = links_.microphone;
    if (!connection || !*connection) {
        ZOV_WARN(measurement_screen_log, "no connected device to measure with");
        show_cannot_measure(tr("No device is connected. Go back and connect to the device to measure."));
        return false;
    }
    if (!microphone || !*microphone) {
        ZOV_WARN(measurement_screen_log, "no microphone to measure with");
        show_cannot_measure(tr("No microphone is selected. Go back and select the measurement microphone."));
        return false;
    }
    // Ends the previous procedure before the next one is made, so that two never measure at the
    // same time.
    proc_.reset();
    try {
        proc_ = links_.make_procedure(*connection, *microphone, *context, document, profile_, measurements_,
                                      delays_, document.measure_delays_ms);
    } catch (const std::exception& e) {
        ZOV_ERROR(measurement_screen_log, "the measurement could not be set up: {}", e.what());
        show_cannot_measure(
            tr("The measurement could not be set up for this device. Details are in the log."));
        return false;
    }
    proc_->start_measuring(make_callbacks());
    return true;
}

zov::full_measurement_proc::callbacks qmeasurement_screen::make_callbacks() {
    context& gui = owner().gui();
    // Calls of an earlier run, or for a screen that has gone, are dropped.
    const auto guarded = [self = QPointer<qmeasurement_screen>(this), run = run_](auto member) {
        // The check sits inside the shim and so runs when the call is delivered, not when the
        // procedure makes it. If the run number went from 3 to 4 in between, a call made with 3 is
        // dropped. The pointer is tested first, because the number can only be read from a living
        // screen.
        return [self, run, member](const auto&... args) {
            if (self && self->run_ == run)
                (self.data()->*member)(args...);
        };
    };
    proc_t::callbacks cb;
    cb.on_prompt = gui.shim(guarded(&qmeasurement_screen::on_position_prompt));
    cb.on_error = gui.shim(guarded(&qmeasurement_screen::cb_error));
    cb.on_paused = gui.shim(guarded(&qmeasurement_screen::on_work_failed));
    cb.on_canceled = gui.shim(guarded(&qmeasurement_screen::on_cancel_confirmed));
    cb.on_complete = gui.shim(guarded(&qmeasurement_screen::on_measurements_complete));
    cb.on_frequency_range = gui.shim(guarded(&qmeasurement_screen::on_frequency_range));
    cb.on_relative_delay = gui.shim(guarded(&qmeasurement_screen::on_speaker_delay));
    // Curves are handed over synchronously: the procedure goes on only after the GUI thread has
    // dealt with the curve.
    cb.on_measurement = [hand = gui.shim_sync(guarded(&qmeasurement_screen::on_measurement)), hops = hops_](
                            const zov::measurement_info& info, const zov::CCurve& curve, double level) {
        // Counted before the flag is read. The other way round, a curve could pass the check while
        // the destructor still sees a count of zero; the destructor would then wait for the
        // procedure's thread, and that thread for the GUI thread.
        ++hops->in_flight;
        if (!hops->closing)
            hand(info, curve, level);
        --hops->in_flight;
    };
    return cb;
}

void qmeasurement_screen::show_cannot_measure(const QString& reason) {
    set_status_message(tr("Unable to measure"));
    set_current_message(reason, true);
}

void qmeasurement_screen::do_work() {
    // Comes before the procedure, because a merge that failed leaves this flag set: the measuring
    // is done by then, and resuming means trying the merge again with the curves still held here.
    if (hand_over_pending_)
        hand_over();
    else if (proc_ && !proc_->failed())
        proc_->resume();
    else {
        // No run could be started, or it has ended: stay where the user can leave.
        on_work_failed();
        continue_button()->set_enabled(false);
    }
}

// True is taken to mean that on_canceled will follow. Without a procedure there is nobody to
// confirm a cancel, so the answer is false.
bool qmeasurement_screen::cancel_work() {
    return proc_ && proc_->cancel();
}

// The procedure measures on its own thread, so its activity has to be added to what the base class
// reports.
bool qmeasurement_screen::work_running() const {
    return qsub_screen::work_running() || (proc_ && proc_->active());
}

void qmeasurement_screen::pause_work() {
    if (proc_ && proc_->active())
        proc_->pause();
    else
        // Nothing runs that could confirm the pause.
        on_work_failed();
}

void qmeasurement_screen::clean_up() {
    // Cuts off calls that are still queued. With results_pending_ cleared as well, neither an
    // auto-save nor shown_document uses the copies of the run that was left.
    ++run_;
    results_pending_ = false;
    proc_.reset();
    legend_.removeAll();
}

void qmeasurement_screen::set_current_message(const QString& text, bool is_error) {
    if (has_error_ != is_error) {
        has_error_ = is_error;
        emit has_error_changed();
    }
    qDebug().noquote() << "measurement:" << text;
    if (current_message_ != text) {
        current_message_ = text;
        emit current_message_changed();
    }
}

void qmeasurement_screen::set_status_message(const QString& text) {
    qDebug().noquote() << "measurement status:" << text;
    if (status_message_ != text) {
        status_message_ = text;
        emit status_message_changed();
    }
}

// Moves the room view to a position and speaker, and tells whether the position differs from the
// last one, which is how the prompt handler knows that the microphone has to be moved. A new
// position also restarts the level average that scales the graph.
bool qmeasurement_screen::update_room(const zov::measurement_position* position, zov::region_of_room region,
                                      const zov::speaker* speaker,
                                      const zov::speaker_combination* combination) {
    const bool changed = position != position_;
    if (changed) {
        position_ = position;
        level_sum_ = 0.0;
        level_count_ = 0;
    }
    region_ = region;
    speaker_ = speaker;
    combination_ = combination;
    const zov::measurement_context* context = metadata_.measurement_context.get();
    room_3d_.set_speakers(room_speaker_codes_);
    // Code 0 stands for no speaker and index -1 for no position, the same values that are set when
    // the measurements are complete.
    room_3d_.set_current_speaker(context && speaker ? context->speaker_code(speaker, profile_) : 0);
    room_3d_.set_number_of_positions(context ? static_cast<int>(context->number_of_positions(profile_)) : 0);
    room_3d_.set_current_position(index_of(position));
    return changed;
}

void qmeasurement_screen::show_position_instructions() {
    const int index = index_of(position_);
    set_status_message(tr("Measuring from position %1").arg(index));
    set_current_message(
        tr("From position %1 hold the microphone at ear level and point it directly towards the "
           "ceiling. Adjust the microphone's front face towards the %2.")
            .arg(index)
            .arg(region_text(region_)),
        false);
}

void qmeasurement_screen::show_measuring() {
    if (speaker_ && position_)
        set_status_message(
            tr("Measuring %1 from position %2")
                .arg(string_helper::speaker_text(*speaker_), QString::number(position_->index())));
    set_current_message(tr("Please wait while measuring..."), false);
}

bool qmeasurement_screen::in_profile(const zov::speaker* speaker) const {
    return std::find(profile_speakers_.begin(), profile_speakers_.end(), speaker) != profile_speakers_.end();
}

// The procedure waits after a prompt until it is resumed, so each path must either resume it or
// leave that to the user. With two speakers at one position, the prompt for the first stops for
// the instructions and the one for the second goes straight on. A speaker outside the profile is
// resumed at once, or the run would hang.
void qmeasurement_screen::on_position_prompt(zov::measurement_info info, zov::region_of_room region) {
    if (!in_profile(info.speaker)) {
        if (proc_)
            proc_->resume();
        return;
    }
    if (update_room(info.position, region, info.speaker, info.speaker->combination())) {
        // Every curve of the position before is in: a crash from now on keeps them.
        auto_save_partial_results();
        show_position_instructions();
        // The procedure waits until the user has placed the microphone and pressed Continue.
        if (resumes_when_paused(work_state()))
            set_state(paused);
        return;
    }
    show_measuring();
    if (proc_)
        proc_->resume();
}

void qmeasurement_screen::on_measurement(const zov::measurement_info& info, const zov::CCurve& curve,
                                         double level) {
    if (!in_profile(info.speaker))
        return;
    // A curve measured again for the same speaker and position replaces the one before.
    measurements_[info.speaker].insert_or_assign(info.position, curve);
    results_pending_ = true;
    graph_->set_title(tr("Position %1").arg(index_of(info.position)));
    level_sum_ += level;
    ++level_count_;
    // Clearing waits for the first curve of the new position, so the previous curves stay on view
    // while the user moves the microphone.
    if (info.position != plotted_position_) {
        // The graph shows the curves of one position at a time.
        plotted_position_ = info.position;
        graph_->remove_all();
        legend_.removeAll();
    }
    const QString name = latin1(info.speaker->name());
    qhelpers::add_plot(graph_, name, curve);
    const double average = level_sum_ / level_count_;
    // Sets the top of the graph to a multiple of ten, more than 10 and at most 20 above the
    // average. An average of 78 gives 7.8 + 1.5 = 9.3, rounded to 9, so 90; an average of 83 gives
    // 9.8, rounded to 10, so 100. The count was raised just above, so the division is never by
    // zero.
    qhelpers::set_max(graph_, std::round(average * 0.1 + 1.5) * 10.0);
    legend_.add(name, string_helper::speaker_text(*info.speaker));
}

void qmeasurement_screen::on_speaker_delay(zov::measurement_info info, double milliseconds) {
    if (!in_profile(info.speaker))
        return;
    // Delays are kept per speaker and not per position, so a later value replaces the earlier one.
    delays_.insert_or_assign(info.speaker, milliseconds);
    results_pending_ = true;
}

void qmeasurement_screen::on_frequency_range(zov::frequency_range_t range) {
    metadata_.mic_eq_range = {range.low, range.high};
    results_pending_ = true;
}

void qmeasurement_screen::on_measurements_complete() {
    set_status_message(tr("Measurements Complete"));
    set_current_message(tr("Resuming momentarily..."), false);
    room_3d_.set_current_speaker(0);
    room_3d_.set_current_position(-1);
    // Saved before the merge, so the curves of the last position are in the auto-save even if the
    // merge fails.
    auto_save_partial_results();
    if (work_state() == cancel_pending) {
        // A cancel was asked for: the results are not handed on.
        on_work_finished();
        return;
    }
    hand_over();
}

void qmeasurement_screen::hand_over() {
    // Set before the job starts and cleared only when it succeeds. After a failure do_work uses it
    // to start the merge again, and intercept_leave to put the raw curves into the document.
    hand_over_pending_ = true;
    // Adding the measurements takes seconds on a slow machine: the button turns meanwhile, and
    // Pause, with no sweep left to pause, waits for it. The state that follows puts it back.
    continue_button()->set_enabled(false);
    continue_button()->set_loading(true);
    // The calculator runs on a copy on the pool; the open document is only touched here.
    auto copy = std::make_shared<zov::persisted_file>(links_.document());
    zov::worker_threadpool& pool = owner().pool();
    // The job gets its own copies of the curves and delays. The members stay whole for a second
    // try, and for shown_document if it is called while the job runs.
    run_job_then(
        [copy, &pool, profile = profile_, metadata = metadata_, curves = measurements_, delays = delays_] {
            copy->add_measurements({&pool, &measurement_screen_log, nullptr, nullptr}, profile, metadata,
                                   curves, delays);
        },
        [this, copy](std::optional<QString> failure) {
            continue_button()->set_loading(false);
            if (failure) {
                report_work_error(*failure);
                return;
            }
            hand_over_pending_ = false;
            // From here the document holds the merged results, and shown_document must no longer
            // lay the raw copies over it.
            results_pending_ = false;
            links_.document() = std::move(*copy);
            on_work_finished();
        });
}

void qmeasurement_screen::keep_partial_results() {
    // The copies are moved out below and left empty, so a second call would replace the kept
    // curves with nothing. That can come up: after a failure cb_error keeps the results, and
    // intercept_leave asks for it again when the user leaves.
    if (results_kept_)
        return;
    results_kept_ = true;
    zov::persisted_file& document = links_.document();
    document.measurement_metadata = std::move(metadata_);
    document.measurements.insert_or_assign(profile_, std::move(measurements_));
    document.delays_ms.insert_or_assign(profile_, std::move(delays_));
    metadata_ = {};
    measurements_ = {};
    delays_ = {};
    results_pending_ = false;
}

// Copies where keep_partial_results moves, because the run may still be going on and needs its
// curves.
void qmeasurement_screen::put_partial_results(zov::file& document) const {
    document.measurement_metadata = metadata_;
    document.measurements.insert_or_assign(profile_, measurements_);
    document.delays_ms.insert_or_assign(profile_, delays_);
}

void qmeasurement_screen::auto_save_partial_results() {
    if (!results_pending_ || !links_.auto_save)
        return;
    zov::file kept = links_.document();
    put_partial_results(kept);
    // The pending flag stays set, since only the saved copy has the results and the open document
    // still lacks them.
    links_.auto_save(kept);
}

// Hands out a copy of the document with the curves measured so far, without touching the open one.
// False means that there is nothing to add and that the handler was not called.
bool qmeasurement_screen::shown_document(shown_document_handler shown) {
    if (!results_pending_)
        return false;
    auto copy = std::make_shared<zov::persisted_file>(links_.document());
    put_partial_results(*copy);
    shown(std::move(copy));
    return true;
}

void qmeasurement_screen::on_cancel_confirmed() {
    if (pending_leave_) {
        // The procedure no longer reads the copies: they go to the document before the change.
        auto change = std::move(pending_leave_);
        // Set to null explicitly, because a moved-from std::function has no guaranteed state and a
        // later cancel tests this member. It is taken out before the call, so the change can come
        // back to this screen without being run twice.
        pending_leave_ = nullptr;
        keep_partial_results();
        change();
        return;
    }
    on_work_cancelled();
}

// True means that the leave is put off: the change runs from on_cancel_confirmed, once the
// procedure has stopped. False lets the caller go ahead at once.
bool qmeasurement_screen::intercept_leave(std::function<void()> change) {
    if (!proc_)
        return false;
    // Stored before the cancel is asked for, so the confirmation finds it, and dropped again below
    // if the procedure has nothing to cancel.
    pending_leave_ = owner().gui().shim(std::move(change));
    if (proc_->cancel())
        return true;
    pending_leave_ = nullptr;
    // The run is over without its results in the document (the calculator refused them, or the
    // procedure failed): the curves measured go there before the change.
    if (hand_over_pending_ || proc_->failed())
        keep_partial_results();
    return false;
}

void qmeasurement_screen::cb_error(proc_t::err_t error, const proc_t::error_argument& argument) {
    // Tested before the kind of error, since a procedure that has failed can no longer use an
    // answer or be resumed.
    if (proc_ && proc_->failed()) {
        // The run is over: what it measured is kept, and the step can only be left.
        keep_partial_results();
        set_status_message(tr("Measurement stopped"));
        set_current_message(tr("The measurement stopped because of an unexpected problem."), true);
        // Cancel would go to the launch page without the document: the user leaves by the header or
        // the menu instead, with the curves.
        end_after_failure(tr("Measurement Stopped"),
                          tr("The measurement stopped because of an unexpected problem. The curves measured "
                             "so far are kept in the document. Details are in the log."),
                          false);
        return;
    }
    // The argument holds one type at a time, so at most one of these two pointers is set. A level
    // error, for example, leaves distance null and takes its flag from level.
    const auto distance = std::get_if<proc_t::err_speaker_distance_argument>(&argument);
    const auto level = std::get_if<proc_t::err_level_argument>(&argument);
    bool* accept = distance ? distance->accept : level ? level->accept : nullptr;
    const QString capture_failed =
        tr("ZOV could not complete measuring due to a critical audio problem. Check "
           "microphone and speaker connections.");
    const auto fail = [this](const QString& text) {
        set_current_message(text, true);
        on_work_failed();
    };
    // A prompt's answer needs the procedure's flag; without one the text is only told.
    const auto ask_or_tell = [&](const QString& text, bool retry, bool go_on, bool abort) {
        if (accept)
            ask(text, accept, retry, go_on, abort);
        else
            set_current_message(text, false);
    };
    const QString db =
        level ? string_helper::with_decimal_separator(QString::number(level->difference_db)) : QString();
    switch (error) {
    case proc_t::noisy_measurement:
        set_current_message(tr("Excessive background noise or insufficient volume level."), false);
        break;
    case proc_t::ready_for_relative_delays:
        set_status_message(tr("ZOV is ready to measure relative delays. Place the microphone in the primary "
                              "listening position and click resume."));
        set_current_message(QString(), false);
        room_3d_.set_current_speaker(0);
        // Nothing has gone wrong here: this stops the work so that the user can place the
        // microphone, and do_work resumes the procedure afterwards.
        on_work_failed();
        break;
    case proc_t::speaker_distance_failed:
        ask_or_tell(tr("Speaker distance measurement failed: %1")
                        .arg(distance ? latin1(distance->message) : QString()),
                    true, false, true);
        break;
    case proc_t::relative_delay_fallback:
        ask_or_tell(
            tr("ZOVS will switch to relative delays. This is not an issue, your system will be properly "
               "time aligned. Click Continue to move forward."),
            false, true, false);
        break;
    case proc_t::subwoofer_too_quiet:
        ask_or_tell(
            tr("Your subwoofer's volume is too low. Please turn its volume up by about %1dB and retry or "
               "click continue to move forward.")
                .arg(db),
            true, true, false);
        break;
    case proc_t::subwoofer_too_loud:
        ask_or_tell(
            tr("Your subwoofer's volume is too high. Please turn its volume down by about %1dB and retry "
               "or click continue to move forward.")
                .arg(db),
            true, true, false);
        break;
    case proc_t::continuing_from_previous_position:
        set_current_message(tr("Continuing measurement from previous position."), false);
        break;
    case proc_t::audio_quality_failure:
    case proc_t::audio_capture_failure:
        fail(capture_failed);
        break;
    case proc_t::network_failure:
        fail(tr("Unable to discover audio devices. Check network connections."));
        break;
    case proc_t::measurement_paused:
        set_current_message(tr("Measurement is paused, press resume to continue"), false);
        on_work_failed();
        break;
    // Errors without a case of their own only clear the message; the run is not stopped for them.
    default:
        set_current_message(QString(), false);
        break;
    }
}

void qmeasurement_screen::ask(const QString& message, bool* accept, bool retry, bool go_on, bool abort) {
    // The prompt can outlast the run, and the flag belongs to a procedure that may be gone by
    // then. Comparing the run numbers before the flag is written keeps a late answer from reaching
    // it. Retry answers false and Continue answers true.
    const unsigned run = run_;
    // The flag belongs to the procedure, which waits for resume and only then reads it.
    const auto answer = [this, accept, run](bool value) {
        if (run != run_)
            return;
        *accept = value;
        if (proc_)
            proc_->resume();
    };
    owner().prompt().show(
        tr("Attention Needed"), message, retry ? tr("Retry") : QString(), go_on ? tr("Continue") : QString(),
        abort ? tr("Abort") : QString(), [answer] { answer(false); }, [answer] { answer(true); },
        [this, run] {
            if (run != run_)
                return;
            // Abort leaves the flag unwritten and does not resume. The procedure is still waiting
            // for its answer, so the screen is set to paused first and then takes the same way as
            // its cancel button.
            if (resumes_when_paused(work_state()))
                set_state(paused);
            cancel_button()->invoke_action();
        });
}

} // namespace zov3_qml_cpp
