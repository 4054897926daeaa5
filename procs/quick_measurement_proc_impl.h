#pragma once
// The quick measurement over a connected device and the selected microphone.

#include <functional>
#include <memory>
#include <vector>

#include "audio/audio_recorder.h"
#include "audio/microphone_handle.h"
#include "device/profile/measurement_settings.h"
#include "device/profile/quick_measurement_context.h"
#include "procs/async_base.h"
#include "procs/quick_measurement_proc.h"

namespace zov {

class quick_measurement_proc_impl final : public async_pauseable_base<quick_measurement_proc> {
public:
    using curve_callback = std::function<void(const CCurve& curve_db, double level_db)>;

    quick_measurement_proc_impl(std::shared_ptr<connection_holder> holder,
                                std::shared_ptr<microphone_handle> microphone,
                                std::function<void(err_t)> on_error, std::function<void()> on_stopped,
                                curve_callback on_curve);
    // With a recorder of the caller's choice (the demonstration recorder, a test's).
    quick_measurement_proc_impl(std::shared_ptr<connection_holder> holder,
                                std::unique_ptr<audio_recorder> recorder, std::function<void(err_t)> on_error,
                                std::function<void()> on_stopped, curve_callback on_curve);
    ~quick_measurement_proc_impl() override;

    void prepare(std::function<void()> done) override;
    void cleanup(std::function<void()> done) override;
    std::vector<const speaker_profile*> speaker_profiles() const override;
    std::vector<const speaker*> speakers(const speaker_profile* profile) const override;
    bool profile_flag(const speaker_profile* profile) const override;
    void start(bool apply_processing, const speaker_profile* profile, const speaker* who) override;

private:
    last_report prepare_task(const final_callback<>& done);
    last_report cleanup_task(const final_callback<>& done);
    // Ends only by a cancel or a pause, which the framework reports.
    void measure_task(bool apply_processing, const speaker_profile* profile, const speaker* who);
    // One poll of the recorder; false when the capture has to be restarted.
    bool check_for_audio_buffers(bool apply_processing, const speaker_profile* profile, const speaker* who);
    void start_recorder();
    void run_until_sent(command_generator& commands);

    curve_callback on_curve;
    const measurement_settings* settings;
    std::unique_ptr<audio_recorder> recorder;
    std::unique_ptr<quick_measurement_context> context;
};

} // namespace zov
