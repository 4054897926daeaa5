/*
 * Evaluates the roll-off formula either as a level in decibels, written over a curve, or as a
 * linear factor multiplied into its magnitudes. Both paths share rolloff_term and discard the
 * phase.
 */
#include "dsp/rolloff.h"

#include <cmath>

#include "core/curve.h"
#include "core/named_logger.h"
#include "dsp/curve_points.h"

ZOV_DEFINE_LOGGER(rolloff_log, "CURVE");

namespace zov::response_models {

namespace {
// The curves' level floor; a point at 0 Hz under a roll-off lies there.
constexpr double floor_db = -800.0;

double rolloff_term(const rolloff& r, double f) {
    return std::pow(static_cast<double>(r.fr) / f, 2.0 * static_cast<double>(r.n));
}
} // namespace

double rolloff::db_at(double f) const {
    const double db = -10.0 * std::log10(1.0 + rolloff_term(*this, f));
    // With nonzero fr and n, f = 0 makes the term infinite and the level minus infinity, so the
    // floor is returned; a NaN fails the comparison and ends there too.
    return db >= floor_db ? db : floor_db;
}

double rolloff::magnitude_at(double f) const {
    return 1.0 / std::sqrt(1.0 + rolloff_term(*this, f));
}

void highpass_rolloff_db(const rolloff& r, CCurve& curve) {
    curve.m_cvData.ToDecibels();
    for_each_point(curve, [&r](double f, double& db, double& phase) {
        db = r.db_at(f);
        phase = 0.0;
    });
}

void apply_highpass_rolloff(const rolloff& r, CCurve& curve) {
    curve.m_cvData.ToMagnitudePhase();
    for_each_point(curve, [&r](double f, double& mag, double& phase) {
        mag *= r.magnitude_at(f);
        phase = 0.0;
    });
    curve.m_cvData.ToDecibels();
    ZOV_DEBUG(rolloff_log, "roll-off of order {} at {} Hz applied to {} points", r.n, r.fr, curve.size());
}

double sqrt_of(std::uint32_t value) {
    return std::sqrt(static_cast<double>(value));
}

} // namespace zov::response_models
