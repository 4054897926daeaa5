#pragma once
// A quick measurement procedure for the screen's tests: it records what the
// screen asks of it in `log`; the test makes its callbacks, usually from a
// procedure_thread.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/curve.h"
#include "core/speaker.h"
#include "core/speaker_profile.h"
#include "procs/quick_measurement_proc_impl.h"

namespace zov3_qml_cpp::testing {

using spk = zov::basic_speaker;
using prof = zov::basic_speaker_profile;

// Profile 1 has one speaker and flag false, profile 2 two speakers and flag true.
class fake_quick final : public zov::quick_measurement_proc {
public:
    // As a real procedure's destructor, which waits for its thread.
    ~fake_quick() override {
        if (on_destroy)
            on_destroy();
    }
    void prepare(std::function<void()> done) override {
        log.push_back("prepare");
        prepared = std::move(done);
    }
    void cleanup(std::function<void()> done) override {
        log.push_back("cleanup");
        cleaned = std::move(done);
    }
    std::vector<const zov::speaker_profile*> speaker_profiles() const override { return profiles; }
    std::vector<const zov::speaker*> speakers(const zov::speaker_profile* p) const override {
        const auto it = speakers_of.find(p);
        return it == speakers_of.end() ? std::vector<const zov::speaker*>{} : it->second;
    }
    bool profile_flag(const zov::speaker_profile* p) const override { return flags.count(p) && flags.at(p); }
    void start(bool apply_processing, const zov::speaker_profile* p, const zov::speaker* who) override {
        log.push_back("start");
        started = {apply_processing, p, who};
        running = true;
    }
    bool cancel() override {
        log.push_back("cancel");
        return std::exchange(running, false) && !ended;
    }
    // As a real procedure whose task ended on an unexpected failure.
    bool failed() const override { return ended; }
    bool active() const override { return running && !ended; }
    void resume() override { log.push_back("resume"); }
    void pause() override { log.push_back("pause"); }

    std::vector<const zov::speaker_profile*> profiles{prof::profile_1(), prof::profile_2()};
    std::map<const zov::speaker_profile*, std::vector<const zov::speaker*>> speakers_of{
        {prof::profile_1(), {spk::center()}}, {prof::profile_2(), {spk::front_left(), spk::front_right()}}};
    std::map<const zov::speaker_profile*, bool> flags{{prof::profile_1(), false}, {prof::profile_2(), true}};
    std::vector<std::string> log;
    std::function<void()> prepared, cleaned;
    std::tuple<bool, const zov::speaker_profile*, const zov::speaker*> started{};
    bool running = false;
    bool ended = false;
    std::function<void()> on_destroy;
};

struct quick_calls {
    std::function<void(zov::quick_measurement_proc::err_t)> error;
    std::function<void()> finished;
    zov::quick_measurement_proc_impl::curve_callback curve;
    std::shared_ptr<fake_quick> proc;
};

// A flat response at `level` dB across the graph's band.
zov::CCurve flat(double level) {
    std::vector<double> x, y, z;
    for (double f = 20.0; f <= 20000.0; f *= 2.0) {
        x.push_back(f);
        y.push_back(level);
        z.push_back(0.0);
    }
    return zov::CCurve(x.size(), 0, zov::CCurveValues::magnitude_phase_format, y.data(), z.data(), x.data());
}

} // namespace zov3_qml_cpp::testing
