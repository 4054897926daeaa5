#pragma once
// The automatic phase adjustment on a connected device to which a correction
// was uploaded: session, stored-correction check, the user's go, then per plan
// entry the sweep level, the phase search and a confirmation sweep. The screen
// creates, starts, pauses, resumes, cancels and destroys it from its own
// thread; everything else runs on the procedure thread.

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "audio/audio_recorder.h"
#include "audio/microphone_handle.h"
#include "calculations/file.h"
#include "device/profile/auto_phase_manager.h"
#include "device/profile/measurement_context.h"
#include "device/profile/measurement_settings.h"
#include "procs/async_base.h"
#include "procs/auto_phase_calibrator_proc.h"
#include "procs/auto_phase_search.h"

namespace zov {

class auto_phase_calibrator_proc_impl final : public async_pauseable_base<auto_phase_calibrator_proc> {
public:
    // The document and the device profile outlive the procedure.
    auto_phase_calibrator_proc_impl(std::shared_ptr<connection_holder> holder,
                                    std::shared_ptr<microphone_handle> microphone, const file* document);
    ~auto_phase_calibrator_proc_impl() override;

    std::vector<unrestored_phase> unrestored_phases() const override;
    std::vector<const speaker*> unread_speakers() const override;
    void accept_unknown() override;
    bool writing_device() const override;

    void start_measuring(std::function<void()> on_prompt, curve_callback on_first_curve,
                         curve_callback on_curve, std::function<void(err_t)> on_error,
                         std::function<void()> on_paused, std::function<void()> on_canceled,
                         std::function<void(phase_filter_dictionary)> on_complete) override;

private:
    last_report body();
    // Runs `step` again after a pause outside the trials (the device being read or its level set,
    // the microphone being placed): the pause is told as during the trials, and once the user
    // resumes the step runs again; before, the pause ended the procedure and Resume found nothing.
    template <class F> auto once_unpaused(F&& step) -> decltype(step()) {
        for (;;) {
            try {
                return step();
            } catch (const progress_token::paused&) {
                token.resume_after_pause();
                report_error(auto_phase_paused);
            }
        }
    }
    // Returns once the user has placed the microphone and resumed.
    void prompt_start();
    // Sets the entry's sweep level; the offset the device accepted.
    double set_entry_level(auto_level_manager* level_manager, const auto_phase::plan_entry& entry,
                           double cached);
    // The phase search of one entry; leaves the choice in search.best_phase.
    void search_entry(const auto_phase::plan_entry& entry, auto_phase::measurement request, double offset);
    void handle_measurement(const auto_phase::measurement& m, double frequency, double offset);
    CCurve capture_measurement(const auto_phase::measurement& m, double offset);
    int capture_buffer_helper(CCurve& curve, const auto_phase::measurement& m,
                              const std::function<void()>& on_recorded, double offset);
    // Runs `gen` until it goes through, reporting network_failure in between.
    void run_until_done(command_generator& gen);
    // As run_until_done, with the failure logged and a reconnection after each report.
    void send_until_sent(command_generator& gen, const char* what);
    // Sends a trial's start commands as send_until_sent does, noting each key for m's speaker as
    // the command that sets it is sent.
    void send_trial(command_generator& start, const auto_phase::measurement& m);
    // Runs the sweep stop sequence once, without retries or progress.
    void stop_quietly(command_generator& stop);
    void show(const speaker* who, const CCurve& curve, double weighted, double phase, bool first);
    void leave_body(bool session_ended);
    // Before the first trial: what the device holds for every speaker of the plan, each key the
    // trials change, read before any of them is changed.
    void read_held_keys(const std::vector<auto_phase::plan_entry>& plan);
    // Reads each key of m's speaker not yet in `keys` on its own; `slow` once a read of the pass failed.
    bool read_keys(const auto_phase::measurement& m, auto_phase::held_keys& keys, bool& slow);
    // Gives every speaker a trial was sent for each key it held before the run that was read.
    void put_back();
    std::unique_ptr<measurement_context> context;
    const file* document;
    final_callback<phase_filter_dictionary> on_complete;
    std::function<void()> on_prompt;
    curve_callback on_first_curve;
    curve_callback on_curve;
    const measurement_settings* settings;
    auto_phase_manager* phase_manager = nullptr;
    // A speaker of the plan, until the run completes.
    struct tried_speaker {
        // Its phase is the last trial phase sent.
        auto_phase::measurement last;
        // The keys the trials change, as read before the first trial; unread keys empty.
        auto_phase::held_keys before;
        // What the device may hold: what was read, then each trial key once its command was sent,
        // then each key the put-back sent and the device took.
        auto_phase::held_keys held;
        // A trial was sent, or began to be.
        bool tried = false;
    };
    tried_speaker* find_tried(const auto_phase::measurement& m);
    // The subwoofer count is the profile's: once one speaker's read got it, every speaker of the
    // profile whose trials change it held it.
    void share_count(const speaker_profile* profile);
    // `keys` went, or may have gone, to the device for t's speaker.
    void note_held(tried_speaker& t, const auto_phase::held_keys& keys);
    std::vector<tried_speaker> tried;
    std::atomic<bool> unknown_accepted{false};
    std::atomic<bool> writing{false};
    std::vector<const speaker*> unread;
    mutable std::mutex unrestored_mutex;
    std::vector<unrestored_phase> unrestored;
    std::unique_ptr<audio_recorder> recorder;
    auto_phase_search search;
};

std::unique_ptr<auto_phase_calibrator_proc>
make_auto_phase_calibrator_proc(std::shared_ptr<connection_holder> holder,
                                std::shared_ptr<microphone_handle> microphone, const file* document);

} // namespace zov
