#pragma once
// Lists the attached measurement microphones (or the demonstration one) and
// turns a chosen one into a microphone handle.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/microphone_handle.h"
#include "audio/microphone_info.h"

namespace zov::mini_pals::acap {

// USB vendor ids of the measurement microphones and of the maker's own devices
// (build settings; 0xFFFF means "not configured").
struct vendor_ids {
    uint16_t microphone_vendor_id = ZOV_MIC_VID;
    uint16_t device_vendor_id = ZOV_DEVICE_VID;
};

// The info of an accepted capture device, or nothing.
std::optional<microphone_info> classify_microphone(const std::string& name, uint16_t vendor_id,
                                                   uint16_t product_id, const vendor_ids& ids = {});

class capture_enumerator {
public:
    virtual ~capture_enumerator() = default;
    // The accepted microphones; in demonstration mode only the demonstration one.
    virtual std::vector<microphone_info> enumerate(bool demo_mode) = 0;
    // A handle for entry `index` of the last enumeration.
    virtual std::shared_ptr<microphone_handle>
    make_handle(unsigned index, microphone_info info, std::string device_name, std::string device_id) = 0;
};

std::unique_ptr<capture_enumerator> make_capture_enumerator(std::vector<std::string> device_name_words);

} // namespace zov::mini_pals::acap
