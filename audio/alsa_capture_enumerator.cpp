/*
 * Lists the connected microphones the program recognises and opens the one chosen. enumerate()
 * collects devices from the back end, or a single demonstration entry, and keeps those
 * classify_microphone() accepts. make_handle() then takes an index into that kept list, so an
 * index is good only until the next enumerate() replaces the list.
 */
#include "audio/alsa_capture_enumerator.h"

#include <stdexcept>

#include "core/named_logger.h"
#include "pals/common/platform_factory.h"

ZOV_DEFINE_LOGGER(alsa_capture_enumerator_log, "Audio");

namespace zov::mini_pals::acap {

std::optional<microphone_info> classify_microphone(const std::string& name, uint16_t vendor_id,
                                                   uint16_t product_id, const vendor_ids& ids) {
    // The name alone is not enough: a device called "Demo" with a non-zero id goes on to the id
    // checks below.
    if (name == "Demo" && vendor_id == 0 && product_id == 0)
        return microphone_info{source_demo, 1, 0, 0, 0};
    auto usb = [&](int32_t model, int32_t manufacturer) {
        return microphone_info{source_usb, model, manufacturer, vendor_id, product_id};
    };
    // Sold under the first brand only when its name says so.
    auto by_name = [&] {
        // The search is case-sensitive, and either word is enough to give 0.
        return (name.find("Corvith") == std::string::npos && name.find("ZOV") == std::string::npos) ? 1 : 0;
    };
    if (vendor_id == ids.microphone_vendor_id) {
        switch (product_id) {
        case 0x1000:
        case 0x1003:
            return usb(0, by_name());
        case 0x1001:
        case 0x1004:
            return usb(0, 0);
        case 0x1005:
            return usb(3, by_name());
        case 0x1006:
        case 0x100F:
            return usb(1, 0);
        case 0x1019:
            return usb(2, 0);
        default:
            return std::nullopt;
        }
    }
    // Product 0x1003 also occurs under the first vendor id, where the name decides between 0 and
    // 1; here it gives 2 whatever the name.
    if (vendor_id == ids.device_vendor_id && product_id == 0x1003)
        return usb(0, 2);
    return std::nullopt;
}

alsa_capture_enumerator::alsa_capture_enumerator(std::unique_ptr<AudioRecEnumerator> backend,
                                                 std::vector<std::string> device_name_words, vendor_ids ids)
    : backend_(std::move(backend)), device_name_words_(std::move(device_name_words)), ids_(ids) {}

std::vector<microphone_info> alsa_capture_enumerator::enumerate(bool demo_mode) {
    devices_.clear();
    if (demo_mode) {
        devices_.push_back(AudioRecDevice{"Demo", 0, 0, {}});
    } else {
        try {
            backend_->enumerate(devices_);
        } catch (const std::runtime_error& e) {
            ZOV_ERROR(alsa_capture_enumerator_log, "{}", e.what());
            // The back end may have added devices before it threw, so a failed listing leaves no
            // entries that make_handle() could open.
            devices_.clear();
            return {};
        }
    }
    std::vector<microphone_info> result;
    std::vector<AudioRecDevice> accepted;
    for (AudioRecDevice& device : devices_) {
        // Both lists grow together, so a position in the result is also the device's index in
        // devices_. If the second of three devices is rejected, results 0 and 1 stand for the
        // first and third.
        if (auto info = classify_microphone(device.name, device.vendor_id, device.product_id, ids_)) {
            result.push_back(*info);
            accepted.push_back(std::move(device));
        }
    }
    devices_ = std::move(accepted);
    return result;
}

std::shared_ptr<microphone_handle> alsa_capture_enumerator::make_handle(unsigned index, microphone_info info,
                                                                        std::string device_name,
                                                                        std::string device_id) {
    // The demonstration microphone gets a handle with no recorder and its index is ignored;
    // alsa_capture's constructor refuses such a handle.
    if (info.source == source_demo)
        return std::make_shared<microphone_handle>(nullptr, info, std::move(device_name),
                                                   std::move(device_id));
    // Before the first enumerate(), or after a failed one, the list is empty and every index
    // throws.
    if (index >= devices_.size())
        throw std::out_of_range("invalid vector subscript");
    std::unique_ptr<AudioRec> rec = backend_->open_by_name(devices_[index]);
    return std::make_shared<microphone_handle>(std::move(rec), info, std::move(device_name),
                                               std::move(device_id));
}

std::unique_ptr<capture_enumerator> make_capture_enumerator(std::vector<std::string> device_name_words) {
    return std::make_unique<alsa_capture_enumerator>(make_audio_rec_enumerator(),
                                                     std::move(device_name_words));
}

} // namespace zov::mini_pals::acap
