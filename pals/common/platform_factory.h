#pragma once
// The platform's implementations of the interfaces in this folder, made in one
// place; on Linux that is pals/linux/platform_factory.cpp.

#include <cstdint>
#include <memory>
#include <string>

#include "device/connection/device_connection.h"
#include "pals/common/audio_rec.h"
#include "pals/common/capture_endpoint.h"
#include "pals/common/hid_api.h"
#include "pals/common/usb_api.h"

namespace zov::mini_pals::discovery_and_connection {

// The facades over the system's USB and HID libraries.
std::shared_ptr<usb_api> make_usb_api();
std::shared_ptr<hid_api> make_hid_api();

// The finder of each transport, reporting its devices under `index`.
std::shared_ptr<device_finder> make_network_device_finder(int32_t index);
std::shared_ptr<device_finder> make_usb_device_finder(int32_t index);
std::shared_ptr<device_finder> make_hid_device_finder(int32_t index);

} // namespace zov::mini_pals::discovery_and_connection

namespace zov::mini_pals::acap {

// The capture devices the audio system lists.
std::unique_ptr<AudioRecEnumerator> make_audio_rec_enumerator();
// One capture device by its audio-system name; `config_text` is a configuration
// in which the name is looked up (empty: the system's).
std::shared_ptr<capture_endpoint> make_capture_endpoint(const std::string& pcm_name,
                                                        const std::string& config_text = {});

} // namespace zov::mini_pals::acap
