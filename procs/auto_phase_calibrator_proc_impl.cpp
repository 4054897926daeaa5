/*
 * Measures, sweep by sweep, which phase suits each speaker of a device's plan, and returns the
 * chosen filters by profile and speaker combination. body() opens the recorder and the session,
 * reads the values the trials will change, waits for the user's go, then works through the plan
 * entries in order. Each sweep passes through capture_measurement, which sends the start commands,
 * polls the recorder and sends the stop. The list `tried` ties the steps together: read_held_keys
 * fills it, send_trial records in it what went out, and put_back restores from it unless the run
 * completed. A pause arrives as an exception, and the interrupted step is run again after the
 * resume.
 */
#include "procs/auto_phase_calibrator_proc_impl.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/curve_writer.h"
#include "core/time_source.h"

namespace zov {

ZOV_DEFINE_LOGGER(phase_log, "AUTO_PHASE");

namespace {

constexpr int recorder_attempts = 4;
// A pause is noticed within about one interval, since the token is checked on both sides of each
// sleep.
constexpr auto poll_interval = std::chrono::milliseconds(50);
// Two speakers playing together are about 6 dB louder than one.
constexpr double together_offset_db = 6.0;
constexpr const char* start_failed =
    "Critical network error - couldn't send start measurement commands to target";
constexpr const char* stop_failed =
    "Critical network error - couldn't send stop measurement commands to target";

// The crossover as the phase filter stores it: rounded to whole hertz.
freq_t whole_hertz(double hz) {
    // Written as a negated comparison so that NaN lands here too, along with zero and negative
    // values; converting NaN to an integer would be undefined.
    if (!(hz > 0.0))
        return freq_t{0};
    // Adding a half and cutting off the fraction rounds to the nearest hertz: 79.6 becomes 80.1,
    // then 80. The cap lies below the 32-bit maximum of 4,294,967,295, so the conversion stays in
    // range.
    return freq_t{static_cast<std::uint32_t>(std::min(hz + 0.5, 4.0e9))};
}

// The run changes the chirp level offset of its context, so it works on a clone and the document
// keeps its own value. A missing document or context throws out of the constructor.
std::unique_ptr<measurement_context> clone_context(const file* document) {
    if (!document || !document->measurement_metadata.measurement_context)
        throw std::invalid_argument("the automatic phase adjustment needs a measured document");
    return document->measurement_metadata.measurement_context->clone();
}

} // namespace

// The base takes over `h`, so the later initializers go through `holder`. `settings` must stay
// declared before `recorder` in the class, because members are initialized in declaration order
// and the recorder is built from it.
auto_phase_calibrator_proc_impl::auto_phase_calibrator_proc_impl(
    std::shared_ptr<connection_holder> h, std::shared_ptr<microphone_handle> microphone, const file* doc)
    : async_pauseable_base(std::move(h), network_failure, phase_log), context(clone_context(doc)),
      document(doc), settings(holder->profile->measurement_settings()),
      recorder(make_single_shot_audio_recorder(*settings, recorder_attempts, true, std::move(microphone))),
      search(phase_log) {
    ZOV_INFO(phase_log, "auto_phase_calibrator_proc_impl()");
}

auto_phase_calibrator_proc_impl::~auto_phase_calibrator_proc_impl() {
    // The task uses this class's members, so it has to end here, while they still exist; by the
    // time the base destructor runs they are gone.
    end_task_for_destruction("~auto_phase_calibrator_proc_impl()");
}

void auto_phase_calibrator_proc_impl::start_measuring(std::function<void()> prompt,
                                                      curve_callback first_curve, curve_callback curve,
                                                      std::function<void(err_t)> error,
                                                      std::function<void()> paused,
                                                      std::function<void()> canceled,
                                                      std::function<void(phase_filter_dictionary)> complete) {
    // A call while a task is under way is ignored, and the callbacks already stored stay as they
    // are.
    if (token.state() != progress_token::state_idle)
        return;
    // leave_body releases the recorder however the body ends, so an empty one marks an object that
    // has been used. None of the callbacks passed in is called in that case.
    if (!recorder) {
        ZOV_ERROR(phase_log, "a procedure runs once; this one has run");
        return;
    }
    // All callbacks are stored before the task starts, because the body copies on_error as its
    // first step.
    on_prompt = std::move(prompt);
    on_first_curve = std::move(first_curve);
    on_curve = std::move(curve);
    on_error = std::move(error);
    on_paused = std::move(paused);
    on_canceled = std::move(canceled);
    on_complete = std::move(complete);
    start_async_task([this] { return body(); });
}

last_report auto_phase_calibrator_proc_impl::body() {
    // Kept apart: leaving the body empties on_error before an unexpected failure is told.
    const std::function<void(err_t)> report_failure = on_error;
    try {
        bool session_ended = false;
        // The guard runs on each way out of this block, early returns included, and before the
        // catch handler below, since unwinding destroys the block's locals first. `session_ended`
        // is declared ahead of it so that it is still alive then.
        type_erased_guard leave([this, &session_ended] { leave_body(session_ended); });
        holder->helper.hook = token.make_hook();

        // The microphone comes first: if it cannot be started, the device has not been sent
        // anything yet. The loop has no limit, so it ends only with a start that works or with an
        // exception.
        once_unpaused([&] {
            while (!recorder->start())
                report_error(audio_capture_failure);
        });

        const target_profile& device = *holder->profile;
        // The commands that close the session are handed over together with those that open it,
        // which is why end_session() takes no arguments later.
        once_unpaused([&] {
            while (!holder->helper.start_session(device.control_commands(true, true, context.get()),
                                                 device.control_commands(false, true, context.get())))
                report_error(network_failure);
        });

        const std::unique_ptr<auto_level_manager> level_manager = device.make_auto_level_manager(*context);
        phase_manager = device.get_auto_phase_manager();
        // Without a phase manager nothing can be measured; the user hears the
        // same as for a device that holds no correction.
        if (!phase_manager) {
            ZOV_ERROR(phase_log, "the device offers no automatic phase adjustment");
            holder->helper.end_session();
            report_error(corrections_not_uploaded);
            return {};
        }
        const target_customizations_map& customizations = document->target_customizations_map;
        const std::vector<auto_phase::plan_entry> plan =
            phase_manager->measurement_plan(*context, customizations);

        bool uploaded = false;
        // `uploaded` is filled in while the commands run, so it means something only after
        // run_until_done returns. After a pause the check is built afresh.
        once_unpaused([&] {
            auto check = phase_manager->check_uploaded_commands(*context, uploaded);
            run_until_done(*check);
        });
        // `tried` is still empty at this point, so leaving here makes put_back send nothing.
        if (!uploaded) {
            // Measuring without a correction would choose phases for a room the
            // device does not play: stop here even when ending the session failed.
            holder->helper.end_session();
            report_error(corrections_not_uploaded);
            return {};
        }

        // This has to come before the first sweep: afterwards the device would report trial values
        // instead of its own.
        once_unpaused([&] { read_held_keys(plan); });
        once_unpaused([&] { prompt_start(); });
        curve_writer->SetPrefix("auto phase");
        // Taken once, before the loop, because set_entry_level overwrites the context's offset.
        // Reading it again for each entry would add up the reductions: from -10, a pair gets -16,
        // and the single speaker after it would start from -16 instead of -10.
        const double cached = context->chirp_level_offset();
        phase_filter_dictionary result;
        for (const auto& entry : plan) {
            search.reset();
            const auto_phase::measurement request{entry.profile, entry.speakers, entry.speaker,
                                                  0.0,           context.get(),  &customizations};
            const double offset =
                once_unpaused([&] { return set_entry_level(level_manager.get(), entry, cached); });
            // This sweep's curve is dropped; neither the search nor the screen receives it. From
            // here on the entry's speaker counts as tried, so a run that breaks off puts it back.
            capture_measurement(request, offset);
            search_entry(entry, request, offset);
            // The chosen phase is copied before the confirmation sweep, so whatever that sweep
            // changes in `search` cannot alter the result. A later entry with the same profile and
            // combination replaces the earlier one.
            result[entry.profile].insert_or_assign(
                entry.speaker->combination(),
                basic_phase_filter{whole_hertz(entry.frequency), search.best_phase});
            auto confirmation = request;
            confirmation.phase = search.best_phase;
            handle_measurement(confirmation, entry.frequency, offset);
        }

        token.commit();
        // The chosen values are the device's now: each speaker's last sweep was its confirmation.
        tried.clear();
        writing = false;
        ZOV_INFO(phase_log, "Auto phase was successful");
        // If this fails, leave_body tries once more to end the session. `tried` is already empty
        // by then, so the chosen phases are not undone.
        session_ended = holder->helper.end_session();
        recorder.reset();
        // The report is built before the guard runs, while on_complete is still set.
        return report_at_end(on_complete, std::move(result));
    } catch (const std::exception& e) {
        // Whatever the exception was, the user is told network_failure; its text goes to the log
        // only.
        ZOV_ERROR(phase_log, "auto phase failed: {}", e.what());
        mark_failed();
        return report_at_end(report_failure, network_failure);
    }
}

// The hook goes first, so the put-back commands run without it, and put_back precedes end_session
// because it needs the open session. Exceptions are caught here because this runs from a guard,
// possibly during unwinding, where one escaping would terminate the program.
void auto_phase_calibrator_proc_impl::leave_body(bool session_ended) {
    holder->helper.hook = {};
    if (!session_ended) {
        try {
            // As the upload: a command that fails is sent again on a reopened connection.
            auto restore = holder->helper.push_settings({.progress = {}, .retry = true, .reconnect = true});
            put_back();
            holder->helper.end_session();
        } catch (const std::exception& e) {
            ZOV_ERROR(phase_log, "couldn't end the auto phase session: {}", e.what());
        }
    }
    on_prompt = nullptr;
    on_first_curve = nullptr;
    on_error = nullptr;
    on_complete = {};
    on_curve = nullptr;
    recorder.reset();
}

std::vector<auto_phase_calibrator_proc::unrestored_phase>
auto_phase_calibrator_proc_impl::unrestored_phases() const {
    // Returns a copy, so the caller can go through it without the lock. The list is filled when a
    // run that did not complete leaves, and stays empty if each tried speaker was put back.
    std::lock_guard lock(unrestored_mutex);
    return unrestored;
}

std::vector<const speaker*> auto_phase_calibrator_proc_impl::unread_speakers() const {
    // Names the speakers of the last reading pass that left values unread. It is set just before
    // values_unread is reported, and a later complete pass does not empty it.
    std::lock_guard lock(unrestored_mutex);
    return unread;
}

void auto_phase_calibrator_proc_impl::accept_unknown() {
    // Answers the values_unread report. read_held_keys clears the flag right before that report,
    // so a call made earlier has no effect.
    unknown_accepted = true;
}

bool auto_phase_calibrator_proc_impl::writing_device() const {
    // True from the first trial sent for a speaker in `tried` until the run completes or put_back
    // has finished.
    return writing.load();
}

auto_phase_calibrator_proc_impl::tried_speaker*
auto_phase_calibrator_proc_impl::find_tried(const auto_phase::measurement& m) {
    // A record is identified by profile and speaker alone; the phase and the group playing along
    // are ignored, so two plan entries for one speaker share a record.
    const auto it = std::find_if(tried.begin(), tried.end(), [&](const tried_speaker& t) {
        return t.last.profile == m.profile && t.last.speaker == m.speaker;
    });
    // The pointer goes into the vector and holds only while no record is added or removed. Records
    // are added in read_held_keys alone, before the trials, so send_trial can keep it while
    // sending.
    return it == tried.end() ? nullptr : &*it;
}

void auto_phase_calibrator_proc_impl::read_held_keys(const std::vector<auto_phase::plan_entry>& plan) {
    for (const auto& entry : plan) {
        const auto_phase::measurement m{entry.profile, entry.speakers, entry.speaker,
                                        0.0,           context.get(),  &document->target_customizations_map};
        // When a pause makes this step run again, the records are already there and keep the keys
        // read so far, so only the missing ones are asked for.
        if (!find_tried(m))
            tried.push_back({m, {}, {}, false});
    }
    if (tried.empty())
        return;
    // Whatever way it ends, each speaker starts from what was read.
    const auto start_from_read = [this] {
        for (tried_speaker& t : tried)
            t.held = t.before;
    };
    // on_error also carries states that are not failures, such as this one.
    post(on_error, reading_device);
    for (;;) {
        std::vector<const speaker*> missing;
        bool slow = false;
        for (tried_speaker& t : tried) {
            // Sharing before the read saves asking for a count that an earlier speaker of the
            // profile already got.
            share_count(t.last.profile);
            read_keys(t.last, t.before, slow);
        }
        // A count one speaker's read got is every speaker's of its profile.
        for (tried_speaker& t : tried) {
            share_count(t.last.profile);
            if (!auto_phase::knows_all(t.before, phase_manager->trial_keys(t.last)))
                missing.push_back(t.last.speaker);
        }
        if (missing.empty()) {
            start_from_read();
            return;
        }
        {
            // The lock is released before the report, because the screen calls unread_speakers
            // from its own thread to learn which speakers are meant.
            std::lock_guard lock(unrestored_mutex);
            unread = std::move(missing);
        }
        unknown_accepted = false;
        report_error(values_unread);
        // Going on leaves the unread keys empty in `before`; put_back then sends only the known
        // ones and lists the speaker as not restored.
        if (unknown_accepted.exchange(false)) {
            ZOV_WARN(phase_log, "the user goes on without what the device held for some speakers");
            start_from_read();
            return;
        }
        post(on_error, reading_device);
    }
}

// The outcome is judged by whether the key is known afterwards, not by what execute_commands
// returns. read_held_keys ignores the result of this method, because share_count may still
// complete a speaker whose own read failed.
bool auto_phase_calibrator_proc_impl::read_keys(const auto_phase::measurement& m, auto_phase::held_keys& keys,
                                                bool& slow) {
    const auto_phase::held_keys wanted = phase_manager->trial_keys(m);
    // Each key alone: one that cannot be read leaves the others known, and put back.
    int failed_in_a_row = 0;
    for (const auto_phase::held_keys& key : auto_phase::each_key(wanted, wanted)) {
        // Keys known from an earlier pass are skipped and leave the failure count alone. With the
        // replies missing, good, missing, missing, the good one resets the count, and reading
        // stops after the fourth key.
        if (auto_phase::knows_all(keys, key))
            continue;
        // A speaker two of whose keys in a row were not answered is left for the user's Read Again.
        if (failed_in_a_row == 2)
            break;
        auto_phase::held_keys got;
        auto commands = phase_manager->read_keys_commands(m, key, got);
        if (commands) {
            // A reply that does not come is asked for once more, on a reopened connection; once a
            // read of this pass failed, each later one is asked once, so a device gone costs little.
            auto restore = holder->helper.push_settings({.progress = {}, .retry = !slow, .reconnect = !slow});
            holder->helper.execute_commands(commands.get());
        }
        keys = auto_phase::overlay(keys, got);
        if (auto_phase::knows_all(keys, key)) {
            failed_in_a_row = 0;
            continue;
        }
        ++failed_in_a_row;
        // Only a read that was really sent makes the pass slow; a key without commands cost no
        // waiting time. read_held_keys starts each pass with `slow` false again.
        slow = slow || commands != nullptr;
    }
    if (auto_phase::knows_all(keys, wanted)) {
        ZOV_INFO(phase_log, "{} holds {} before its trials", m.speaker->name(), auto_phase::to_text(keys));
        return true;
    }
    ZOV_WARN(phase_log, "couldn't read what {} holds: only {}", m.speaker->name(), auto_phase::to_text(keys));
    return false;
}

// Writes to `before`, and only for speakers whose trials change the count; the others would
// otherwise appear to hold a key that does not concern them. Without a known count nothing
// changes.
void auto_phase_calibrator_proc_impl::share_count(const speaker_profile* profile) {
    std::optional<unsigned> count;
    for (const tried_speaker& t : tried)
        if (t.last.profile == profile && t.before.subwoofers)
            count = t.before.subwoofers;
    if (count)
        for (tried_speaker& t : tried)
            if (t.last.profile == profile && phase_manager->trial_keys(t.last).subwoofers)
                t.before.subwoofers = count;
}

// Updates `held` and leaves `before` alone, since that is what put_back sends. If a trial for one
// speaker sends a count of 2, the others of its profile are noted as holding 2 as well, though no
// trial went to them.
void auto_phase_calibrator_proc_impl::note_held(tried_speaker& t, const auto_phase::held_keys& keys) {
    t.held = auto_phase::overlay(t.held, keys);
    // The subwoofer count is the profile's: every speaker of the profile holds what was sent last.
    if (keys.subwoofers)
        for (tried_speaker& other : tried)
            if (other.last.profile == t.last.profile)
                other.held.subwoofers = keys.subwoofers;
}

void auto_phase_calibrator_proc_impl::put_back() {
    std::vector<unrestored_phase> left;
    bool device_answers = true;
    for (tried_speaker& t : tried) {
        // Speakers that were only read still hold their own values and need no commands.
        if (!t.tried)
            continue;
        const speaker* who = t.last.speaker;
        const auto_phase::held_keys changed = phase_manager->trial_keys(t.last);
        // A key not read is not guessed for: it is not sent, and the speaker is named.
        bool all_sent = auto_phase::knows_all(t.before, changed);
        for (const auto_phase::held_keys& key : auto_phase::each_key(t.before, changed)) {
            // A device that does not take one key after a reconnection will not take the others:
            // leaving is not held up further.
            auto commands = device_answers ? phase_manager->restore_commands(t.last, key) : nullptr;
            if (commands && holder->helper.execute_commands(commands.get())) {
                note_held(t, key);
                continue;
            }
            all_sent = false;
            // Only commands that were sent and failed mean the device is gone. A key for which
            // there are no commands marks this speaker as incomplete, but the remaining keys are
            // still tried.
            device_answers = device_answers && !commands;
        }
        if (all_sent) {
            ZOV_INFO(phase_log, "{} holds {} again", who->name(), auto_phase::to_text(t.held));
            continue;
        }
        ZOV_ERROR(phase_log, "couldn't put {} back: it may hold {}, it held {}", who->name(),
                  auto_phase::to_text(t.held), auto_phase::to_text(t.before));
        left.push_back({t.last.profile, who, t.held, t.before});
    }
    // The keys a later speaker's put-back sent for the whole profile are told as it left them.
    for (unrestored_phase& u : left)
        if (const tried_speaker* t = find_tried({u.profile, {}, u.who, 0.0, nullptr, nullptr}))
            u.held = t->held;
    tried.clear();
    {
        std::lock_guard lock(unrestored_mutex);
        unrestored = std::move(left);
    }
    // Cleared after the list is stored, so a screen that sees writing_device() turn false finds
    // the final unrestored phases.
    writing = false;
}

void auto_phase_calibrator_proc_impl::prompt_start() {
    auto reply = std::make_shared<one_shot<void>>();
    // The wait is registered before the prompt is posted, so a very quick answer is not lost. The
    // reply is shared with the callback, which can therefore still complete it after this method
    // has returned.
    token.enter_wait([reply] { reply->complete(); });
    post(on_prompt);
    reply->wait();
    token.leave_wait();
}

double auto_phase_calibrator_proc_impl::set_entry_level(auto_level_manager* level_manager,
                                                        const auto_phase::plan_entry& entry, double cached) {
    double offset = cached;
    // Without a level manager nothing is sent, so the cached offset is returned unchanged even for
    // several speakers.
    if (!level_manager)
        return offset;
    // With a cached offset of -10, a pair is swept at -16 and a single speaker at -10.
    if (entry.speakers.size() > 1)
        offset = cached - together_offset_db;
    ZOV_INFO(phase_log, "setting level offset to {}", offset);
    auto gen = level_manager->update_chirp_level_offset(offset);
    run_until_done(*gen);
    if (offset != context->chirp_level_offset())
        ZOV_INFO(phase_log, "warning: level offset was set to {} instead of the cached value {}", offset,
                 context->chirp_level_offset());
    // Each measurement carries a pointer to this context, so the commands built for the following
    // sweeps see the new offset.
    context->set_chirp_level_offset(offset);
    return offset;
}

// `request` is a copy, so the phases tried here do not reach the caller's request.
void auto_phase_calibrator_proc_impl::search_entry(const auto_phase::plan_entry& entry,
                                                   auto_phase::measurement request, double offset) {
    const auto measure = [&](double phase) {
        request.phase = phase;
        return capture_measurement(request, offset);
    };
    const auto shown = [&](const CCurve& curve, double weighted, double phase, bool first) {
        show(request.speaker, curve, weighted, phase, first);
    };
    // The pause is dealt with inside the callback; let through, the exception would unwind the
    // search and lose the phases already measured.
    const auto checkpoint = [this] {
        try {
            token.check();
        } catch (const progress_token::paused&) {
            token.resume_after_pause();
            report_error(auto_phase_paused);
        }
    };
    search.search(entry.frequency, entry.resolution, measure, shown, checkpoint);
}

void auto_phase_calibrator_proc_impl::handle_measurement(const auto_phase::measurement& m, double frequency,
                                                         double offset) {
    const auto shown = [&](const CCurve& curve, double weighted, double phase, bool first) {
        show(m.speaker, curve, weighted, phase, first);
    };
    // A single sweep at the phase given in `m`, handed to the search as one more result and shown
    // the same way as its own.
    search.handle_measurement(m.phase, frequency, capture_measurement(m, offset), shown);
}

void auto_phase_calibrator_proc_impl::show(const speaker* who, const CCurve& curve, double weighted,
                                           double phase, bool first) {
    const curve_callback& callback = first ? on_first_curve : on_curve;
    if (callback)
        dispatch_sync(dispatcher, callback, who, curve, weighted, phase);
}

void auto_phase_calibrator_proc_impl::run_until_done(command_generator& gen) {
    while (!holder->helper.execute_commands(&gen))
        report_error(network_failure);
}

void auto_phase_calibrator_proc_impl::send_until_sent(command_generator& gen, const char* what) {
    // Commands are sent again only once a reconnection has worked. If a send fails, the first
    // reconnection fails and the second works, the user gets two reports before the next send.
    while (!holder->helper.execute_commands(&gen)) {
        do {
            ZOV_ERROR(phase_log, "{}", what);
            report_error(network_failure);
        } while (!holder->helper.reconnect());
    }
}

namespace {

// Hands out the commands of `inner`, telling `on_next` the position of each before it is sent.
class watched_generator final : public command_generator {
public:
    // Keeps only a reference, so the wrapped generator has to outlive this object.
    watched_generator(command_generator& gen, std::function<void(unsigned)> next_one)
        : inner(gen), on_next(std::move(next_one)) {}
    unsigned size() const override { return inner.size(); }
    unsigned index() const override { return inner.index(); }
    bool has_next() const override { return inner.has_next(); }
    command* next() override {
        // The position is read before next() is called, so on_next hears of a command while it is
        // still unsent. After a rewind the positions are told again, which does no harm in
        // send_trial: the same keys are noted twice.
        on_next(inner.index());
        return inner.next();
    }
    void rewind() override { inner.rewind(); }

private:
    command_generator& inner;
    std::function<void(unsigned)> on_next;
};

// Walks through the generator without sending anything and rewinds it at the end, so it can still
// be sent from its first command. No generator gives an empty list.
std::vector<std::string> set_texts(command_generator* gen) {
    std::vector<std::string> texts;
    if (!gen)
        return texts;
    gen->rewind();
    while (gen->has_next())
        if (command* c = gen->next())
            texts.emplace_back(c->setter().text);
    gen->rewind();
    return texts;
}

} // namespace

void auto_phase_calibrator_proc_impl::send_trial(command_generator& start, const auto_phase::measurement& m) {
    tried_speaker* t = find_tried(m);
    if (!t) {
        send_until_sent(start, start_failed);
        return;
    }
    // Marked before anything is sent, so a run interrupted in the middle of sending still has this
    // speaker put back.
    t->last.phase = m.phase;
    t->tried = true;
    writing = true;
    // Each key is noted as the command that sets it goes out: one whose reply never came may have
    // been taken, one never sent leaves the device as it was.
    const auto_phase::held_keys trial = phase_manager->trial_keys(m);
    std::vector<std::pair<unsigned, auto_phase::held_keys>> setting_at;
    const std::vector<std::string> sent = set_texts(&start);
    // A key's position is found by comparing command texts. If the trial sends A, B, C and the
    // key's own command is C, the position is 2, and the key is noted only when the third command
    // is about to go. Empty texts match nothing.
    for (const auto_phase::held_keys& key : auto_phase::each_key(trial, trial)) {
        const std::vector<std::string> own = set_texts(phase_manager->restore_commands(m, key).get());
        const auto at = std::find_if(sent.begin(), sent.end(), [&](const std::string& text) {
            return !text.empty() && std::find(own.begin(), own.end(), text) != own.end();
        });
        // A key whose command is not told apart goes with the first command, as it may.
        setting_at.emplace_back(at == sent.end() ? 0u : static_cast<unsigned>(at - sent.begin()), key);
    }
    watched_generator watched(start, [this, t, &setting_at](unsigned position) {
        for (const auto& [at, key] : setting_at)
            if (at == position)
                note_held(*t, key);
    });
    send_until_sent(watched, start_failed);
}

// The result is ignored on purpose: after a good recording, capture_measurement sends the stop
// again through send_until_sent, and before a repeated sweep a failed stop must not hold things
// up.
void auto_phase_calibrator_proc_impl::stop_quietly(command_generator& stop) {
    auto restore = holder->helper.push_settings({.progress = {}, .retry = false, .reconnect = true});
    holder->helper.execute_commands(&stop);
}

// Returns only with a usable curve. A noisy recording is announced and repeated at once, a
// rejected one is reported first, and a failed capture also needs the recorder started again. A
// pause drops the sweep, and all commands are built anew after the resume.
CCurve auto_phase_calibrator_proc_impl::capture_measurement(const auto_phase::measurement& m, double offset) {
    for (;;) {
        try {
            auto start = phase_manager->measurement_commands(m);
            auto_phase::measurement stop_request = m;
            // The stop is the same measurement request with no speaker selected.
            stop_request.speakers = {basic_speaker::none()};
            stop_request.speaker = basic_speaker::none();
            auto stop = phase_manager->measurement_commands(stop_request);
            send_trial(*start, m);
            const std::function<void()> on_recorded = [this, &stop] { stop_quietly(*stop); };
            CCurve curve;
            for (;;) {
                const int r = capture_buffer_helper(curve, m, on_recorded, offset);
                if (r == response_ready)
                    break;
                if (r == rejected_may_retry)
                    post(on_error, noisy_measurement);
                // The running sweep is stopped before the next one is started, whatever the reason
                // for repeating it.
                stop_quietly(*stop);
                if (r == rejected)
                    report_error(audio_quality_failure);
                if (r == capture_failed) {
                    // Reports at least once before restarting the recorder, and again after each
                    // restart that fails.
                    do {
                        ZOV_ERROR(phase_log, "Critical audio setup error - couldn't capture audio");
                        report_error(audio_capture_failure);
                    } while (!recorder->start());
                }
                send_trial(*start, m);
            }
            send_until_sent(*stop, stop_failed);
            return curve;
        } catch (const progress_token::paused&) {
            token.resume_after_pause();
            report_error(auto_phase_paused);
        }
    }
}

int auto_phase_calibrator_proc_impl::capture_buffer_helper(CCurve& curve, const auto_phase::measurement& m,
                                                           const std::function<void()>& on_recorded,
                                                           double offset) {
    // The recording is analysed for the first speaker of the sweep.
    const speaker* analysed = m.speakers.empty() ? m.speaker : m.speakers.front();
    ZOV_INFO(phase_log, "Waiting for audio buffer...");
    int r = recording_incomplete;
    do {
        // Checking again after the sleep catches a pause requested meanwhile, before the recorder
        // is polled. The exception leaves this method and is handled in capture_measurement.
        token.check();
        sleep_for(poll_interval);
        token.check();
        r = recorder->poll_for_fr(curve, analysed, offset, on_recorded, nullptr);
    } while (r == recording_incomplete);
    ZOV_INFO(phase_log, "{}", r == response_ready ? "done." : "error.");
    return r;
}

std::unique_ptr<auto_phase_calibrator_proc>
make_auto_phase_calibrator_proc(std::shared_ptr<connection_holder> holder,
                                std::shared_ptr<microphone_handle> microphone, const file* document) {
    // Throws std::invalid_argument if the document is null or has no measurement context.
    return std::make_unique<auto_phase_calibrator_proc_impl>(std::move(holder), std::move(microphone),
                                                             document);
}

} // namespace zov
