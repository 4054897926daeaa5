/*
 * Captures sound through ALSA and controls the card's recording level. The endpoint keeps only a
 * PCM name and a configuration text; each open call makes a separate stream or mixer object that
 * owns its ALSA handle. A stream has to be configured before it is started, because read_period
 * goes by the period length that configure stored; after that wait and read_period alternate, with
 * recover for a stream that failed. Opening and configuring throw audio_system_error, while wait
 * and read_period answer through their return values. The mixer works on one capture element of
 * the card named in the PCM name, or has a fixed gain when no card is named there.
 */
#include "pals/linux/alsa_capture_endpoint.h"

#include <alsa/asoundlib.h>
#include <poll.h>

#include <array>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "core/named_logger.h"
#include "pals/common/audio_system_error.h"

ZOV_DEFINE_LOGGER(alsa_capture_endpoint_log, "Audio");

namespace zov::mini_pals::acap {
namespace {

// ALSA prints its own complaints to stderr; they belong in our log.
void alsa_error_handler(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    // Longer messages are cut to 511 characters; the text is terminated either way.
    vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    ZOV_DEBUG(alsa_capture_endpoint_log, "ALSA {}:{} {}: {} ({})", file ? file : "", line,
              function ? function : "", text, err);
}

void route_alsa_errors() {
    // The handler is global to the process, while each stream and mixer constructor comes through
    // here.
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(&alsa_error_handler); });
}

struct config_deleter {
    void operator()(snd_config_t* c) const { snd_config_delete(c); }
};
using config_ptr = std::unique_ptr<snd_config_t, config_deleter>;

config_ptr load_config(const std::string& text) {
    snd_config_t* top = nullptr;
    check_alsa(snd_config_top(&top));
    // Owned from here on, so an exception further down still frees the tree.
    config_ptr config(top);
    snd_input_t* input = nullptr;
    check_alsa(snd_input_buffer_open(&input, text.data(), static_cast<ssize_t>(text.size())));
    int err = snd_config_load(top, input);
    snd_input_close(input);
    // Checked only after the input is closed; throwing earlier would leak it.
    check_alsa(err);
    return config;
}

class alsa_pcm : public capture_pcm {
public:
    alsa_pcm(const std::string& name, const std::string& config_text) {
        route_alsa_errors();
        int err;
        // Non-blocking: a card held by another program answers EBUSY at once.
        if (config_text.empty()) {
            err = snd_pcm_open(&pcm_, name.c_str(), SND_PCM_STREAM_CAPTURE, SND_PCM_NONBLOCK);
        } else {
            config_ = load_config(config_text);
            err = snd_pcm_open_lconf(&pcm_, name.c_str(), SND_PCM_STREAM_CAPTURE, SND_PCM_NONBLOCK,
                                     config_.get());
        }
        if (err < 0) {
            pcm_ = nullptr;
            ZOV_INFO(alsa_capture_endpoint_log, "cannot open '{}': {}", name, snd_strerror(err));
            throw audio_system_error(audio_code_from_errno(err));
        }
    }
    ~alsa_pcm() override {
        if (pcm_)
            snd_pcm_close(pcm_);
    }

    // Narrows the device's possible settings step by step, so each call sees only what the earlier
    // ones left open. A setting the device cannot meet ends in unsupported_format. Returns the
    // values really in force, which callers need to size their buffers.
    capture_format configure(unsigned rate) override {
        snd_pcm_hw_params_t* hw = nullptr;
        snd_pcm_hw_params_alloca(&hw);
        check_alsa(snd_pcm_hw_params_any(pcm_, hw));
        auto refuse = [](int err) {
            if (err < 0)
                throw audio_system_error(audio_code::unsupported_format);
        };
        refuse(snd_pcm_hw_params_set_access(pcm_, hw, SND_PCM_ACCESS_RW_INTERLEAVED));
        refuse(snd_pcm_hw_params_set_format(pcm_, hw, SND_PCM_FORMAT_S16_LE));
        // With ALSA's resampling off, the next line accepts only a rate the device itself offers,
        // and its last argument of 0 asks for exactly that rate.
        refuse(snd_pcm_hw_params_set_rate_resample(pcm_, hw, 0));
        refuse(snd_pcm_hw_params_set_rate(pcm_, hw, rate, 0));
        unsigned channels = 1;
        // Takes the fewest channels on offer: a card that records only in stereo is opened with 2,
        // and its samples arrive interleaved.
        refuse(snd_pcm_hw_params_get_channels_min(hw, &channels));
        if (channels < 1)
            channels = 1;
        refuse(snd_pcm_hw_params_set_channels(pcm_, hw, channels));
        // At 48000 Hz this asks for 960 frames, and the buffer for 3840.
        snd_pcm_uframes_t period = rate / 50; // 20 ms
        int dir = 0;
        refuse(snd_pcm_hw_params_set_period_size_near(pcm_, hw, &period, &dir));
        snd_pcm_uframes_t buffer = period * 4; // about 80 ms
        refuse(snd_pcm_hw_params_set_buffer_size_near(pcm_, hw, &buffer));
        refuse(snd_pcm_hw_params(pcm_, hw));
        // The two "near" calls may have settled on other sizes, so the real ones are read back
        // before anything relies on them.
        check_alsa(snd_pcm_hw_params_get_period_size(hw, &period, &dir));
        check_alsa(snd_pcm_hw_params_get_buffer_size(hw, &buffer));

        snd_pcm_sw_params_t* sw = nullptr;
        snd_pcm_sw_params_alloca(&sw);
        check_alsa(snd_pcm_sw_params_current(pcm_, sw));
        // Wakes a waiting poll only when a whole period is there, the same amount that read_period
        // insists on.
        check_alsa(snd_pcm_sw_params_set_avail_min(pcm_, sw, period));
        check_alsa(snd_pcm_sw_params(pcm_, sw));

        format_ =
            capture_format{rate, channels, static_cast<unsigned>(period), static_cast<unsigned>(buffer)};
        ZOV_INFO(alsa_capture_endpoint_log,
                 "capture at {} Hz, {} channel(s), period {} frames, buffer {} frames", rate, channels,
                 format_.period_frames, format_.buffer_frames);
        return format_;
    }

    void start() override {
        // Setting the hardware parameters already leaves the stream prepared; after stop it is
        // not, and has to be prepared again.
        if (snd_pcm_state(pcm_) != SND_PCM_STATE_PREPARED)
            check_alsa(snd_pcm_prepare(pcm_));
        check_alsa(snd_pcm_start(pcm_));
    }

    wait_result wait(int stop_fd, int timeout_ms) override {
        int count = snd_pcm_poll_descriptors_count(pcm_);
        if (count < 0)
            return wait_result::timeout;
        // Entry 0 is the stop descriptor; ALSA's own follow from entry 1.
        std::vector<pollfd> fds(static_cast<size_t>(count) + 1);
        fds[0] = pollfd{stop_fd, POLLIN, 0};
        if (snd_pcm_poll_descriptors(pcm_, fds.data() + 1, static_cast<unsigned>(count)) < 0)
            return wait_result::timeout;
        int n = ::poll(fds.data(), fds.size(), timeout_ms);
        if (n <= 0)
            return wait_result::timeout; // a failed wait counts as one too
        // Looked at first, so a stop request wins over sound that is ready at the same moment.
        if (fds[0].revents & POLLIN)
            return wait_result::stopped;
        unsigned short revents = 0;
        // ALSA has to translate the events, since what poll reports on its descriptors need not be
        // the stream's own state.
        if (snd_pcm_poll_descriptors_revents(pcm_, fds.data() + 1, static_cast<unsigned>(count), &revents) <
            0)
            return wait_result::ready; // let the read report the state
        // Errors count as ready, so that read_period runs into them and returns the code.
        return (revents & (POLLIN | POLLERR | POLLNVAL)) ? wait_result::ready : wait_result::timeout;
    }

    // Returns the frames read, 0 when no whole period is waiting, or a negative ALSA code such as
    // -EPIPE after an overrun. The buffer must hold period_frames times channels samples.
    long read_period(int16_t* frames) override {
        snd_pcm_sframes_t avail = snd_pcm_avail_update(pcm_);
        if (avail < 0)
            return avail;
        // With a period of 960 frames, 500 waiting ones stay in the buffer for a later call.
        if (static_cast<snd_pcm_uframes_t>(avail) < format_.period_frames)
            return 0;
        snd_pcm_sframes_t got = snd_pcm_readi(pcm_, frames, format_.period_frames);
        if (got == -EAGAIN)
            return 0;
        return got;
    }

    // After an overrun the stream must be prepared again before ALSA lets it start.
    void recover() override {
        check_alsa(snd_pcm_prepare(pcm_));
        check_alsa(snd_pcm_start(pcm_));
    }

    // Drops the frames still waiting instead of letting them be read out.
    void stop() override { check_alsa(snd_pcm_drop(pcm_)); }

private:
    snd_pcm_t* pcm_ = nullptr;
    // Destroyed after the destructor's body has closed pcm_, so the stream never outlives its
    // configuration. Null when the system's configuration is used.
    config_ptr config_;
    capture_format format_;
};

// Serves names without a card: the gain stays at 0 dB, changes are accepted without effect, and
// wait_events returns false at once, as alsa_mixer does when waiting is over.
class fixed_gain_mixer : public capture_mixer {
public:
    bool has_control() const override { return false; }
    std::string control_name() const override { return {}; }
    void db_range(double& min_db, double& max_db, double& increment_db) override {
        min_db = max_db = 0.0;
        increment_db = 0.0;
    }
    int set_db(double) override { return 0; }
    double get_db() override { return 0.0; }
    void set_scalar(double) override {}
    void unmute() override {}
    mixer_state state() override { return {}; }
    bool wait_events(int) override { return false; }
    void handle_events() override {}
};

// Works on a single capture element, chosen on opening. When has_control is false there is none,
// and the calls that read or change levels, switches or state must not be made, as they hand elem_
// to ALSA.
class alsa_mixer : public capture_mixer {
public:
    explicit alsa_mixer(const std::string& card_id) {
        route_alsa_errors();
        check_alsa(snd_mixer_open(&mixer_, 0));
        std::string device = "hw:CARD=" + card_id;
        // Each later step runs only if the one before succeeded, so err keeps the first failure.
        int err = snd_mixer_attach(mixer_, device.c_str());
        if (err >= 0)
            err = snd_mixer_selem_register(mixer_, nullptr, nullptr);
        if (err >= 0)
            err = snd_mixer_load(mixer_);
        if (err < 0) {
            // A constructor that throws gets no destructor call, so the handle is closed here.
            snd_mixer_close(mixer_);
            mixer_ = nullptr;
            throw audio_system_error(audio_code_from_errno(err));
        }
        elem_ = find_capture_element();
        if (elem_)
            name_ = snd_mixer_selem_get_name(elem_);
    }
    ~alsa_mixer() override {
        if (mixer_)
            snd_mixer_close(mixer_);
    }

    bool has_control() const override { return elem_ != nullptr; }
    std::string control_name() const override { return name_; }

    void db_range(double& min_db, double& max_db, double& increment_db) override {
        long lo = 0, hi = 0;
        check_alsa(snd_mixer_selem_get_capture_dB_range(elem_, &lo, &hi));
        long raw_lo = 0, raw_hi = 0;
        check_alsa(snd_mixer_selem_get_capture_volume_range(elem_, &raw_lo, &raw_hi));
        // ALSA counts in hundredths of a dB. A range of -1200 to 3000 over raw steps 0 to 42 gives
        // -12 to 30 dB and an increment of 1 dB, which is an average if the steps are uneven.
        min_db = lo / 100.0;
        max_db = hi / 100.0;
        increment_db = raw_hi > raw_lo ? (max_db - min_db) / static_cast<double>(raw_hi - raw_lo) : 0.0;
    }

    int set_db(double db) override {
        // Rounds to the nearest hundredth, away from zero on a tie: -12.346 becomes -1235. A bare
        // cast would cut towards zero.
        long centi = static_cast<long>(db * 100.0 + (db < 0 ? -0.5 : 0.5));
        // Hands back ALSA's result instead of throwing, unlike set_scalar.
        return snd_mixer_selem_set_capture_dB_all(elem_, centi, 0);
    }

    // Reads the first capture channel only, although set_db writes them all.
    double get_db() override {
        long centi = 0;
        check_alsa(snd_mixer_selem_get_capture_dB(elem_, first_channel(), &centi));
        return centi / 100.0;
    }

    void set_scalar(double level) override {
        long lo = 0, hi = 0;
        check_alsa(snd_mixer_selem_get_capture_volume_range(elem_, &lo, &hi));
        if (level < 0.0)
            level = 0.0;
        if (level > 1.0)
            level = 1.0;
        // On a raw range of 0 to 31, level 0.5 gives 15.5 + 0.5 = 16.
        long raw = lo + static_cast<long>(static_cast<double>(hi - lo) * level + 0.5);
        check_alsa(snd_mixer_selem_set_capture_volume_all(elem_, raw));
    }

    void unmute() override {
        if (snd_mixer_selem_has_capture_switch(elem_))
            check_alsa(snd_mixer_selem_set_capture_switch_all(elem_, 1));
    }

    // Lists raw volumes and switches in channel order. A value that cannot be read is left out, so
    // the two lists may differ in length.
    mixer_state state() override {
        mixer_state s;
        for (int ch = 0; ch <= SND_MIXER_SCHN_LAST; ++ch) {
            auto channel = static_cast<snd_mixer_selem_channel_id_t>(ch);
            if (!snd_mixer_selem_has_capture_channel(elem_, channel))
                continue;
            long v = 0;
            if (snd_mixer_selem_get_capture_volume(elem_, channel, &v) >= 0)
                s.volumes.push_back(v);
            int on = 0;
            if (snd_mixer_selem_has_capture_switch(elem_) &&
                snd_mixer_selem_get_capture_switch(elem_, channel, &on) >= 0)
                s.switches.push_back(on);
        }
        return s;
    }

    // Blocks without a time limit. After true, handle_events has to run, or the pending event ends
    // the next wait immediately.
    bool wait_events(int stop_fd) override {
        int count = snd_mixer_poll_descriptors_count(mixer_);
        if (count < 0)
            return false;
        std::vector<pollfd> fds(static_cast<size_t>(count) + 1);
        fds[0] = pollfd{stop_fd, POLLIN, 0};
        if (snd_mixer_poll_descriptors(mixer_, fds.data() + 1, static_cast<unsigned>(count)) < 0)
            return false;
        for (;;) {
            int n = ::poll(fds.data(), fds.size(), -1);
            // A signal only interrupts the wait and must not pass for its end.
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 || (fds[0].revents & POLLIN))
                return false;
            unsigned short revents = 0;
            snd_mixer_poll_descriptors_revents(mixer_, fds.data() + 1, static_cast<unsigned>(count),
                                               &revents);
            if (revents & (POLLERR | POLLNVAL | POLLHUP))
                return false; // the card went away
            return true;
        }
    }

    void handle_events() override { snd_mixer_handle_events(mixer_); }

private:
    snd_mixer_selem_channel_id_t first_channel() const {
        for (int ch = 0; ch <= SND_MIXER_SCHN_LAST; ++ch) {
            auto channel = static_cast<snd_mixer_selem_channel_id_t>(ch);
            if (snd_mixer_selem_has_capture_channel(elem_, channel))
                return channel;
        }
        return SND_MIXER_SCHN_MONO;
    }

    snd_mixer_elem_t* find_capture_element() {
        static constexpr std::array<const char*, 4> preferred = {"Mic", "Capture", "Mic Capture",
                                                                 "Mic Boost"};
        // Names form the outer loop, so "Mic" wins even if the card lists "Capture" first.
        for (const char* wanted : preferred) {
            for (snd_mixer_elem_t* e = snd_mixer_first_elem(mixer_); e; e = snd_mixer_elem_next(e)) {
                if (snd_mixer_selem_is_active(e) && snd_mixer_selem_has_capture_volume(e) &&
                    std::string(snd_mixer_selem_get_name(e)) == wanted)
                    return e;
            }
        }
        // No preferred name fits: any active element with a capture volume will do.
        for (snd_mixer_elem_t* e = snd_mixer_first_elem(mixer_); e; e = snd_mixer_elem_next(e)) {
            if (snd_mixer_selem_is_active(e) && snd_mixer_selem_has_capture_volume(e))
                return e;
        }
        return nullptr;
    }

    snd_mixer_t* mixer_ = nullptr;
    // Belongs to mixer_ and is gone once that is closed.
    snd_mixer_elem_t* elem_ = nullptr;
    std::string name_;
};

} // namespace

// "hw:CARD=PCH,DEV=0" gives "PCH", "plughw:1,0" gives "1", and "default" gives an empty text.
std::string card_id_of_pcm(const std::string& pcm_name) {
    if (pcm_name.rfind("hw:", 0) != 0 && pcm_name.rfind("plughw:", 0) != 0)
        return {};
    std::string rest = pcm_name.substr(pcm_name.find(':') + 1);
    if (rest.rfind("CARD=", 0) == 0)
        rest = rest.substr(5);
    return rest.substr(0, rest.find(','));
}

alsa_capture_endpoint::alsa_capture_endpoint(std::string pcm_name, std::string config_text)
    : pcm_name_(std::move(pcm_name)), config_text_(std::move(config_text)) {}

std::unique_ptr<capture_pcm> alsa_capture_endpoint::open_pcm() {
    return std::make_unique<alsa_pcm>(pcm_name_, config_text_);
}

std::unique_ptr<capture_mixer> alsa_capture_endpoint::open_mixer() {
    // Only the card in the name counts here; config_text_ plays no part in the mixer.
    std::string card = card_id_of_pcm(pcm_name_);
    if (card.empty())
        return make_fixed_gain_mixer();
    return std::make_unique<alsa_mixer>(card);
}

std::unique_ptr<capture_mixer> make_fixed_gain_mixer() {
    return std::make_unique<fixed_gain_mixer>();
}

} // namespace zov::mini_pals::acap
