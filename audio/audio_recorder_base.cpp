/*
 * Shared half of the recorders: it opens a capture into the stream the derived recorder supplies,
 * picks the microphone's calibration, and turns recorded samples into a finished response.
 * audio_capture_setup_helper has to run first, since it fills capture_ and manager_. A derived
 * recorder then passes its samples to analyse_recording and the result to finish_response. An
 * empty manager_ means uncalibrated throughout: the response is left uncorrected and the frequency
 * range falls back to a fixed one.
 */
#include "audio/audio_recorder.h"

#include <cmath>
#include <stdexcept>

#include "audio/calibration_file.h"
#include "core/curve_writer.h"
#include "core/named_logger.h"
#include "dsp/sweep_analysis.h"

ZOV_DEFINE_LOGGER(audio_recorder_base_log, "AUDIO_RECORDER");

namespace zov {

audio_recorder_base::audio_recorder_base(std::shared_ptr<microphone_handle> handle,
                                         const measurement_settings& settings, bool use_correction)
    : handle_(std::move(handle)), settings_(&settings), use_correction_(use_correction) {}

frequency_range_t audio_recorder_base::frequency_range() {
    // Until a setup has loaded a calibration, the caller gets the fixed range of 30 to 1000 Hz.
    if (manager_)
        return {manager_->min_frequency(), manager_->max_frequency()};
    return {30.0, 1000.0};
}

bool audio_recorder_base::audio_capture_setup_helper(mini_pals::acap::audio_stream& stream, int sample_rate) {
    ZOV_INFO(audio_recorder_base_log, "Initializing audio capture");
    // The old capture goes before a new one is opened, so two never feed the stream at once.
    // Dropping the manager too keeps an earlier microphone's calibration from surviving a load
    // that fails below.
    capture_.reset();
    manager_.reset();
    try {
        capture_ = mini_pals::acap::make_capture(handle_, &stream, sample_rate, 0.0);
    } catch (const mini_pals::acap::audio_capture_exception& e) {
        ZOV_INFO(audio_recorder_base_log, "Failed to initialize the audio capture device. fn={}, error={}",
                 e.fn, e.what());
        return false;
    }
    if (!use_correction_)
        return true;
    const std::string identity = capture_->mic_id();
    const std::string name = capture_->device_name();
    const std::string id = capture_->device_id();
    try {
        // With both strings set, the device name serves as the path of the calibration file and
        // the device id as the file name that carries the two identifiers. Otherwise the built-in
        // curves are searched by identity.
        if (!name.empty() && !id.empty()) {
            // A microphone with a calibration file of its own.
            auto [parsed, id1, id2] = parse_calibration_file_name(id);
            if (!parsed)
                throw std::runtime_error("Invalid calibration file");
            calibration_read_failure why = calibration_read_failure::none;
            auto [read, bytes] = read_calibration_file(name, &why);
            if (why == calibration_read_failure::too_large)
                throw std::runtime_error("Invalid calibration file"); // refused unread, as a damaged one
            if (!read)
                throw std::runtime_error("Could not open/read microphone calibration file");
            // Taken before the move, because function arguments have no fixed order of evaluation
            // and bytes may already be empty when its size is asked for.
            const size_t length = bytes.size();
            manager_ = std::make_unique<ManagerImpl>(std::move(bytes), length, id1, id2);
        } else {
            manager_ = make_curve_correction_manager(identity);
        }
    } catch (const std::runtime_error& e) {
        ZOV_INFO(audio_recorder_base_log,
                 "Failed to load a curve correction for the {} measurements will not be calibrated ({}).",
                 identity, e.what());
        // A missing or damaged calibration does not stop the measurement; manager_ stays empty and
        // the capture remains open.
        return true;
    }
    ZOV_INFO(audio_recorder_base_log, "using microphone correction for {}", identity);
    return true;
}

CCurve audio_recorder_base::analyse_recording(std::vector<double>& samples, const speaker* spk,
                                              bool check_quality, double* snr_out) {
    const int64_t L = settings_->sweep_length;
    // The samples are moved in, not copied, so `samples` holds nothing useful until take_samples()
    // hands them back on either path below.
    fr_analysis::sweep_analysis analysis(settings_->sweep_start_hz, settings_->sweep_end_hz,
                                         std::move(samples), L, 3 * L, int64_t{settings_->sample_rate},
                                         spk && spk->is_sub(), check_quality);
    try {
        CCurve response = analysis.frequency_response();
        if (snr_out)
            *snr_out = analysis.snr();
        samples = analysis.take_samples();
        return response;
    } catch (...) {
        samples = analysis.take_samples();
        throw;
    }
}

void audio_recorder_base::finish_response(CCurve& response, double level_offset_db, bool write_corrected) {
    if (manager_) {
        manager_->correct(response);
        if (write_corrected) {
            // The label goes on a copy, so the caller's response keeps its own text.
            CCurve corrected = response;
            corrected.m_Text = "corrected";
            curve_writer->Write(corrected);
        }
    }
    // The offset is subtracted in decibels: +20 dB scales the response by 0.1, and -20 dB by 10.
    if (level_offset_db != 0.0)
        response.Scale(std::pow(10.0, -level_offset_db / 20.0));
}

} // namespace zov
