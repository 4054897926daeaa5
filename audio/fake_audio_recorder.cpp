/*
 * Answers measurement polls with built-in curves, so a measurement can run without a microphone.
 * The constructor turns the demonstration data into two tables from speaker to curves, one for
 * subwoofers and one for the rest, both opening with a flat fallback. start() begins a waiting
 * period, and a poll that finds it over hands out the speaker's next curve and begins another. The
 * place in the rotation is a process-wide count per speaker behind a mutex, so it carries over
 * from one recorder to the next.
 */
#include "audio/fake_audio_recorder.h"

#include <chrono>
#include <map>
#include <mutex>

#include "audio/demo_curves.h"
#include "core/named_logger.h"
#include "core/time_source.h"

ZOV_DEFINE_LOGGER(fake_audio_recorder_log, "AUDIO_RECORDER");

namespace zov {
namespace {

int64_t now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(time_now().time_since_epoch()).count();
}

// Which demonstration curve each speaker gets next, shared by every fake recorder.
std::mutex& counter_mutex() {
    static std::mutex m;
    return m;
}
// Callers must hold counter_mutex() for as long as they use the returned map.
std::map<const speaker*, unsigned>& counters() {
    static std::map<const speaker*, unsigned> table;
    return table;
}

// `values` must point to at least demo_curves::points levels in dB; the phase is zero throughout.
CCurve demo_curve(const double* values, std::string_view name) {
    std::vector<double> x(demo_curves::points), phase(demo_curves::points, 0.0);
    for (size_t k = 0; k < demo_curves::points; ++k)
        x[k] = demo_curves::frequency(k);
    CCurve c(demo_curves::points, 0, CCurveValues::decibel_format, values, phase.data(), x.data());
    c.m_Text = std::string(name);
    return c;
}

std::vector<CCurve> set_for(const double (*set)[demo_curves::points], const speaker* spk) {
    std::vector<CCurve> curves;
    for (size_t p = 0; p < demo_curves::positions; ++p)
        curves.push_back(demo_curve(set[p], spk->name()));
    return curves;
}

} // namespace

fake_audio_recorder::fake_audio_recorder(uint64_t period_ms) : period_ms_(period_ms) {
    using bs = basic_speaker;
    const speaker* none = bs::none();
    speaker_table_.push_back({none, {CCurve::MakeFlat(100, 75.0, 24000.0)}});
    // A group's position is also its index into demo_curves::speaker_sets, so the order matters
    // and there must be no more than speaker_set_count (11) groups. Speakers in one group share
    // curves but keep separate counts.
    const std::vector<std::vector<const speaker*>> groups = {
        {bs::front_left(), bs::left(), bs::channel_1_speaker(), bs::right_wide()},
        {bs::front_right(), bs::right(), bs::channel_2_speaker(), bs::left_wide()},
        {bs::center()},
        {bs::surround_left()},
        {bs::surround_right()},
        {bs::back_left()},
        {bs::back_right()},
        {bs::height_1_left(), bs::height_3_right()},
        {bs::height_1_right(), bs::height_3_left()},
        {bs::height_2_left()},
        {bs::height_2_right()},
    };
    for (size_t set = 0; set < groups.size(); ++set)
        for (const speaker* spk : groups[set])
            speaker_table_.push_back({spk, set_for(demo_curves::speaker_sets[set], spk)});

    subwoofer_table_.push_back({none, {CCurve::MakeFlat(100, 95.0, 24000.0)}});
    for (const speaker* spk :
         {bs::subwoofer(), bs::subwoofer_1(), bs::subwoofer_left(), bs::subwoofer_2(), bs::subwoofer_right(),
          bs::left_woofer(), bs::right_woofer(), bs::subwoofer_3(), bs::subwoofer_4(), bs::channel_1_sub(),
          bs::channel_2_sub()})
        subwoofer_table_.push_back({spk, set_for(demo_curves::subwoofer_set, spk)});
}

bool fake_audio_recorder::start() {
    last_response_ns_ = now_ns();
    return true;
}

int fake_audio_recorder::poll_for_fr(CCurve& out, const speaker* spk, double,
                                     const std::function<void()>& on_recorded, double* snr_out) {
    const int64_t now = now_ns();
    // A period of 0 makes the limit 0, so a poll answers even when no time has passed.
    if (now - last_response_ns_ < static_cast<int64_t>(period_ms_ * 1'000'000))
        return recording_incomplete;
    if (on_recorded)
        on_recorded();
    unsigned c;
    {
        std::lock_guard lock(counter_mutex());
        // The count grows without wrapping at the table size and is reduced only when used as an
        // index: with five curves, counts 4, 5 and 6 pick curves 4, 0 and 1.
        c = counters()[spk]++;
    }
    const std::vector<entry>& table = (spk && spk->is_sub()) ? subwoofer_table_ : speaker_table_;
    const entry* chosen = &table.front(); // "None": the flat curve
    for (const entry& e : table) {
        if (e.spk == spk) {
            chosen = &e;
            break;
        }
    }
    out = chosen->curves[c % chosen->curves.size()];
    ZOV_DEBUG(fake_audio_recorder_log, "demonstration response {} for {}", c % chosen->curves.size(),
              out.m_Text);
    if (snr_out)
        *snr_out = 0.0;
    // Stores the time read at the top of the poll, so time spent in on_recorded counts towards the
    // next period.
    last_response_ns_ = now;
    return response_ready;
}

namespace testing_hooks {

void reset_demo_curve_counters() {
    std::lock_guard lock(counter_mutex());
    counters().clear();
}

} // namespace testing_hooks

} // namespace zov
