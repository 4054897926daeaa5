// The Linux implementations behind the platform interfaces: sockets, libusb,
// hidapi and ALSA.

#include "pals/common/platform_factory.h"

#include "pals/common/usb_model_catalogue.h"
#include "pals/linux/alsa_capture_endpoint.h"
#include "pals/linux/audio_rec_enumerator_alsa.h"
#include "pals/linux/hid_device_finder.h"
#include "pals/linux/network_device_finder.h"
#include "pals/linux/system_apis.h"
#include "pals/linux/usb_device_finder.h"

namespace zov::mini_pals::discovery_and_connection {

// Each call builds a new back end with its own libusb context, so finders made here do not share
// one.
std::shared_ptr<usb_api> make_usb_api() {
    return make_libusb_api();
}

std::shared_ptr<hid_api> make_hid_api() {
    return make_hidraw_api();
}

// The finder's defaults apply: requests go to the limited broadcast at port 14999, and the sockets
// are bound to that same port.
std::shared_ptr<device_finder> make_network_device_finder(int32_t index) {
    return std::make_shared<network_device_finder>(index);
}

// The catalogue is validated in the finder's constructor, before any search runs.
std::shared_ptr<device_finder> make_usb_device_finder(int32_t index) {
    return std::make_shared<usb_device_finder>(index, make_usb_api(), usb_model_catalogue());
}

std::shared_ptr<device_finder> make_hid_device_finder(int32_t index) {
    return std::make_shared<hid_device_finder>(index, make_hid_api(), ZOV_DEVICE_VID);
}

} // namespace zov::mini_pals::discovery_and_connection

namespace zov::mini_pals::acap {

std::unique_ptr<AudioRecEnumerator> make_audio_rec_enumerator() {
    return std::make_unique<AudioRecEnumeratorAlsa>();
}

// The configuration text travels with the name, so that it can define a PCM which the system's own
// configuration lacks.
std::shared_ptr<capture_endpoint> make_capture_endpoint(const std::string& pcm_name,
                                                        const std::string& config_text) {
    return std::make_shared<alsa_capture_endpoint>(pcm_name, config_text);
}

} // namespace zov::mini_pals::acap
