#pragma once
// The thin layer between the capture back end and the audio system: one PCM,
// one capture level control, and what opens them. The ALSA implementation sits
// in alsa_capture_endpoint; tests put a synthetic one in its place.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zov::mini_pals::acap {

// What the device accepted for a capture.
struct capture_format {
    unsigned rate = 0;
    unsigned channels = 1;      // frames carry this many samples; channel 0 is used
    unsigned period_frames = 0; // one packet
    unsigned buffer_frames = 0;
};

enum class wait_result { ready, timeout, stopped };

// One opened PCM. Errors are audio_system_error.
class capture_pcm {
public:
    virtual ~capture_pcm() = default;
    // Mono (or the device's minimum) S16 at exactly `rate`, no resampling.
    virtual capture_format configure(unsigned rate) = 0;
    virtual void start() = 0;
    // Waits up to `timeout_ms` for a packet, or until `stop_fd` is readable.
    virtual wait_result wait(int stop_fd, int timeout_ms) = 0;
    // Reads one period into `frames`: the frame count, 0 when less than a period
    // is ready, or a negative errno (-EPIPE overrun, -ESTRPIPE suspended, ...).
    virtual long read_period(int16_t* frames) = 0;
    // Restarts after an overrun.
    virtual void recover() = 0;
    // Stops capturing and discards what is queued.
    virtual void stop() = 0;
};

// The raw values of a capture control; the program's own changes are told from
// other programs' changes by comparing them.
struct mixer_state {
    std::vector<long> volumes;
    std::vector<int> switches;
    bool operator==(const mixer_state&) const = default;
};

// The capture level control of one card. A card without one is a fixed-gain
// device: has_control() is false and nothing else is called.
class capture_mixer {
public:
    virtual ~capture_mixer() = default;
    virtual bool has_control() const = 0;
    virtual std::string control_name() const = 0;
    // Range and step in dB.
    virtual void db_range(double& min_db, double& max_db, double& increment_db) = 0;
    // 0 or a negative errno; a failed set is judged by reading the level back.
    virtual int set_db(double db) = 0;
    virtual double get_db() = 0;
    virtual void set_scalar(double level) = 0;
    virtual void unmute() = 0;
    virtual mixer_state state() = 0;
    // For a watching handle: waits for control events; false once `stop_fd` is
    // readable or the control is gone.
    virtual bool wait_events(int stop_fd) = 0;
    // Takes in pending events so state() reads the current values.
    virtual void handle_events() = 0;
};

class capture_endpoint {
public:
    virtual ~capture_endpoint() = default;
    virtual std::unique_ptr<capture_pcm> open_pcm() = 0;
    virtual std::unique_ptr<capture_mixer> open_mixer() = 0;
};

} // namespace zov::mini_pals::acap
