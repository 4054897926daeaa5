#pragma once
// ALSA behind the capture layer: a PCM opened by name (exclusively on the hw
// device in production) and the card's simple-mixer capture control.

#include <memory>
#include <string>

#include "pals/common/capture_endpoint.h"

namespace zov::mini_pals::acap {

class alsa_capture_endpoint : public capture_endpoint {
public:
    // `pcm_name` e.g. "hw:CARD=Mic,DEV=0". `config_text`, when not empty, is an
    // ALSA configuration in which the name is looked up instead of the system's.
    explicit alsa_capture_endpoint(std::string pcm_name, std::string config_text = {});

    std::unique_ptr<capture_pcm> open_pcm() override;
    // The mixer of the card named by "CARD=" in the PCM name; a PCM without a
    // card gets a fixed-gain control.
    std::unique_ptr<capture_mixer> open_mixer() override;

private:
    std::string pcm_name_;
    std::string config_text_;
};

// The card id of "hw:CARD=<id>,DEV=<d>" (also "hw:<id>,<d>"), or empty.
std::string card_id_of_pcm(const std::string& pcm_name);

// A control that reports no level: the device records at a fixed gain.
std::unique_ptr<capture_mixer> make_fixed_gain_mixer();

} // namespace zov::mini_pals::acap
