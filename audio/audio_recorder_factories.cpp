/*
 * Chooses the recorder behind the audio_recorder interface from the handle's source. A
 * demonstration handle gets a fake recorder and the settings then matter only for its pace; other
 * handles, a null one included, go to a real recorder. Nothing is opened here, as the capture
 * starts with the recorder's start().
 */
#include "audio/continuous_audio_recorder.h"
#include "audio/fake_audio_recorder.h"
#include "audio/single_shot_audio_recorder.h"
#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(audio_recorder_factories_log, "AUDIO_RECORDER");

namespace zov {
namespace {

// The null test comes first because info() is reached through the pointer.
bool is_demo(const std::shared_ptr<microphone_handle>& handle) {
    return handle && handle->info().source == mini_pals::acap::source_demo;
}

} // namespace

std::unique_ptr<audio_recorder> make_single_shot_audio_recorder(const measurement_settings& settings,
                                                                int max_attempts, bool use_correction,
                                                                std::shared_ptr<microphone_handle> handle) {
    if (is_demo(handle))
        return std::make_unique<fake_audio_recorder>(0);
    ZOV_DEBUG(audio_recorder_factories_log, "single-shot recorder of {} samples", 3 * settings.sweep_length);
    return std::make_unique<single_shot_audio_recorder>(std::move(handle), settings, max_attempts,
                                                        use_correction);
}

std::unique_ptr<audio_recorder> make_continuous_audio_recorder(const measurement_settings& settings,
                                                               std::shared_ptr<microphone_handle> handle,
                                                               bool use_correction) {
    if (is_demo(handle)) {
        // One answer per sweep period: 1365 ms for 65536 samples at 48 kHz.
        const uint64_t period =
            settings.sample_rate ? uint64_t{settings.sweep_length} * 1000 / settings.sample_rate : 0;
        // The product is formed in 64 bits, so a long sweep cannot wrap before the division. A
        // sample rate of zero gives a period of 0 instead of dividing by zero.
        return std::make_unique<fake_audio_recorder>(period);
    }
    return std::make_unique<continuous_audio_recorder>(std::move(handle), settings, use_correction);
}

} // namespace zov
