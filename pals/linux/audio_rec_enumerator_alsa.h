#pragma once
// Lists the capture devices ALSA knows, with their USB ids, and opens one.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pals/common/audio_rec.h"
#include "pals/common/capture_endpoint.h"

namespace zov::mini_pals::acap {

// One capture PCM of one card as ALSA lists it.
struct alsa_capture_pcm_info {
    int card = -1;
    std::string card_id;
    std::string card_name;
    int device = 0;
    std::string pcm_name;
};

// The card list; the ALSA one walks snd_card_next and snd_ctl_pcm_next_device.
class alsa_card_lister {
public:
    virtual ~alsa_card_lister() = default;
    virtual std::vector<alsa_capture_pcm_info> capture_pcms() = 0;
    // The card's index, or -1 when no such card is present.
    virtual int card_index(const std::string& card_id) = 0;
};
std::unique_ptr<alsa_card_lister> make_alsa_card_lister();

// Where the kernel describes the cards; tests point these at fixture trees.
struct audio_system_paths {
    std::string proc_root = "/proc";
    std::string sys_root = "/sys";
};

// USB ids and product string of a card: /proc/asound/cardN/usbid, else the
// idVendor/idProduct of the card's USB device in sysfs, else 0 and 0.
struct card_usb_info {
    uint16_t vendor_id = 0;
    uint16_t product_id = 0;
    std::string product;
};
card_usb_info read_card_usb_info(const audio_system_paths& paths, int card);

class AudioRecEnumeratorAlsa : public AudioRecEnumerator {
public:
    using endpoint_factory = std::function<std::shared_ptr<capture_endpoint>(const std::string& pcm_name)>;

    struct options {
        audio_system_paths paths;
        // An ALSA configuration in which PCM names are looked up; empty: the system's.
        std::string config_text;
        std::shared_ptr<alsa_card_lister> lister; // null: ALSA's
        endpoint_factory make_endpoint;           // null: ALSA's
    };

    AudioRecEnumeratorAlsa();
    explicit AudioRecEnumeratorAlsa(options opts);

    void enumerate(std::vector<AudioRecDevice>& devices) override;
    std::unique_ptr<AudioRec> open_by_name(const AudioRecDevice& device) override;

private:
    card_usb_info usb_info_of(const std::string& pcm_name);

    options options_;
};

} // namespace zov::mini_pals::acap
