/*
 * Simulates a measuring room in which device, loudspeakers and microphone share one virtual time
 * line. Commands sent to the scripted device change the sweep timeline, level and phases; each
 * sleep on the installed clock moves time on and calls deliver(), which mixes the sounding sweeps
 * into packets for the attached sink. Audio is therefore produced on whichever thread sleeps, with
 * no real waiting. One mutex guards the shared state, and it must be recursive because locked
 * methods call each other.
 */
#include "tests/support/procs/virtual_room.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <stdexcept>

#include <fmt/format.h>

#include "core/brand.h"
#include "device/connection/connection_helper.h"
#include "device/demo/demo_connection.h"
#include "dsp/engine/dsp_engine.h"
#include "pals/common/audio_stream.h"
#include "tests/support/audio/calibration_file_maker.h"

namespace zov::testing {

namespace {

using namespace std::chrono_literals;

// At 48000 Hz a packet lasts 20 ms.
constexpr unsigned packet_frames = 960;
constexpr auto command_timeout = 300ms;
constexpr uint32_t calibration_id1 = 4711;
constexpr uint32_t calibration_id2 = 815;
constexpr const char* calibration_name = "4711_815.cal";

double parse_double(std::string_view text) {
    // Text that does not start with a number leaves the 0; anything after the number is ignored.
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

int parse_int(std::string_view text) {
    // An unreadable code likewise becomes 0, which belongs to no speaker and so acts as a stop.
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// "1,2": the speaker codes a sweep plays through together.
std::vector<int> parse_codes(std::string_view text) {
    std::vector<int> codes;
    while (!text.empty()) {
        const auto comma = text.find(',');
        // Without a comma the whole rest is taken. "1,2" gives 1, then 2; "1," gives just 1, since
        // nothing is left after the comma.
        codes.push_back(parse_int(text.substr(0, comma)));
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    return codes;
}

std::unique_ptr<basic_command_generator> one_set(const std::string& description, const std::string& mnemonic,
                                                 const std::string& value) {
    auto gen = std::make_unique<basic_command_generator>();
    gen->add_set(command_mode::both, description, mnemonic, value);
    gen->commands.back().timeout = command_timeout;
    return gen;
}

// A constant phase turn of every frequency of one period, through the FFT.
void turn_phase(std::vector<double>& period, double degrees) {
    if (degrees == 0.0)
        return;
    const int n = static_cast<int>(period.size());
    std::vector<double> re = period, im(period.size(), 0.0);
    CDSPEngine::fft(n, 1, re.data(), im.data());
    const std::complex<double> turn = std::polar(1.0, -degrees * std::numbers::pi / 180.0);
    // Turns each bin below the middle and writes its conjugate to the mirrored bin, which keeps
    // the result real. Bins 0 and n/2 have no mirror partner and stay as they are. For 90 degrees
    // the factor is -i.
    for (int k = 1; k < n / 2; ++k) {
        const std::complex<double> v = std::complex<double>(re[k], im[k]) * turn;
        re[k] = v.real();
        im[k] = v.imag();
        re[n - k] = v.real();
        im[n - k] = -v.imag();
    }
    CDSPEngine::fft(n, -1, re.data(), im.data());
    period = re;
}

void convolve_circularly(std::vector<double>& period, const std::vector<double>& fir) {
    if (fir.empty())
        return;
    const int n = static_cast<int>(period.size());
    std::vector<double> re = period, im(period.size(), 0.0);
    std::vector<double> fre(period.size(), 0.0), fim(period.size(), 0.0);
    // The FIR is padded with zeros to one period, so it must not be longer than the period. The
    // tail wraps round to the start, as it does in a repeating sweep: a FIR of {0, 1} moves every
    // sample on by one and the last one to the front.
    std::copy(fir.begin(), fir.end(), fre.begin());
    CDSPEngine::fft(n, 1, re.data(), im.data());
    CDSPEngine::fft(n, 1, fre.data(), fim.data());
    for (int k = 0; k < n; ++k) {
        const std::complex<double> v =
            std::complex<double>(re[k], im[k]) * std::complex<double>(fre[k], fim[k]);
        re[k] = v.real();
        im[k] = v.imag();
    }
    CDSPEngine::fft(n, -1, re.data(), im.data());
    period = re;
}

class room_level_manager final : public auto_level_manager {
public:
    std::unique_ptr<command_generator> update_chirp_level_offset(double& level) override {
        // Sends the level as it is and does not change the caller's variable.
        return one_set("sweep level", "LVL", fmt::format("{}", level));
    }
    std::unique_ptr<command_generator> chirp_level_check_commands(double&) override {
        // An empty list: there is nothing to check with the device.
        return std::make_unique<basic_command_generator>();
    }
};

} // namespace

std::unique_ptr<measurement_context> room_context::clone() const {
    return std::make_unique<room_context>(*this);
}

room_profile::room_profile(virtual_room& r, bool level_manager)
    : test_profile(VELTRANE, "ROOM", "Virtual room"), room(r), with_level_manager(level_manager) {
    // Copied here, so a test that alters the room's settings has to do it before it makes the
    // profile.
    settings = room.settings;
}

std::unique_ptr<command_generator> room_profile::chirp_commands(const measurement_context&,
                                                                const speaker* who, bool no_wait) const {
    // "CHRD" plays a single period for relative delays, "CHIRP" loops until the next sweep
    // command.
    return one_set("sweep", no_wait ? "CHRD" : "CHIRP", std::to_string(room.code_of(who)));
}

std::unique_ptr<command_generator> room_profile::control_commands(bool enter, bool,
                                                                  const measurement_context*) const {
    return one_set("exclusive control", "CTRL", enter ? "1" : "0");
}

std::unique_ptr<auto_level_manager> room_profile::make_auto_level_manager(const measurement_context&) const {
    if (!with_level_manager)
        return nullptr;
    return std::make_unique<room_level_manager>();
}

std::unique_ptr<command_generator> room_profile::set_phase_commands(const speaker* who,
                                                                    double degrees) const {
    return one_set("phase", "PHS", fmt::format("{},{}", room.code_of(who), degrees));
}

// --- time ---

class virtual_room::room_clock final : public time_source {
public:
    explicit room_clock(virtual_room& r) : room(r) {}
    clock::time_point now() override { return inner.now(); }
    void sleep_for(clock::duration d) override {
        // Time moves first, since deliver() renders everything up to the present.
        inner.sleep_for(d);
        room.deliver();
    }
    void sleep_until(clock::time_point t) override {
        inner.sleep_until(t);
        room.deliver();
    }

    virtual_clock inner;
    // A bare reference, which is why the room takes this clock out of use in its destructor.
    virtual_room& room;
};

// --- the microphone ---

class virtual_room::room_microphone final : public mini_pals::acap::AudioRec {
public:
    explicit room_microphone(virtual_room& r) : room(r) {}
    void open() override {
        std::lock_guard lock(room.mutex);
        // Counts every attempt, including those that fail below.
        ++room.opens;
        if (room.open_failures > 0) {
            --room.open_failures;
            throw std::runtime_error("exists, but it is not available");
        }
    }
    // Limits the level to the range and remembers it; deliver() does not apply it to the
    // recording.
    void set_level(float decibels) override { level_db = std::clamp(decibels, -12.0f, 30.0f); }
    void set_level_scalar(float) override {}
    void set_level_16bit(unsigned) override {}
    void start(mini_pals::acap::audio_stream* sink, int) override { room.attach(sink); }
    // Takes the room's lock, so a delivery running on another thread finishes before this returns.
    void stop_and_wait() override { room.detach(); }
    bool usb_ids(uint16_t&, uint16_t&) override { return false; }

    virtual_room& room;
    float level_db = 0.0f;
};

virtual_room::virtual_room() : clock_(std::make_shared<room_clock>(*this)) {
    // One period is 65536 / 48000, about 1.37 s. The bins are 0.732421875 Hz apart, and both sweep
    // edges are whole multiples of that: 17 and 31569.
    settings.sweep_length = 65536;
    settings.sample_rate = 48000;
    settings.sweep_start_hz = 12.451171875;
    settings.sweep_end_hz = 23121.826171875;
    settings.reference_level_db = 75.0;
    settings.level_span_db = 24.0;
    settings.distance_units.add({1, 0.0, 1000.0, 1.0, 34.3, "{}.{:02} m", 100.0});
    // A fixed start makes the noise repeat from run to run as long as the sleeps are the same.
    noise_state = seed;
    // The values are strings because the query handler below reads them as strings; a number here
    // would make it throw.
    device = std::make_shared<scripted_device>(nlohmann::json{{"CTRL", "0"},
                                                              {"CHIRP", "0"},
                                                              {"CHRD", "0"},
                                                              {"LVL", "0"},
                                                              {"PHS", "0,0"},
                                                              {"POL", "0,0"},
                                                              {"SUBS", "1"},
                                                              {"CHRS", "0"},
                                                              {"UPL", "1"}});
    // Wraps what a set command does. A silent device neither stores, acts nor answers, so the
    // sender runs into its timeout. A swallowed reply is different: the command takes effect and
    // only the answer is missing.
    const auto silent_or = [this](auto action) {
        return [this, action](device_shim::state_iterator member, std::string_view mnemonic, std::string_view,
                              std::string_view value, std::vector<std::string>& replies) {
            bool swallowed_reply = false;
            {
                // The lock covers only these flags and is released before the action runs.
                std::lock_guard lock(mutex);
                if (device_silent)
                    return true;
                // Matched against mnemonic and value together, for example "CHIRP1".
                swallowed_reply = swallows(fmt::format("{}{}", mnemonic, value));
            }
            *member = std::string(value);
            action(value);
            if (!swallowed_reply)
                replies.emplace_back(";");
            return true;
        };
    };
    device->on_set("CTRL", silent_or([](std::string_view) {}));
    device->on_set("CHIRP", silent_or([this](std::string_view v) { play(parse_int(v), false); }));
    device->on_set("CHRD", silent_or([this](std::string_view v) { play(parse_int(v), true); }));
    device->on_set("CHRS", silent_or([this](std::string_view v) { play_together(parse_codes(v)); }));
    device->on_set("LVL", silent_or([this](std::string_view v) { set_sweep_level(parse_double(v)); }));
    const auto set_phase_from = silent_or([this](std::string_view v) {
        // "2,90" sets speaker code 2 to 90 degrees.
        const auto comma = v.find(',');
        set_phase(parse_int(v.substr(0, comma)), parse_double(v.substr(comma + 1)));
    });
    device->on_set("SUBS", silent_or([](std::string_view) {}));
    device->on_set("POL", silent_or([this](std::string_view v) {
                       const auto comma = v.find(',');
                       set_inverted(parse_int(v.substr(0, comma)), parse_int(v.substr(comma + 1)) != 0);
                   }));
    device->on_set("PHS", [this, set_phase_from](device_shim::state_iterator member,
                                                 std::string_view mnemonic, std::string_view current,
                                                 std::string_view value, std::vector<std::string>& replies) {
        {
            // Silence wins over refusal: a silent device goes on to the wrapper, which gives no
            // answer at all.
            std::lock_guard lock(mutex);
            // Refused: answered "!" and the echo.
            if (phase_refused && !device_silent)
                return false;
        }
        return set_phase_from(member, mnemonic, current, value, replies);
    });
    // "UPL" is not in this list, so the silence and swallowing switches here do not affect its
    // query.
    for (const char* m : {"CTRL", "CHIRP", "CHRD", "LVL", "PHS", "POL", "SUBS", "CHRS"})
        device->on_get(m, [this](device_shim::state_iterator member, std::string_view mnemonic,
                                 std::string_view rest, std::vector<std::string>& replies) {
            std::lock_guard lock(mutex);
            // Claiming the query as handled without adding a reply is what makes the sender time
            // out.
            if (device_silent || swallows(fmt::format("{}{}?", mnemonic, rest)))
                return true;
            // "PHS<code>,?" asks one speaker's phase.
            if (mnemonic == "PHS" && rest.ends_with(',')) {
                const int code = parse_int(rest.substr(0, rest.size() - 1));
                const auto it = phases.find(code);
                if (std::find(garbled.begin(), garbled.end(), code) != garbled.end())
                    replies.push_back(fmt::format("PHS{}??;", rest));
                else
                    replies.push_back(fmt::format("PHS{}{};", rest, it == phases.end() ? 0.0 : it->second));
                return true;
            }
            if (mnemonic == "POL" && rest.ends_with(',')) {
                const auto it = polarities.find(parse_int(rest.substr(0, rest.size() - 1)));
                replies.push_back(
                    fmt::format("POL{}{};", rest, it != polarities.end() && it->second ? 1 : 0));
                return true;
            }
            // Other queries return the stored text, so "LVL?" first gives "LVL0;".
            replies.push_back(fmt::format("{}{};", mnemonic, member->get_ref<const std::string&>()));
            return true;
        });
    std::vector<test_support::calibration_point> flat;
    for (double f = 5.0; f <= 24000.0; f *= 1.5)
        flat.push_back({f, std::pow(10.0, -microphone_calibration_db / 20.0), 0.0});
    // The steps of 1.5 from 5 Hz end near 16626 Hz, so the upper edge is added by hand to cover
    // the whole band. Each point has the same gain: a calibration of 20 dB would give 0.1.
    flat.push_back({24000.0, std::pow(10.0, -microphone_calibration_db / 20.0), 0.0});
    const auto bytes = test_support::make_calibration_file(3, flat, calibration_id1, calibration_id2);
    calibration_path = folder.write(
        calibration_name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // Installed last, once the room is complete, because any sleep from now on calls into it.
    previous_clock = time_source::install(clock_);
}

virtual_room::~virtual_room() {
    // Puts the earlier time source back while the room still exists; a later sleep would otherwise
    // reach a destroyed room.
    time_source::install(previous_clock);
}

void virtual_room::add(room_speaker s) {
    std::lock_guard lock(mutex);
    // The position decides the code: the first speaker added is 1.
    speakers.push_back(std::move(s));
}

int virtual_room::code_of(const speaker* who) const {
    std::lock_guard lock(mutex);
    for (size_t i = 0; i < speakers.size(); ++i)
        if (speakers[i].who == who)
            return static_cast<int>(i) + 1;
    // Not found. Sent as a sweep code this stops the looping sweep.
    return 0;
}

void virtual_room::play(int code, bool one_period) {
    std::lock_guard lock(mutex);
    const std::int64_t now = now_sample();
    const std::int64_t length = settings.sweep_length;
    // A looping sweep ends at the next command. A relative-delay sweep plays
    // once, two periods after the one before it began (a sweep, then a period
    // of silence), so the two sweeps of a pair lie a whole number of periods apart.
    std::int64_t next_single = now;
    for (auto& p : timeline) {
        // The largest value marks a sweep that loops with no end yet. Single sweeps already on the
        // timeline are not cut short, even by a stop.
        if (p.end_sample == std::numeric_limits<std::int64_t>::max())
            p.end_sample = now;
        else
            next_single = std::max(next_single, p.start_sample + 2 * length);
    }
    // Checked after the loops were ended, so code 0 or an unknown code works as a stop and is not
    // recorded as started.
    if (code <= 0 || code > static_cast<int>(speakers.size()))
        return;
    started.push_back(code);
    if (one_period)
        timeline.push_back({code, next_single, next_single + length});
    else
        timeline.push_back({code, now, std::numeric_limits<std::int64_t>::max()});
}

void virtual_room::play_together(const std::vector<int>& codes) {
    std::lock_guard lock(mutex);
    // Ends the looping sweeps first; this locks the mutex a second time on the same thread.
    play(0, false);
    // One start for all codes, so the speakers sound in step from the same sample.
    const std::int64_t now = now_sample();
    for (int code : codes) {
        if (code <= 0 || code > static_cast<int>(speakers.size()))
            continue;
        started.push_back(code);
        timeline.push_back({code, now, std::numeric_limits<std::int64_t>::max()});
    }
}

void virtual_room::set_sweep_level(double db) {
    std::lock_guard lock(mutex);
    // Applied while mixing, so it also changes a sweep that is already playing, from the next
    // packet on.
    sweep_level_db = db;
}

void virtual_room::set_phase(int code, double degrees) {
    std::lock_guard lock(mutex);
    // A sounding sweep changes too: the next packet is taken from the waveform for the new phase.
    phases[code] = degrees;
}

double virtual_room::sweep_level() const {
    std::lock_guard lock(mutex);
    return sweep_level_db;
}

double virtual_room::phase(const speaker* who) const {
    std::lock_guard lock(mutex);
    const auto it = phases.find(code_of(who));
    return it == phases.end() ? 0.0 : it->second;
}

std::vector<int> virtual_room::sweeps_started() const {
    std::lock_guard lock(mutex);
    return started;
}

void virtual_room::set_inverted(int code, bool inverted) {
    std::lock_guard lock(mutex);
    // Kept for queries and inverted(); waveform() does not use it, so the sound stays the same.
    polarities[code] = inverted;
}

bool virtual_room::inverted(const speaker* who) const {
    std::lock_guard lock(mutex);
    const auto it = polarities.find(code_of(who));
    return it != polarities.end() && it->second;
}

void virtual_room::set_device_silent(bool s) {
    std::lock_guard lock(mutex);
    device_silent = s;
}

void virtual_room::set_phase_refused(bool refused) {
    std::lock_guard lock(mutex);
    phase_refused = refused;
}

void virtual_room::swallow_replies(std::string prefix, int count) {
    std::lock_guard lock(mutex);
    // Adds a rule beside the earlier ones. With "CHIRP" and 2, the next two matching commands or
    // queries go unanswered and the third is answered again.
    swallowed.emplace_back(std::move(prefix), count);
}

void virtual_room::garble_phase_of(const speaker* who) {
    std::lock_guard lock(mutex);
    garbled.push_back(code_of(who));
}

bool virtual_room::swallows(const std::string& text) {
    // Called with the mutex held. Each match uses up one of the first fitting rule's count, so
    // asking twice for the same command would consume two.
    for (auto& [prefix, count] : swallowed)
        if (count > 0 && text.starts_with(prefix)) {
            --count;
            return true;
        }
    return false;
}

std::shared_ptr<mini_pals::discovery_and_connection::device_connection> virtual_room::connect() {
    // Every connection leads to the same device, so its state survives a reconnect.
    return std::make_shared<device_shim::shim_connection>(device, device->descriptor(0));
}

std::shared_ptr<connection_holder>
virtual_room::make_holder(dispatcher_t* dispatcher, const target_profile* profile,
                          std::shared_ptr<mini_pals::discovery_and_connection::device_connection> link) {
    auto holder = make_connection_holder(connection_helper(link ? std::move(link) : connect()));
    holder->dispatcher = dispatcher;
    holder->profile = profile;
    return holder;
}

std::shared_ptr<microphone_handle> virtual_room::make_microphone() {
    mini_pals::acap::microphone_info info;
    info.source = mini_pals::acap::source_usb;
    // The microphone refers back to this room, which must outlive the handle.
    return std::make_shared<microphone_handle>(std::make_unique<room_microphone>(*this), info,
                                               calibration_path, calibration_name);
}

namespace {

std::vector<uint8_t> flat_calibration(double value) {
    std::vector<test_support::calibration_point> points;
    for (double f = 5.0; f < 24000.0; f *= 1.5)
        points.push_back({f, value, 0.0});
    points.push_back({24000.0, value, 0.0});
    return test_support::make_calibration_file(3, points, calibration_id1, calibration_id2);
}

} // namespace

void virtual_room::repair_calibration() {
    const auto bytes = flat_calibration(std::pow(10.0, -microphone_calibration_db / 20.0));
    calibration_path = folder.write(
        calibration_name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void virtual_room::damage_calibration() {
    const auto bytes = flat_calibration(std::numeric_limits<double>::quiet_NaN());
    // Overwrites the file under the same name with NaN gains, so the path already handed to
    // microphones now leads to the damaged data until repair_calibration() is called.
    folder.write(calibration_name,
                 std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void virtual_room::fail_next_captures(int count) {
    std::lock_guard lock(mutex);
    // Replaces the number still outstanding; 0 cancels it.
    open_failures = count;
}

void virtual_room::break_capture(std::string text) {
    std::lock_guard lock(mutex);
    // Reported once, at the next delivery with a sink attached. An empty text means no error is
    // due.
    break_text = std::move(text);
}

void virtual_room::deliver_silence(bool s) {
    std::lock_guard lock(mutex);
    // Packets keep coming but hold only zeros, without even the noise.
    silence = s;
}

int virtual_room::capture_opens() const {
    std::lock_guard lock(mutex);
    return opens;
}

double virtual_room::expected_db(const speaker* who, double hz) const {
    std::lock_guard lock(mutex);
    for (const auto& s : speakers)
        if (s.who == who)
            return s.level_db + 20.0 * std::log10(std::abs(s.response.response_at(hz, settings.sample_rate)));
    throw std::invalid_argument("no such speaker in the room");
}

virtual_clock& virtual_room::clock() {
    // Sleeping on this clock directly moves time without delivering audio; advance() does both.
    return clock_->inner;
}

void virtual_room::advance(std::chrono::nanoseconds d) {
    clock_->sleep_for(d);
}

std::int64_t virtual_room::now_sample() const {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(clock_->inner.elapsed()).count();
    // Widened because nanoseconds times 48000 would overflow 64 bits after about 53 hours of
    // virtual time. Rounds down: 20 ms is sample 960.
    return static_cast<std::int64_t>(static_cast<__int128>(ns) * settings.sample_rate / 1'000'000'000);
}

const std::vector<double>& virtual_room::waveform(int code) {
    const double degrees = phases.count(code) ? phases[code] : 0.0;
    // Cached by speaker and thousandths of a degree, so phases that round alike share a waveform.
    // Later changes to a speaker's response do not reach a period already cached. The caller holds
    // the mutex.
    const auto key = std::make_pair(code, std::lround(degrees * 1000.0));
    auto it = waveforms.find(key);
    if (it != waveforms.end())
        return it->second;
    const room_speaker& s = speakers.at(static_cast<size_t>(code - 1));
    test_support::sweep_signal sweep;
    sweep.length = settings.sweep_length;
    sweep.rate = settings.sample_rate;
    sweep.start_hz = settings.sweep_start_hz;
    sweep.end_hz = settings.sweep_end_hz;
    test_support::room_response response = s.response;
    // A speaker at analysis_level_db keeps its gain; one 20 dB below gets a tenth.
    response.gain *= std::pow(10.0, (s.level_db - analysis_level_db) / 20.0);
    // The FIR goes through the FFT here: evaluated point by point it would take seconds.
    std::vector<double> fir = std::move(response.fir);
    response.fir.clear();
    std::vector<double> period = test_support::periodic_response(sweep, response);
    convolve_circularly(period, fir);
    turn_phase(period, degrees);
    return waveforms.emplace(key, std::move(period)).first->second;
}

void virtual_room::attach(mini_pals::acap::audio_stream* s) {
    std::lock_guard lock(mutex);
    sink = s;
    // Recording starts at the present, so a sink does not receive what sounded before it was
    // attached.
    delivered = now_sample();
}

void virtual_room::detach() {
    std::lock_guard lock(mutex);
    sink = nullptr;
}

void virtual_room::deliver() {
    std::lock_guard lock(mutex);
    if (!sink)
        return;
    if (!break_text.empty()) {
        // The exchange clears the text, so the error is raised once, and the sink is then dropped
        // as after a lost device.
        sink->on_error(std::exchange(break_text, {}));
        sink = nullptr;
        return;
    }
    const std::int64_t target = now_sample();
    const std::int64_t length = settings.sweep_length;
    // Each delivery starts its generator from the state the last one left behind.
    std::mt19937_64 noise(noise_state);
    std::normal_distribution<double> normal(0.0, std::pow(10.0, noise_dbfs / 20.0));
    std::vector<double> mix(packet_frames);
    std::vector<int16_t> packet(packet_frames);
    // Whole packets only: with 2000 samples due, two packets go out and 80 samples wait for the
    // next sleep. The sink is checked again because its callback may stop the capture.
    while (delivered + packet_frames <= target && sink) {
        std::fill(mix.begin(), mix.end(), 0.0);
        if (!silence) {
            const double level = std::pow(10.0, sweep_level_db / 20.0);
            for (const auto& p : timeline) {
                // Skips sweeps that do not touch this packet; the test inside the loop handles one
                // that starts or ends within it.
                if (p.end_sample <= delivered || p.start_sample >= delivered + packet_frames)
                    continue;
                if (speakers[static_cast<size_t>(p.code - 1)].silent)
                    continue;
                const auto& wave = waveform(p.code);
                for (unsigned i = 0; i < packet_frames; ++i) {
                    const std::int64_t n = delivered + i;
                    if (n >= p.start_sample && n < p.end_sample)
                        mix[i] += level * wave[static_cast<size_t>((n - p.start_sample) % length)];
                }
            }
            for (auto& v : mix)
                v += normal(noise);
        }
        for (unsigned i = 0; i < packet_frames; ++i)
            packet[i] = static_cast<int16_t>(std::clamp(std::lround(mix[i] * 32768.0), -32768L, 32767L));
        // Moved on before the callback, so a delivery triggered from inside it continues with the
        // next packet.
        delivered += packet_frames;
        sink->on_samples(packet.data(), packet_frames, 1);
    }
    // Draws the next call's starting state, even when no packet was due.
    noise_state = noise();
}

} // namespace zov::testing
