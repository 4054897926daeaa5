#pragma once
// The capture enumerator over the ALSA device list.

#include <memory>
#include <string>
#include <vector>

#include "audio/capture_enumerator.h"
#include "pals/common/audio_rec.h"

namespace zov::mini_pals::acap {

class alsa_capture_enumerator : public capture_enumerator {
public:
    alsa_capture_enumerator(std::unique_ptr<AudioRecEnumerator> backend,
                            std::vector<std::string> device_name_words, vendor_ids ids = {});

    std::vector<microphone_info> enumerate(bool demo_mode) override;
    std::shared_ptr<microphone_handle> make_handle(unsigned index, microphone_info info,
                                                   std::string device_name, std::string device_id) override;

private:
    std::unique_ptr<AudioRecEnumerator> backend_;
    std::vector<std::string> device_name_words_; // kept; the device list needs no name filter
    vendor_ids ids_;
    std::vector<AudioRecDevice> devices_; // index i matches info i of the last enumeration
};

} // namespace zov::mini_pals::acap
