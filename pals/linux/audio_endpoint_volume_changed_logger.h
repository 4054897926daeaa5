#pragma once
// Notices when another program changes the capture level while we record. A
// watch thread takes the card's control events; the program's own changes are
// recognised by the raw values it last wrote, since events carry no sender.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "pals/common/capture_endpoint.h"

namespace zov::mini_pals::acap {

class AudioEndpointVolumeChangedLogger {
public:
    AudioEndpointVolumeChangedLogger();
    ~AudioEndpointVolumeChangedLogger();
    AudioEndpointVolumeChangedLogger(const AudioEndpointVolumeChangedLogger&) = delete;
    AudioEndpointVolumeChangedLogger& operator=(const AudioEndpointVolumeChangedLogger&) = delete;

    // Starts watching through its own handle of the control (replacing an earlier watch).
    void register_watch(std::unique_ptr<capture_mixer> watch);
    void unregister_watch();

    // Held while the program changes the level, so no event is judged half-way;
    // remember() records the values the program left.
    class own_change {
    public:
        explicit own_change(AudioEndpointVolumeChangedLogger& owner) : lock_(owner.mutex_), owner_(owner) {}
        void remember(mixer_state state) { owner_.own_state_ = std::move(state); }

    private:
        std::unique_lock<std::mutex> lock_;
        AudioEndpointVolumeChangedLogger& owner_;
    };
    own_change begin_own_change() { return own_change(*this); }

    // Judges the control's current values; false for a missing state.
    bool OnNotify(const mixer_state* current);

    // Takes a noticed change (1 to 0); true when there was one.
    bool consume_change();

private:
    void watch_loop();
    void judge(const mixer_state& current); // with mutex_ held

    std::mutex mutex_;
    std::optional<mixer_state> own_state_;
    std::atomic<int32_t> changed_{0};
    std::unique_ptr<capture_mixer> watch_;
    std::thread thread_;
    int stop_fd_ = -1;
};

} // namespace zov::mini_pals::acap
