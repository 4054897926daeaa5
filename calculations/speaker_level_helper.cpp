/*
 * Reduces a speaker's curve to one decibel level measured over that speaker's own band. A value
 * outside a fixed plausible range is reported, yet still reaches the caller through the out
 * parameter.
 */
#include "calculations/speaker_level_helper.h"

#include "calculations/level_conversions.h"
#include "core/curve_writer.h"

ZOV_DEFINE_LOGGER(level_log, "CALCULATION");

namespace zov::calculations {

namespace {

constexpr double lowest_plausible_db = -50.0;
constexpr double highest_plausible_db = 140.0;

} // namespace

void speaker_level_helper::operator()(const CCurve& curve, const speaker_profile* profile, const speaker* who,
                                      double& level) const {
    named_logger& log = logger_ ? *logger_ : level_log;
    // The band measure switches the curve's format; the caller's curve stays as it is.
    CCurve measured = curve;
    const auto& [low, high] = who->band();
    const double db = to_db(measured.RmsBetween(low, high));
    // The limits themselves count as plausible: exactly 140 dB passes, 140.1 dB is reported.
    if (db < lowest_plausible_db || db > highest_plausible_db) {
        ZOV_ERROR(log, "got weird level in sensitivty meas for {}[{}] level = {}", profile->name(),
                  who->name(), db);
        if (curve_writer != nullptr && curve_writer->IsEnabled()) {
            // The label goes on the local copy, so the caller's curve keeps its own text.
            measured.m_Text = "bad level";
            curve_writer->Write(measured);
        }
    }
    ZOV_INFO(log, "{}[{}] level = {}", profile->name(), who->name(), db);
    level = db;
}

} // namespace zov::calculations
