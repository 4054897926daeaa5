#pragma once
// The full measurement of one speaker profile on a connected device: session,
// level checks, relative delays, the position loop and the sweep capture
// cycle. The screen creates, starts, pauses, resumes, cancels and destroys it
// from its own thread; everything else runs on the procedure thread.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/microphone_handle.h"
#include "calculations/file.h"
#include "core/dictionary.h"
#include "device/profile/auto_level_manager.h"
#include "device/profile/measurement_context.h"
#include "device/profile/measurement_settings.h"
#include "procs/async_base.h"
#include "procs/full_measurement_proc.h"

namespace zov {

// The speaker level checks' allowance for `subwoofers` subwoofers playing
// together (dB); five or more take the allowance of four.
double subwoofer_allowance_db(size_t subwoofers);

// Replaces the value of a listed speaker, or appends the speaker.
void set_speaker_value(std::vector<std::pair<const speaker*, double>>& list, const speaker* who,
                       double value);

// The sample index where a deconvolved impulse response arrives: the middle
// three of five loudest-window searches with windows slightly longer than
// n / divisor, averaged.
size_t arrival_index(const CCurve& response, unsigned divisor);

class full_measurement_proc_impl final : public async_pauseable_base<full_measurement_proc> {
public:
    full_measurement_proc_impl(std::shared_ptr<connection_holder> holder,
                               std::shared_ptr<microphone_handle> microphone,
                               const measurement_context& context, const file& document,
                               const speaker_profile* profile, const speaker_measurements& measurements,
                               const speaker_delays& delays, bool measure_delays);
    ~full_measurement_proc_impl() override;

    void start_measuring(callbacks&& cb) override;

private:
    using level_list = std::vector<std::pair<const speaker*, double>>;

    last_report body();
    void do_level_checks();
    // One level-check speaker measured until done; its level.
    double level_check_speaker(audio_recorder& recorder, const measurement_info& info, bool first,
                               bool only_subwoofers, size_t subwoofer_count);
    void final_sweep_level();
    void do_distance_checks();
    void measure_positions();
    void prompt_position(const measurement_info& info, region_of_room region);
    double handle_measurement(audio_recorder& recorder, const measurement_info& info, double offset);
    CCurve capture_measurement(audio_recorder& recorder, const speaker* who, double offset);
    int capture_buffer_helper(audio_recorder& recorder, CCurve& curve, const speaker* who, double offset,
                              const std::function<void()>& on_recorded);
    void change_chirp_level(double offset);
    double extract_relative_delay(const CCurve& reference, const CCurve& recording, const speaker* a,
                                  const speaker* b, uint32_t first, uint32_t second) const;

    // Shared steps.
    std::unique_ptr<audio_recorder> make_started_recorder();
    // Runs `gen` until it goes through, reporting network_failure and
    // reconnecting in between; `what` is logged on each failure.
    void run_until_sent(command_generator& gen, const char* what);
    void report_network_failure_until_reconnected(const std::string& text);
    // Runs the sweep stop sequence once, without retries or progress.
    void stop_sweep_quietly(bool delay_mode);
    void advance_plan(const measurement_info& info);
    void release_run();

    std::unique_ptr<measurement_context> context;
    const speaker_profile* profile;
    std::unique_ptr<auto_level_manager> level_manager;
    std::shared_ptr<microphone_handle> microphone;
    std::vector<measurement_info> plan;
    std::vector<measurement_info> delay_plan;
    unsigned remaining = 0;
    size_t next_entry = 0; // index into plan
    std::function<void(frequency_range_t)> on_frequency_range;
    std::function<void(measurement_info, region_of_room)> on_prompt;
    final_callback<> on_complete;
    std::function<void(measurement_info, const CCurve&, double)> on_measurement;
    std::function<void(measurement_info, double)> on_relative_delay;
    const measurement_settings* settings;
    double sweep_level_offset;
    std::vector<const speaker*> level_speakers;
    level_list speaker_levels;
    level_list main_speaker_levels;
};

std::unique_ptr<full_measurement_proc> make_full_measurement_proc(
    std::shared_ptr<connection_holder> holder, std::shared_ptr<microphone_handle> microphone,
    const measurement_context& context, const file& document, const speaker_profile* profile,
    const speaker_measurements& measurements, const speaker_delays& delays, bool measure_delays);

} // namespace zov
