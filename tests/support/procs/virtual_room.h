#pragma once
// The virtual room: speakers with known responses, a device whose sweep,
// sweep-level and phase commands change what the room plays, and a
// microphone that hears it. The room's clock is the process's time source
// while the room exists: every virtual sleep first advances time, then hands
// the capture the 960-frame packets of 48 kHz audio that time covered, so the
// real recorders and the real sweep analysis see sound that follows the
// commands exactly, with no real waiting.

#include <complex>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audio/microphone_handle.h"
#include "device/connection/connection_holder.h"
#include "device/profile/measurement_settings.h"
#include "pals/common/audio_rec.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/core/virtual_clock.h"
#include "tests/support/device/scripted_device.h"
#include "tests/support/device/test_profile.h"
#include "tests/support/dsp/synthetic_recording.h"

namespace zov::testing {

class virtual_room;

// A context whose sweep level offset is kept and whose plan the test sets.
class room_context : public test_measurement_context {
public:
    room_context() = default;
    room_context(const room_context& other) = default;
    std::unique_ptr<measurement_context> clone() const override;
    double chirp_level_offset() const override { return offset_db; }
    void set_chirp_level_offset(double db) override { offset_db = db; }
    // The reference distance: 300 cm in the room's distance row.
    distance_reference profile_setup(const speaker_profile*) const override {
        return {reference_cm, 1, basic_speaker::none()};
    }

    double offset_db = 0.0;
    double reference_cm = 300.0;
};

// The device profile of the room's device. Sweeps: "CHIRP<code>" plays the
// looping sweep through one speaker until "CHIRP0"; the relative-delay form
// "CHRD<code>" plays the sweep once, two periods after the previous one began.
// Sweep level: "LVL<dB>" (only with a level manager). Phase: "PHS<code>,<deg>", asked by "PHS<code>,?".
// "CHRS<code>,<code>,…" plays the looping sweep through several speakers at
// once until "CHRS0" or any other sweep; "UPL" answers 1 while a correction
// is stored.
class room_profile : public test_profile {
public:
    room_profile(virtual_room& room, bool with_level_manager);

    std::unique_ptr<command_generator> chirp_commands(const measurement_context& context, const speaker* who,
                                                      bool no_wait) const override;
    std::unique_ptr<command_generator> control_commands(bool enter, bool prepare,
                                                        const measurement_context* context) const override;
    std::unique_ptr<auto_level_manager>
    make_auto_level_manager(const measurement_context& context) const override;

    // Commands for tests of other procedures.
    std::unique_ptr<command_generator> set_phase_commands(const speaker* who, double degrees) const;

    virtual_room& room;
    bool with_level_manager;
};

struct room_speaker {
    const speaker* who = nullptr;
    // The speaker's level at the microphone with the sweep level at 0 dB, as
    // the measurement computes it (response level in its band, plus offset).
    double level_db = 70.0;
    test_support::room_response response{};
    // The speaker is wired to nothing: commands are accepted, no sound comes.
    bool silent = false;
};

class virtual_room {
public:
    // The microphone's level in dB of a full-scale response: what the
    // recorders' analysis reports for a room response of gain 1.
    static constexpr double analysis_level_db = 86.32;
    // The flat calibration of the room's microphone: responses come out this much louder.
    static constexpr double microphone_calibration_db = 55.0;

    virtual_room();
    ~virtual_room();
    virtual_room(const virtual_room&) = delete;
    virtual_room& operator=(const virtual_room&) = delete;

    // --- setup ---
    void add(room_speaker s);
    // The device's settings: 65536-sample sweeps at 48 kHz, reference level 75 dB,
    // one distance row (key 1, centimetres, 0 to 1000 cm).
    measurement_settings settings;
    double noise_dbfs = -85.0;
    std::uint64_t seed = 7;

    // --- what the device does ---
    // 0 is "None".
    int code_of(const speaker* who) const;
    void play(int code, bool one_period);
    // A looping sweep through all of `codes` at once; ends the sweeps playing.
    void play_together(const std::vector<int>& codes);
    void set_sweep_level(double db);
    void set_phase(int code, double degrees);
    double sweep_level() const;
    double phase(const speaker* who) const;
    // "POL<code>,<0|1>": a speaker's polarity, normal until set.
    void set_inverted(int code, bool inverted);
    bool inverted(const speaker* who) const;
    // The speaker codes of every sweep started so far, in order.
    std::vector<int> sweeps_started() const;

    // The device the room's commands reach; `silent` stops its answers.
    std::shared_ptr<scripted_device> device;
    void set_device_silent(bool silent);
    // Every phase set is refused; "PHS<code>,?" still answers.
    void set_phase_refused(bool refused);
    // The next `count` commands whose text (as sent, e.g. "PHS3,?" or "PHS3,30") begins with
    // `prefix` go unanswered, a set still taking effect: a reply lost, or a link cut just after
    // the device took the command.
    void swallow_replies(std::string prefix, int count);
    // "PHS<code>,?" of these speakers is answered with no number.
    void garble_phase_of(const speaker* who);
    // A connection holder over the room's device (or over `link`, a
    // connection that leads there) and `profile`.
    std::shared_ptr<connection_holder>
    make_holder(dispatcher_t* dispatcher, const target_profile* profile,
                std::shared_ptr<mini_pals::discovery_and_connection::device_connection> link = nullptr);
    // A direct connection to the room's device.
    std::shared_ptr<mini_pals::discovery_and_connection::device_connection> connect();

    // --- the microphone ---
    std::shared_ptr<microphone_handle> make_microphone();
    // The capture's faults, as a sound card has them.
    void fail_next_captures(int opens);   // opening fails this many times
    void break_capture(std::string text); // the running capture ends with this error
    void deliver_silence(bool silence);   // the microphone hears nothing
    int capture_opens() const;
    // The microphone's calibration file from now on holds no numbers (NaN) / is whole again.
    void damage_calibration();
    void repair_calibration();

    // The expected response of a speaker at the microphone, in dB, at `hz`.
    double expected_db(const speaker* who, double hz) const;

    // --- time ---
    virtual_clock& clock();
    // Advances virtual time and delivers the audio it covered.
    void advance(std::chrono::nanoseconds d);

private:
    struct playing {
        int code;
        std::int64_t start_sample; // on the room's sample clock
        std::int64_t end_sample;   // exclusive; INT64_MAX while looping
    };
    class room_clock;
    class room_microphone;

    std::int64_t now_sample() const;
    const std::vector<double>& waveform(int code);
    void deliver();
    void attach(mini_pals::acap::audio_stream* sink);
    void detach();

    mutable std::recursive_mutex mutex;
    temp_folder folder{"zov_room"};
    std::string calibration_path;
    std::shared_ptr<room_clock> clock_;
    std::shared_ptr<time_source> previous_clock;
    std::vector<room_speaker> speakers;
    std::vector<playing> timeline;
    std::vector<int> started;
    std::map<std::pair<int, long>, std::vector<double>> waveforms; // (code, phase in 1/1000 degree)
    std::map<int, double> phases;
    std::map<int, bool> polarities;
    double sweep_level_db = 0.0;

    mini_pals::acap::audio_stream* sink = nullptr;
    std::int64_t delivered = 0; // next sample to deliver
    int open_failures = 0;
    int opens = 0;
    std::string break_text;
    bool silence = false;
    bool device_silent = false;
    bool phase_refused = false;
    std::vector<std::pair<std::string, int>> swallowed;
    std::vector<int> garbled;
    // True when the command's reply is to be swallowed; counts it.
    bool swallows(const std::string& text);
    std::uint64_t noise_state = 0;
};

} // namespace zov::testing
