/*
 * Plays a capture device from a script of packets, time-outs and errors that the test pushes and a
 * reader consumes. The endpoint, its PCMs and its mixers share one state guarded by a mutex, and
 * two eventfds wake the threads that poll: one for a grown script, one for a changed level. The
 * reader alternates wait and read_period, where wait decides whether there is something to read
 * and consumes scripted time-outs, and read_period takes the other steps. Idle reads are counted
 * so that a test can tell when the reader has finished the script.
 */
#include "tests/support/pals/synthetic_capture_endpoint.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "core/named_logger.h"
#include "pals/common/audio_system_error.h"

ZOV_DEFINE_LOGGER(synthetic_log, "Audio");

namespace zov::test_support {

using namespace mini_pals::acap;

struct synthetic_capture_endpoint::state {
    enum class kind { packet, timeout, overrun, suspend, error };
    struct step {
        kind what;
        std::vector<int16_t> frames;
        int err = 0;
    };

    mutable std::mutex mutex;
    std::deque<step> script;
    level_control control;
    // Frames in one packet, counted per channel.
    unsigned period = 960;
    unsigned channels = 1;
    double db = 0.0;
    bool switch_on = false;
    bool fail_stop = false;
    int open_error = 0;
    int opens = 0;
    int open_now = 0;       // PCMs currently open
    bool exclusive = false; // a second open while one is open fails, as on a hw device
    unsigned rate = 0;
    // Cleared only by a scripted time-out, so several reads may follow one successful wait.
    bool readable = false;     // the last wait reported data, as a device's poll would
    uint64_t idle_reads = 0;   // reads that found the script empty
    // Compared with `idle_reads` to prove that the reader came back after the latest push.
    uint64_t idle_at_push = 0; // idle_reads when the script last grew
    std::condition_variable consumed;
    // Non-blocking, so that draining an eventfd ends with an error instead of hanging once the
    // counter is zero.
    int data_fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);   // script grew
    int events_fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK); // level changed

    ~state() {
        ::close(data_fd);
        ::close(events_fd);
    }
    // Signals add up in the eventfd's counter, so several of them before a drain cause a single
    // wake-up.
    static void signal(int fd) {
        uint64_t one = 1;
        (void)!::write(fd, &one, sizeof one);
    }
    static void drain(int fd) {
        uint64_t v = 0;
        while (::read(fd, &v, sizeof v) > 0) {
        }
    }
    // The level as a whole number of steps above the minimum: with a minimum of -20 dB and steps
    // of 0.5 dB, -10 dB gives 20. The step must not be zero.
    long raw() const { return std::lround((db - control.min_db) / control.step_db); }
};

namespace {

using state_t = synthetic_capture_endpoint::state;

// Waits on the stop descriptor and one more; true when `fd` woke it.
bool wait_for(int stop_fd, int fd) {
    pollfd fds[2] = {{stop_fd, POLLIN, 0}, {fd, POLLIN, 0}};
    for (;;) {
        // No time limit: only one of the two descriptors, or a poll error, ends the wait.
        int n = ::poll(fds, 2, -1);
        if (n < 0 && errno == EINTR)
            continue;
        // The stop wins when both are ready, so pending data cannot delay a shutdown.
        return n > 0 && !(fds[0].revents & POLLIN) && (fds[1].revents & POLLIN);
    }
}

class synthetic_pcm : public capture_pcm {
public:
    explicit synthetic_pcm(std::shared_ptr<state_t> s) : s_(std::move(s)) {}
    ~synthetic_pcm() override {
        std::lock_guard lock(s_->mutex);
        // Frees the device for the next open when it is exclusive.
        --s_->open_now;
    }

    capture_format configure(unsigned rate) override {
        std::lock_guard lock(s_->mutex);
        s_->rate = rate;
        // Reports the channel count of the moment, so packets with another count must be pushed
        // before the reader configures the PCM.
        return capture_format{rate, s_->channels, s_->period, s_->period * 4};
    }
    void start() override {}

    wait_result wait(int stop_fd, int) override {
        {
            std::lock_guard lock(s_->mutex);
            if (!s_->script.empty()) {
                // A time-out is consumed here and returned at once, without real waiting. Clearing
                // `readable` makes a read right after it return nothing, even if a packet is next
                // in the script.
                if (s_->script.front().what == state_t::kind::timeout) {
                    s_->script.pop_front();
                    s_->readable = false;
                    return wait_result::timeout;
                }
                // The step stays in the script for read_period to take.
                s_->readable = true;
                return wait_result::ready;
            }
        }
        // Nothing scripted: wait for the test or for the stop, never for a clock.
        if (!wait_for(stop_fd, s_->data_fd))
            return wait_result::stopped;
        // Pushes signal this descriptor even when their steps are then found without polling. Once
        // the script runs dry, such a leftover signal wakes the reader once more, and its read
        // finds nothing and counts as idle, which is what wait_until_consumed waits for.
        state_t::drain(s_->data_fd);
        std::lock_guard lock(s_->mutex);
        s_->readable = true;
        return wait_result::ready;
    }

    long read_period(int16_t* frames) override {
        std::lock_guard lock(s_->mutex);
        // Checked before `readable`, so an idle read is counted even straight after a time-out.
        if (s_->script.empty()) {
            ++s_->idle_reads;
            s_->consumed.notify_all();
            return 0;
        }
        if (!s_->readable)
            return 0;
        state_t::step& next = s_->script.front();
        long result = 0;
        switch (next.what) {
        case state_t::kind::timeout:
            // Left in place, because only wait may consume a time-out; a reader that loops until
            // it gets 0 stops here and waits again.
            return 0;
        case state_t::kind::packet:
            // The caller's buffer must hold a full period for all channels.
            std::memcpy(frames, next.frames.data(), next.frames.size() * sizeof(int16_t));
            // Samples become frames: 1920 samples on 2 channels are 960 frames.
            result = static_cast<long>(next.frames.size() / s_->channels);
            break;
        case state_t::kind::overrun:
            // Failures are negative errno values as in ALSA: -EPIPE for an overrun, -ESTRPIPE for
            // a suspend.
            result = -EPIPE;
            break;
        case state_t::kind::suspend:
            result = -ESTRPIPE;
            break;
        case state_t::kind::error:
            result = -next.err;
            break;
        }
        // Removed only now because `next` refers into the script. Errors are removed too, so each
        // is reported once.
        s_->script.pop_front();
        return result;
    }

    void recover() override {}

    void stop() override {
        std::lock_guard lock(s_->mutex);
        if (s_->fail_stop) {
            // Cleared before the throw, so a second stop succeeds.
            s_->fail_stop = false;
            throw audio_system_error(audio_code::device_invalidated);
        }
    }

private:
    std::shared_ptr<state_t> s_;
};

class synthetic_mixer : public capture_mixer {
public:
    explicit synthetic_mixer(std::shared_ptr<state_t> s) : s_(std::move(s)) {}

    // Read without the lock, as are the ranges below: the control is set when the endpoint is
    // built and does not change afterwards.
    bool has_control() const override { return s_->control.present; }
    std::string control_name() const override { return "Mic"; }
    void db_range(double& min_db, double& max_db, double& increment_db) override {
        min_db = s_->control.min_db;
        max_db = s_->control.max_db;
        increment_db = s_->control.step_db;
    }
    int set_db(double db) override {
        std::lock_guard lock(s_->mutex);
        // A level out of range is refused, not clamped, and signals no change.
        if (db < s_->control.min_db || db > s_->control.max_db)
            return -EINVAL;
        // Rounds to the nearest step: with a minimum of -20 dB and steps of 0.5 dB, -9.8 dB is
        // 20.4 steps up, so 20 steps and -10 dB are stored.
        s_->db = s_->control.min_db +
                 std::round((db - s_->control.min_db) / s_->control.step_db) * s_->control.step_db;
        // The mixer's own changes raise the same event as changes from elsewhere, so a listener
        // hears its own writes too.
        state_t::signal(s_->events_fd);
        return 0;
    }
    double get_db() override {
        std::lock_guard lock(s_->mutex);
        return s_->db;
    }
    void set_scalar(double level) override {
        std::lock_guard lock(s_->mutex);
        // Linear in decibels and not rounded to a step: 0.5 on a range of -20 to 20 dB gives 0 dB.
        // Values outside 0 to 1 are clamped.
        s_->db = s_->control.min_db + std::clamp(level, 0.0, 1.0) * (s_->control.max_db - s_->control.min_db);
        state_t::signal(s_->events_fd);
    }
    void unmute() override {
        std::lock_guard lock(s_->mutex);
        s_->switch_on = true;
        state_t::signal(s_->events_fd);
    }
    mixer_state state() override {
        std::lock_guard lock(s_->mutex);
        return mixer_state{{s_->raw()}, {s_->switch_on ? 1 : 0}};
    }
    bool wait_events(int stop_fd) override { return wait_for(stop_fd, s_->events_fd); }
    // Read the state after this call, not before: a change that comes in between then signals
    // again and is not lost.
    void handle_events() override { state_t::drain(s_->events_fd); }

private:
    std::shared_ptr<state_t> s_;
};

} // namespace

synthetic_capture_endpoint::synthetic_capture_endpoint() : synthetic_capture_endpoint(level_control{}) {}

synthetic_capture_endpoint::synthetic_capture_endpoint(level_control control, unsigned period_frames)
    : state_(std::make_shared<state>()) {
    state_->control = control;
    state_->period = period_frames;
}

synthetic_capture_endpoint::~synthetic_capture_endpoint() = default;

void synthetic_capture_endpoint::push_packets(const std::vector<int16_t>& samples, unsigned channels) {
    std::lock_guard lock(state_->mutex);
    state_->channels = channels;
    const size_t packet = size_t{state_->period} * channels;
    for (size_t at = 0; at < samples.size(); at += packet) {
        // The last packet may be short: 2000 mono samples with a period of 960 become packets of
        // 960, 960 and 80.
        size_t n = std::min(packet, samples.size() - at);
        state_->script.push_back({state::kind::packet, {samples.begin() + at, samples.begin() + at + n}, 0});
    }
    // Taken under the same lock as the push, so idle reads from before it cannot satisfy
    // wait_until_consumed.
    state_->idle_at_push = state_->idle_reads;
    state::signal(state_->data_fd);
}

void synthetic_capture_endpoint::push_timeouts(int count) {
    std::lock_guard lock(state_->mutex);
    for (int i = 0; i < count; ++i)
        state_->script.push_back({state::kind::timeout, {}, 0});
    state_->idle_at_push = state_->idle_reads;
    state::signal(state_->data_fd);
}

void synthetic_capture_endpoint::push_overrun() {
    std::lock_guard lock(state_->mutex);
    state_->script.push_back({state::kind::overrun, {}, 0});
    state_->idle_at_push = state_->idle_reads;
    state::signal(state_->data_fd);
}

void synthetic_capture_endpoint::push_suspend() {
    std::lock_guard lock(state_->mutex);
    state_->script.push_back({state::kind::suspend, {}, 0});
    state_->idle_at_push = state_->idle_reads;
    state::signal(state_->data_fd);
}

void synthetic_capture_endpoint::push_read_error(int err) {
    std::lock_guard lock(state_->mutex);
    // Takes a positive errno value; read_period negates it.
    state_->script.push_back({state::kind::error, {}, err});
    state_->idle_at_push = state_->idle_reads;
    state::signal(state_->data_fd);
}

void synthetic_capture_endpoint::wait_until_consumed() {
    std::unique_lock lock(state_->mutex);
    // An empty script alone shows only that the last step was taken. The extra idle read shows
    // that the reader has returned for more, so it has left the read that took that step. There is
    // no time limit, so a reader must be running.
    state_->consumed.wait(
        lock, [&] { return state_->script.empty() && state_->idle_reads > state_->idle_at_push; });
}

void synthetic_capture_endpoint::change_level_elsewhere(double db) {
    std::lock_guard lock(state_->mutex);
    // Stored as given, without the range check or rounding that set_db applies.
    state_->db = db;
    state::signal(state_->events_fd);
}

void synthetic_capture_endpoint::fail_next_stop() {
    std::lock_guard lock(state_->mutex);
    state_->fail_stop = true;
}

void synthetic_capture_endpoint::make_exclusive() {
    std::lock_guard lock(state_->mutex);
    state_->exclusive = true;
}

int synthetic_capture_endpoint::pcms_open() const {
    std::lock_guard lock(state_->mutex);
    return state_->open_now;
}

void synthetic_capture_endpoint::fail_open(int err) {
    std::lock_guard lock(state_->mutex);
    // Takes a positive errno value and affects every later open until it is set back to 0.
    state_->open_error = err;
}

double synthetic_capture_endpoint::level_db() const {
    std::lock_guard lock(state_->mutex);
    return state_->db;
}

bool synthetic_capture_endpoint::muted() const {
    std::lock_guard lock(state_->mutex);
    return !state_->switch_on;
}

int synthetic_capture_endpoint::pcm_opens() const {
    std::lock_guard lock(state_->mutex);
    return state_->opens;
}

unsigned synthetic_capture_endpoint::configured_rate() const {
    std::lock_guard lock(state_->mutex);
    return state_->rate;
}

std::unique_ptr<capture_pcm> synthetic_capture_endpoint::open_pcm() {
    std::lock_guard lock(state_->mutex);
    // Both refusals come before the counters, so failed opens are not counted.
    if (state_->open_error != 0)
        throw audio_system_error(audio_code_from_errno(state_->open_error));
    if (state_->exclusive && state_->open_now > 0)
        throw audio_system_error(audio_code_from_errno(EBUSY));
    ++state_->opens;
    ++state_->open_now;
    ZOV_DEBUG(synthetic_log, "synthetic capture device opened ({})", state_->opens);
    // The PCM shares the state, so it may outlive the endpoint.
    return std::make_unique<synthetic_pcm>(state_);
}

std::unique_ptr<capture_mixer> synthetic_capture_endpoint::open_mixer() {
    // Scripted open errors and exclusive mode apply to PCMs only.
    return std::make_unique<synthetic_mixer>(state_);
}

} // namespace zov::test_support
