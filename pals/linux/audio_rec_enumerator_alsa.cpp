/*
 * Lists the machine's ALSA capture devices and opens one of them from its list entry. enumerate()
 * takes card and device pairs from the lister, adds USB ids and a product name read from procfs
 * and sysfs, and builds the endpoint name. open_by_name() checks that the entry's PCM and mixer
 * open and that its USB ids still match, then returns a recorder that holds no PCM yet. The lister
 * and the endpoint factory come from options_, and the constructor fills in whichever is empty.
 */
#include "pals/linux/audio_rec_enumerator_alsa.h"

#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "core/named_logger.h"
#include "core/text_to_number.h"
#include "pals/common/audio_system_error.h"
#include "pals/common/platform_factory.h"
#include "pals/linux/alsa_capture_endpoint.h"
#include "pals/linux/audio_rec_alsa.h"

ZOV_DEFINE_LOGGER(audio_rec_enumerator_alsa_log, "Audio");

namespace zov::mini_pals::acap {
namespace {

namespace fs = std::filesystem;

// The first line of a small sysfs or procfs file, or empty.
std::string first_line(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    char buffer[256];
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    // A failed read gives a negative count and so an empty line, the same result as a missing
    // file.
    std::string line(buffer, got > 0 ? static_cast<size_t>(got) : 0);
    line = line.substr(0, line.find('\n'));
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line;
}

bool parse_hex16(std::string_view text, uint16_t& out) {
    // At most four hex digits are let through, so the value fits 16 bits and the cast below loses
    // nothing.
    const auto value = text.size() <= 4 ? parse_hex_field(text) : std::nullopt;
    if (!value)
        return false;
    out = static_cast<uint16_t>(*value);
    return true;
}

class alsa_lister : public alsa_card_lister {
public:
    std::vector<alsa_capture_pcm_info> capture_pcms() override {
        std::vector<alsa_capture_pcm_info> list;
        // ALSA walks the cards by index: -1 asks for the first one, and -1 comes back after the
        // last. The device loop below works the same way.
        int card = -1;
        while (snd_card_next(&card) >= 0 && card >= 0) {
            std::string ctl_name = "hw:" + std::to_string(card);
            snd_ctl_t* ctl = nullptr;
            if (snd_ctl_open(&ctl, ctl_name.c_str(), 0) < 0)
                continue;
            snd_ctl_card_info_t* info = nullptr;
            snd_ctl_card_info_alloca(&info);
            if (snd_ctl_card_info(ctl, info) < 0) {
                snd_ctl_close(ctl);
                continue;
            }
            std::string card_id = snd_ctl_card_info_get_id(info);
            std::string card_name = snd_ctl_card_info_get_name(info);
            int device = -1;
            while (snd_ctl_pcm_next_device(ctl, &device) >= 0 && device >= 0) {
                snd_pcm_info_t* pcm = nullptr;
                snd_pcm_info_alloca(&pcm);
                snd_pcm_info_set_device(pcm, static_cast<unsigned>(device));
                snd_pcm_info_set_subdevice(pcm, 0);
                snd_pcm_info_set_stream(pcm, SND_PCM_STREAM_CAPTURE);
                if (snd_ctl_pcm_info(ctl, pcm) < 0)
                    continue; // no capture on this device
                list.push_back({card, card_id, card_name, device, snd_pcm_info_get_name(pcm)});
            }
            snd_ctl_close(ctl);
        }
        return list;
    }

    int card_index(const std::string& card_id) override {
        int index = snd_card_get_index(card_id.c_str());
        return index < 0 ? -1 : index;
    }
};

} // namespace

std::unique_ptr<alsa_card_lister> make_alsa_card_lister() {
    return std::make_unique<alsa_lister>();
}

// Looks for the ids in procfs first and in sysfs second, and stores them only when both vendor and
// product parse, so a half-read pair is not returned. A negative card gives the default result.
card_usb_info read_card_usb_info(const audio_system_paths& paths, int card) {
    card_usb_info result;
    if (card < 0)
        return result;
    const std::string card_dir = "card" + std::to_string(card);
    std::error_code ec;
    fs::path usb_dir;
    fs::path device_link = fs::path(paths.sys_root) / "class" / "sound" / card_dir / "device";
    if (fs::exists(device_link, ec)) {
        // The card's device is a USB interface; its parent is the USB device.
        fs::path resolved = fs::canonical(device_link, ec);
        if (!ec)
            usb_dir = resolved.parent_path();
    }
    std::string usbid = first_line(fs::path(paths.proc_root) / "asound" / card_dir / "usbid");
    uint16_t vid = 0, pid = 0;
    // For "1234:00ab" the colon is at 4, giving vendor 0x1234 and product 0x00ab. Without a colon,
    // or with a half that does not parse, the sysfs files are tried.
    auto colon = usbid.find(':');
    if (colon != std::string::npos && parse_hex16(std::string_view(usbid).substr(0, colon), vid) &&
        parse_hex16(std::string_view(usbid).substr(colon + 1), pid)) {
        result.vendor_id = vid;
        result.product_id = pid;
    } else if (!usb_dir.empty() && parse_hex16(first_line(usb_dir / "idVendor"), vid) &&
               parse_hex16(first_line(usb_dir / "idProduct"), pid)) {
        result.vendor_id = vid;
        result.product_id = pid;
    }
    // The parent directory is taken for a USB device only when an id was found, since a card that
    // is not on USB can have a parent directory too.
    if (!usb_dir.empty() && (result.vendor_id != 0 || result.product_id != 0))
        result.product = first_line(usb_dir / "product");
    return result;
}

AudioRecEnumeratorAlsa::AudioRecEnumeratorAlsa() : AudioRecEnumeratorAlsa(options{}) {}

AudioRecEnumeratorAlsa::AudioRecEnumeratorAlsa(options opts) : options_(std::move(opts)) {
    if (!options_.lister)
        options_.lister = make_alsa_card_lister();
    if (!options_.make_endpoint) {
        options_.make_endpoint = [config = options_.config_text](const std::string& name) {
            return make_capture_endpoint(name, config);
        };
    }
}

void AudioRecEnumeratorAlsa::enumerate(std::vector<AudioRecDevice>& devices) {
    for (const alsa_capture_pcm_info& pcm : options_.lister->capture_pcms()) {
        card_usb_info usb = read_card_usb_info(options_.paths, pcm.card);
        // The USB product name is preferred to the card name. "Desk Mic" with the PCM name "USB
        // Audio" becomes "Desk Mic USB Audio". If one part is empty the other stands alone, and an
        // entry with neither is skipped.
        std::string first = usb.product.empty() ? pcm.card_name : usb.product;
        std::string name;
        if (!first.empty() && !pcm.pcm_name.empty())
            name = first + " " + pcm.pcm_name;
        else
            name = first.empty() ? pcm.pcm_name : first;
        if (name.empty())
            continue;
        // Names the card by its id because indexes can change when cards are plugged in again. Id
        // "Mic" and device 0 give "hw:CARD=Mic,DEV=0", from which usb_info_of() later takes the id
        // back.
        std::string endpoint = "hw:CARD=" + pcm.card_id + ",DEV=" + std::to_string(pcm.device);
        ZOV_INFO(audio_rec_enumerator_alsa_log, "capture device '{}' ({:04x}:{:04x}) at {}", name,
                 usb.vendor_id, usb.product_id, endpoint);
        devices.push_back(AudioRecDevice{name, usb.vendor_id, usb.product_id, endpoint});
    }
}

card_usb_info AudioRecEnumeratorAlsa::usb_info_of(const std::string& pcm_name) {
    std::string card_id = card_id_of_pcm(pcm_name);
    if (card_id.empty())
        return {}; // not a card of this machine's kernel: not on USB
    // A card that has gone gives index -1 and so the default ids, which open_by_name() sees as a
    // mismatch for a device listed with USB ids.
    return read_card_usb_info(options_.paths, options_.lister->card_index(card_id));
}

std::unique_ptr<AudioRec> AudioRecEnumeratorAlsa::open_by_name(const AudioRecDevice& device) {
    std::shared_ptr<capture_endpoint> endpoint = options_.make_endpoint(device.device);
    // Tried once and let go: the device is held only while a capture runs, so
    // choosing the same microphone again never finds it busy by our own hand.
    try {
        endpoint->open_pcm().reset();
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("The audio device '" + device.name + "' exists, but it is not available.\n" +
                                 e.what());
    }
    std::unique_ptr<capture_mixer> volume;
    try {
        volume = endpoint->open_mixer();
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("The audio device '" + device.name +
                                 "' exists, but its audio endpoint is not available.\n" + e.what());
    }
    card_usb_info usb = usb_info_of(device.device);
    // The card id may by now belong to another device, so the ids read afresh are compared with
    // the listed ones.
    if (usb.vendor_id != device.vendor_id || usb.product_id != device.product_id)
        throw std::runtime_error("The audio device '" + device.name + "' is no longer available");
    // No PCM is passed, so the recorder opens it in open() or start(). The mixer goes along so
    // that the level can be set before that.
    return std::make_unique<AudioRecAlsa>(device, std::move(endpoint), nullptr, std::move(volume));
}

} // namespace zov::mini_pals::acap
