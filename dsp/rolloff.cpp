#include "dsp/rolloff.h"

#include <cmath>

#include "core/curve.h"
#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(logger, "CURVE");

namespace zov::response_models {

namespace {
// The curves' level floor; a point at 0 Hz under a roll-off lies there.
constexpr double floor_db = -800.0;

double rolloff_term(const rolloff& r, double f)
{
    return std::pow(static_cast<double>(r.fr) / f, 2.0 * static_cast<double>(r.n));
}
} // namespace

double rolloff::db_at(double f) const
{
    const double db = -10.0 * std::log10(1.0 + rolloff_term(*this, f));
    return db >= floor_db ? db : floor_db;
}

double rolloff::magnitude_at(double f) const
{
    return 1.0 / std::sqrt(1.0 + rolloff_term(*this, f));
}

void highpass_rolloff_db(const rolloff& r, CCurve& curve)
{
    curve.m_cvData.ToDecibels();
    const auto& x = curve.m_ivIndex.values;
    auto& db = curve.m_cvData.RealVect;
    auto& phase = curve.m_cvData.ImagVect;
    for (std::size_t i = 0; i < x.size() && i < db.size() && i < phase.size(); ++i) {
        db[i] = r.db_at(x[i]);
        phase[i] = 0.0;
    }
}

void apply_highpass_rolloff(const rolloff& r, CCurve& curve)
{
    curve.m_cvData.ToMagnitudePhase();
    const auto& x = curve.m_ivIndex.values;
    auto& mag = curve.m_cvData.RealVect;
    auto& phase = curve.m_cvData.ImagVect;
    for (std::size_t i = 0; i < x.size() && i < mag.size() && i < phase.size(); ++i) {
        mag[i] *= r.magnitude_at(x[i]);
        phase[i] = 0.0;
    }
    curve.m_cvData.ToDecibels();
    ZOV_DEBUG(logger, "roll-off of order {} at {} Hz applied to {} points", r.n, r.fr, x.size());
}

double sqrt_of(std::uint32_t value)
{
    return std::sqrt(static_cast<double>(value));
}

} // namespace zov::response_models
