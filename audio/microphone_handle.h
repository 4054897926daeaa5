#pragma once
// The configured measurement microphone, shared by the selection screen, the
// procedures and the recorders.

#include <memory>
#include <string>

#include "audio/microphone_info.h"
#include "pals/common/audio_rec.h"

namespace zov {

class microphone_handle {
public:
    microphone_handle(std::unique_ptr<mini_pals::acap::AudioRec> rec, mini_pals::acap::microphone_info info,
                      std::string device_name, std::string device_id)
        : rec_(std::move(rec)), info_(info), device_name_(std::move(device_name)),
          device_id_(std::move(device_id)) {}

    mini_pals::acap::microphone_info info() const { return info_; }
    // Absent for the demonstration microphone.
    mini_pals::acap::AudioRec* rec() const { return rec_.get(); }
    // For a factory-calibrated microphone: its calibration file's path and name.
    const std::string& device_name() const { return device_name_; }
    const std::string& device_id() const { return device_id_; }

private:
    std::unique_ptr<mini_pals::acap::AudioRec> rec_;
    mini_pals::acap::microphone_info info_;
    std::string device_name_;
    std::string device_id_;
};

} // namespace zov
