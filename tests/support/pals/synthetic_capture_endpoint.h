#pragma once
// A capture device in the test process: packets, time-outs, overruns and
// level changes happen when a test scripts them, with no sound card and no
// real waiting.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "pals/common/capture_endpoint.h"

namespace zov::test_support {

class synthetic_capture_endpoint : public mini_pals::acap::capture_endpoint {
public:
    struct level_control {
        bool present = true;
        double min_db = -12.0;
        double max_db = 30.0;
        double step_db = 0.5;
    };

    synthetic_capture_endpoint();
    explicit synthetic_capture_endpoint(level_control control, unsigned period_frames = 960);
    ~synthetic_capture_endpoint() override;

    // Script, consumed in order by the capture thread.
    void push_packets(const std::vector<int16_t>& samples, unsigned channels = 1);
    void push_timeouts(int count);
    void push_overrun();
    void push_suspend();
    void push_read_error(int err);

    // Waits until the capture thread has taken every scripted step and come back
    // for more, so everything before has reached the sink.
    void wait_until_consumed();

    // Another program sets the level.
    void change_level_elsewhere(double db);
    // The next stop (drop) fails.
    void fail_next_stop();
    // Opening the PCM fails with this errno until cleared with 0.
    void fail_open(int err);
    // From now on a second open while a PCM is open fails with EBUSY, as on a hw device.
    void make_exclusive();
    // PCMs open right now.
    int pcms_open() const;

    double level_db() const;
    bool muted() const;
    int pcm_opens() const;
    unsigned configured_rate() const;

    std::unique_ptr<mini_pals::acap::capture_pcm> open_pcm() override;
    std::unique_ptr<mini_pals::acap::capture_mixer> open_mixer() override;

    struct state;

private:
    std::shared_ptr<state> state_;
};

} // namespace zov::test_support
